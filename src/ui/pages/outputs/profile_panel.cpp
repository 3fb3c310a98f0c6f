/*
 * Provides the profile introduction page and the per-profile page. That page binds a name, output
 * reactions, and per-input enable boxes with upper and lower border sliders to profile record p.
 * One set of input controls serves all eight profiles. unpackControls first reads each input's
 * scale type and range from the image into scales_, then loads the profile, so refreshRowLabels
 * can turn raw 0..4095 slider positions into volts, scaled values or degrees. Slider moves keep
 * upper at or above lower outside unpacking, and user actions are reported against the profile
 * being shown.
 */
#include "ui/pages/outputs/profile_panel.h"

#include "image/field_catalogue.h"
#include "image/field_language.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSignalBlocker>

#include <cmath>

namespace zel {

namespace {

// Slider range and full-scale raw value used by every label conversion.
constexpr int kMaxRaw = 4095;
constexpr int kProfileCount = 8;

// For example, (3, "Upper") looks up the field "ProfileInput3Upper".
const FieldDef& inputField(int input, const char* what)
{
    const QByteArray name = "ProfileInput" + QByteArray::number(input) + what;
    return kit::field(name.constData());
}

// ZAZ-02 sensor temperature of a raw reading (low 12 bits).
double zazTemperature(int raw)
{
    // For example, raw 1000 gives (1600000 - 984100) / 196 = 3142, so 31.42. Raw 615 gives -100 /
    // 196, which truncates to 0. Bits above the low 12 are ignored.
    const long long r = raw & 0x0FFF;
    const long long hundredths = (1600 * r - 984100) / 196; // truncates toward zero
    return static_cast<double>(hundredths) / 100.0;
}

} // namespace

// Formats with `digits` significant digits in the default locale's decimal style, without group
// separators. For example, 2.4420 with 3 digits gives "2.44".
QString generalNumber(double value, int digits)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', digits);
}

ProfilesMainPanel::ProfilesMainPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("PanelProfileMain"), QStringLiteral("Label66"), parent)
{
    Memo1 = kit::memo(this, QStringLiteral("Memo1"), QRect(8, 36, 692, 120));
    Memo1->setPlainText(
        QCoreApplication::translate("ProfilePanel", "Профиль - это совокупность параметров объединенных в группу, которые могут быть применены "
                       "одновременно по команде SMS или \n")
        + QCoreApplication::translate("ProfilePanel", "в указанное время, согласно настройке планировщика задач. Профиль можно использовать для "
                         "дистанционного изменения границ \n")
        + QCoreApplication::translate("ProfilePanel", "температуры в контуре регулирования, для этого профиль активизируется по имени. При "
                         "активизации профиля новые параметры \n")
        + QCoreApplication::translate("ProfilePanel", "заменяют ранее установленные, после чего устройство начинает работать с новыми "
                         "значениями. Дополнительно, профиль позволяет \n")
        + QCoreApplication::translate("ProfilePanel", "включить несколько реле или выходов одновременно, если потребуется."));
}

