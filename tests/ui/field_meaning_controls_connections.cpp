// Controls of the field-meaning consistency test that are not widgets of their own,
// pages 1 to 13:
//  - lists that can show no selection: the layer calls that the empty text, as
//    QComboBox::currentText() does, and an empty text unselects the list;
//  - the GPRS strategy list with the period edit that shares its byte: one text,
//    "<strategy>, <period edit>" for the periodic strategy.
#include "field_meaning_controls.h"

#include <QComboBox>
#include <QLineEdit>

namespace zel::test {

namespace {

const QString kPeriodic = QStringLiteral("Подключаться периодически или по событию");
const QString kPeriodSeparator = QStringLiteral(", ");
constexpr int kPeriodicItem = 1;

template <typename W>
W* named(SectionPanel& panel, const QString& name)
{
    const auto found = panel.findChildren<W*>(name);
    return found.size() == 1 ? found.front() : nullptr;
}

ControlAccess listAccess(QComboBox* box)
{
    return {[box]() -> std::optional<QString> { return box->currentIndex() < 0 ? QString() : box->currentText(); },
            [box](const QString& text) {
                const int index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly);
                if (index < 0 && !text.isEmpty())
                    return false;
                box->setCurrentIndex(index);
                emit box->activated(index);
                return true;
            }};
}

ControlAccess strategyAccess(QComboBox* box, QLineEdit* period)
{
    return {[box, period]() -> std::optional<QString> {
                if (box->currentIndex() < 0)
                    return std::nullopt;
                if (box->currentIndex() == kPeriodicItem)
                    return box->currentText() + kPeriodSeparator + period->text();
                return box->currentText();
            },
            [box, period](const QString& text) {
                if (text.startsWith(kPeriodic + kPeriodSeparator)) {
                    box->setCurrentIndex(kPeriodicItem);
                    emit box->activated(kPeriodicItem);
                    period->setText(text.mid(kPeriodic.size() + kPeriodSeparator.size()));
                    emit period->textEdited(period->text());
                    return true;
                }
                const int index = box->findText(text, Qt::MatchExactly);
                if (index < 0)
                    return false;
                box->setCurrentIndex(index);
                emit box->activated(index);
                return true;
            }};
}

} // namespace

std::optional<ControlAccess> connectionControl(SectionPanel& panel, const FieldEntry& entry)
{
    if (entry.page < 1 || entry.page > 13)
        return std::nullopt;
    const QString name = QLatin1String(entry.field->name);
    if (name == QLatin1String("ComboBoxGPRSConnectionStrategy")) {
        auto* box = named<QComboBox>(panel, name);
        auto* period = named<QLineEdit>(panel, QStringLiteral("MaskEditConnectingPeriod_x5m"));
        if (box && period)
            return strategyAccess(box, period);
        return std::nullopt;
    }
    if (auto* box = named<QComboBox>(panel, name))
        return listAccess(box);
    return std::nullopt;
}

} // namespace zel::test