ProfilePanel::ProfilePanel(QWidget* parent)
    : SectionPanel(QStringLiteral("PanelProfile"), QStringLiteral("Label221"), parent)
{
    kit::label(this, QStringLiteral("LabelProfileName"), QCoreApplication::translate("ProfilePanel", "Название профиля"), QRect(8, 36, 110, 16));
    ComboBoxProfileName = kit::catalogueNameList(this, "ComboBoxProfileName", QRect(124, 33, 200, 21), kit::kRows20);

    ProfInputsGroupBox = kit::group(this, QStringLiteral("ProfInputsGroupBox"),
                                    QCoreApplication::translate("ProfilePanel", " Границы тревожной зоны "), QRect(8, 62, 522, 400));
    // The per-input controls are created once and serve all eight profiles.
    for (int i = 0; i < kInputRows; ++i) {
        // Two inputs share each 56 px band: even i go in the left column at x 8, odd i in the
        // right at x 264. For example, i 5 sits at T 112, L 264.
        const int T = (i / 2) * 56;
        const int L = i % 2 == 0 ? 8 : 264;
        const int n = i + 1;
        InputRow& row = rows[i];
        row.check = kit::check(ProfInputsGroupBox, QStringLiteral("CheckBoxProfIn%1").arg(n), QString::number(n),
                               QRect(L, T + 36, 33, 17));
        kit::label(ProfInputsGroupBox, QStringLiteral("LabelProfB%1").arg(n), QCoreApplication::translate("ProfilePanel", "В"),
                   QRect(L + 36, T + 25, 8, 16));
        auto bar = [&](const QString& objectName, int top) {
            return kit::slider(ProfInputsGroupBox, objectName, Qt::Horizontal, 0, kMaxRaw, QRect(L + 44, top, 153, 17));
        };
        row.upper = bar(QStringLiteral("TrackBarProfUp%1").arg(n), T + 24);
        row.upperValue = kit::label(ProfInputsGroupBox, QStringLiteral("LabelProfUp%1").arg(n), QStringLiteral(" "),
                                    QRect(L + 200, T + 25, 54, 16));
        kit::label(ProfInputsGroupBox, QStringLiteral("LabelProfH%1").arg(n), QCoreApplication::translate("ProfilePanel", "Н"),
                   QRect(L + 36, T + 49, 8, 16));
        row.lower = bar(QStringLiteral("TrackBarProfLo%1").arg(n), T + 45);
        row.lowerValue = kit::label(ProfInputsGroupBox, QStringLiteral("LabelProfLo%1").arg(n), QStringLiteral(" "),
                                    QRect(L + 200, T + 49, 54, 16));
        // The bars and boxes serve every profile: the one shown takes the user's move.
        auto note = [this, n](const char* which) {
            // Only user actions are hooked (actionTriggered and clicked), so setValue and
            // showChecked during unpack record no change. Before any profile is shown,
            // shownProfile_ is below 1 and nothing is reported.
            if (shownProfile_ >= 1)
                noteUserChange(kit::field(("ProfileInput" + std::to_string(n) + which).c_str()).name, shownProfile_);
        };
        connect(row.upper, &QSlider::actionTriggered, this, [note] { note("Upper"); });
        connect(row.lower, &QSlider::actionTriggered, this, [note] { note("Lower"); });
        connect(row.check, &QCheckBox::clicked, this, [note] { note("Enabled"); });
        // Every value change, programmatic or not, runs the border rule and refreshes the row's
        // labels.
        connect(row.upper, &QSlider::valueChanged, this, [this, i] { upperMoved(i); });
        connect(row.lower, &QSlider::valueChanged, this, [this, i] { lowerMoved(i); });
    }
    Bevel26 = new QFrame(ProfInputsGroupBox);
    Bevel26->setObjectName(QStringLiteral("Bevel26"));
    Bevel26->setFrameShape(QFrame::HLine);
    Bevel26->setFrameShadow(QFrame::Sunken);
    // The separator goes 6 px below the last lower bar, and the group box is then cut to end just
    // after it, replacing the 400 px height given at creation.
    Bevel26->setGeometry(8, rows[kInputRows - 1].lower->geometry().bottom() + 6, 508, 2);
    ProfInputsGroupBox->resize(ProfInputsGroupBox->width(), Bevel26->geometry().bottom() + 1);

    reactionsGroup = kit::group(this, QStringLiteral("GroupBoxProfileOuts"),
                                QCoreApplication::translate("ProfilePanel", " Воздействие на реле / выходы "), QRect(534, 62, 170, 236));
    for (int k = 0; k < kOutputs; ++k) {
        const QString fieldName = QStringLiteral("ComboBoxProfileToR%1").arg(k + 1);
        kit::label(reactionsGroup, QStringLiteral("LabelProfileToR%1").arg(k + 1), kit::outputCaption(k),
                   QRect(6, 24 + 30 * k, 50, 16));
        ComboBoxProfileToR[k] = kit::list(reactionsGroup, fieldName, displayedFieldTexts(kit::field(fieldName.toLatin1().constData()).items),
                                          QRect(58, 21 + 30 * k, 102, 21), kit::kRows20);
    }
}

// When upper drops below lower, lower is pulled down to match. That setValue re-enters lowerMoved,
// which then finds the values equal. While unpacking() is true, no correction is made.
void ProfilePanel::upperMoved(int i)
{
    InputRow& row = rows[i];
    if (!unpacking() && row.upper->value() < row.lower->value())
        row.lower->setValue(row.upper->value());
    refreshRowLabels(i);
}

void ProfilePanel::lowerMoved(int i)
{
    InputRow& row = rows[i];
    // Mirror of upperMoved: a lower border raised above upper lifts upper to match.
    if (!unpacking() && row.upper->value() < row.lower->value())
        row.upper->setValue(row.lower->value());
    refreshRowLabels(i);
}

// Types 0 and 1 show 0..10 V, so 1000 gives 2.44 V. Types 2 and 4 map linearly from min to max;
// with min -50 and max 150, raw 2048 gives 50.02. Type 3 uses the sensor formula.
void ProfilePanel::refreshRowLabels(int i)
{
    const InputScale& s = scales_[i];
    const int U = rows[i].upper->value();
    const int L = rows[i].lower->value();
    QString up, lo;
    switch (s.type) {
    case 0:
    case 1:
        up = generalNumber(U * 10.0 / kMaxRaw, 3) + QCoreApplication::translate("ProfilePanel", " В");
        lo = generalNumber(L * 10.0 / kMaxRaw, 3) + QCoreApplication::translate("ProfilePanel", " В");
        break;
    case 2:
        up = generalNumber(s.min + U * (s.max - s.min) / kMaxRaw, 4);
        lo = generalNumber(s.min + L * (s.max - s.min) / kMaxRaw, 4);
        break;
    case 3:
        up = generalNumber(zazTemperature(U), 3) + QStringLiteral("° C");
        lo = generalNumber(zazTemperature(L), 3) + QStringLiteral("° C");
        break;
    case 4:
        up = generalNumber(s.min + U * (s.max - s.min) / kMaxRaw, 4) + QStringLiteral("° C");
        lo = generalNumber(s.min + L * (s.max - s.min) / kMaxRaw, 4) + QStringLiteral("° C");
        break;
    default:
        return; // types without a scale keep what they show
    }
    rows[i].upperValue->setText(up);
    rows[i].lowerValue->setText(lo);
}

void ProfilePanel::unpackControls(const DeviceImage& image, int page)
{
    // Page kFirstPage+p-1 maps to profile p 1..8. Outside that range shownProfile_ becomes -1, so
    // later slider actions report nothing.
    const int p = page - kFirstPage + 1;
    shownProfile_ = p >= 1 && p <= kProfileCount ? p : -1;
    if (p < 1 || p > kProfileCount)
        return;
    // Type and range of each input as the image holds them now.
    const FieldDef& type = kit::field("ComboBoxSensType");
    const FieldDef& minVal = kit::field("MaskEditMinVal");
    const FieldDef& maxVal = kit::field("MaskEditMaxVal");
    // The scale comes from input records 1..kInputRows, not from the profile record, so the labels
    // follow the inputs' current settings.
    for (int i = 0; i < kInputRows; ++i) {
        scales_[i].type = static_cast<int>(image.bits(type.recordOffset(i + 1), type.bitLow, type.bitCount));
        scales_[i].min = image.float32(minVal.recordOffset(i + 1));
        scales_[i].max = image.float32(maxVal.recordOffset(i + 1));
    }

    kit::unpackName(image, ComboBoxProfileName, p);
    for (QComboBox* reaction : ComboBoxProfileToR)
        kit::unpackList(image, reaction, p);
    for (int i = 0; i < kInputRows; ++i) {
        const int n = i + 1;
        const FieldDef& en = inputField(n, "Enabled");
        kit::showChecked(rows[i].check, image.bit(en.recordOffset(p), en.bitLow));
        // Each bar change runs the border rule, so a lower border stored above the
        // upper one ends with both bars at the lower value.
        rows[i].upper->setValue(image.u16(inputField(n, "Upper").recordOffset(p)));
        rows[i].lower->setValue(image.u16(inputField(n, "Lower").recordOffset(p)));
    }
    // Runs again after all bars are set, which also covers bars whose value did not change and so
    // emitted no valueChanged.
    for (int i = 0; i < kInputRows; ++i)
        refreshRowLabels(i);
}

// Writes the name, reactions, enable bits and both borders to record p. It leaves shownProfile_
// and scales_ untouched, and out-of-range pages write nothing.
void ProfilePanel::packControls(DeviceImage& image, int page)
{
    const int p = page - kFirstPage + 1;
    if (p < 1 || p > kProfileCount)
        return;
    kit::packName(image, ComboBoxProfileName, p);
    for (const QComboBox* reaction : ComboBoxProfileToR)
        kit::packList(image, reaction, p);
    for (int i = 0; i < kInputRows; ++i) {
        const int n = i + 1;
        const FieldDef& en = inputField(n, "Enabled");
        image.setBit(en.recordOffset(p), en.bitLow, rows[i].check->isChecked());
        image.setU16(inputField(n, "Lower").recordOffset(p), static_cast<std::uint16_t>(rows[i].lower->value()));
        image.setU16(inputField(n, "Upper").recordOffset(p), static_cast<std::uint16_t>(rows[i].upper->value()));
    }
}

} // namespace zel
