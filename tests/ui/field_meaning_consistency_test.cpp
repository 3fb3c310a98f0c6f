// One meaning, two places: the field-meaning layer must say what the page controls
// show and store what packing the page stores. Over the factory image and random
// images, for every field record of every page:
//  - a page round trip keeps the field's bits, and a control text of the layer is
//    what the control shows;
//  - storing a control text through the layer changes the same bits of the field (and
//    of the copies it keeps) as showing that text in the control, as a user sets it,
//    and packing the page; the page's rules between its controls stay on the page;
//  - the raw form always stores back the same bits;
//  - the caption is a text the user reads on that page.

#include "image/configuration.h"
#include "field_meaning_controls.h"
#include "image/field_meaning.h"
#include "page_harness.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zel::test {
namespace {

// Bits of the image that one entry owns.
std::vector<std::pair<int, int>> entryBits(const FieldEntry& e) // (byte, bit)
{
    std::vector<std::pair<int, int>> bits;
    const FieldDef& f = *e.field;
    const int off = f.recordOffset(e.record);
    if (f.kind == FieldKind::Bits) {
        for (int b = f.recordBit(e.record); b < f.recordBit(e.record) + f.bitCount; ++b)
            bits.emplace_back(off + b / 8, b % 8);
    } else if (f.kind == FieldKind::TriState) {
        const int b = f.recordBit(e.record);
        bits.emplace_back(off + b / 8, b % 8);
        bits.emplace_back(f.offset2 + (e.record - 1) * f.stride + b / 8, b % 8);
    } else {
        for (int i = 0; i < f.byteWidth(); ++i)
            for (int b = 0; b < 8; ++b)
                bits.emplace_back(off + i, b);
    }
    return bits;
}

bool sameEntryBits(const DeviceImage& a, const DeviceImage& b, const FieldEntry& e)
{
    for (auto [byte, bit] : entryBits(e))
        if (((a.byte(byte) >> bit) & 1) != ((b.byte(byte) >> bit) & 1))
            return false;
    return true;
}

// The keys of the field records that own bits of `byte`, for messages.
QString ownersOf(int byte)
{
    QStringList keys;
    for (const FieldEntry& e : fieldEntries())
        for (auto [b, bit] : entryBits(e))
            if (b == byte && !keys.contains(e.key))
                keys << e.key;
    return keys.join(QLatin1Char(','));
}

// The widget named after the field on its page; nullptr when there is none or several.
QWidget* widgetOf(SectionPanel& panel, const FieldEntry& e)
{
    const auto found = panel.findChildren<QWidget*>(QLatin1String(e.field->name));
    return found.size() == 1 ? found.front() : nullptr;
}

// What a control shows, in the layer's words; nullopt when it shows no value.
std::optional<QString> widgetText(QWidget* w)
{
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentIndex() < 0 ? std::nullopt : std::optional<QString>(box->currentText());
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (check->isTristate())
            return QString::number(check->checkState() == Qt::Checked ? 2
                                   : check->checkState() == Qt::PartiallyChecked ? 1 : 0);
        return QString::number(check->isChecked() ? 1 : 0);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return QString::number(spin->value());
    if (auto* slider = qobject_cast<QAbstractSlider*>(w))
        return QString::number(slider->value());
    return std::nullopt;
}

// Makes a control show `text` as a user would leave it, with the signal the control
// sends when the user (not the program) sets it; false when it cannot.
bool setWidgetText(QWidget* w, const QString& text)
{
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        const int index = box->findText(text, Qt::MatchExactly);
        if (index < 0)
            return false;
        box->setCurrentIndex(index);
        emit box->activated(index);
        return true;
    }
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (check->isTristate())
            check->setCheckState(text == "2" ? Qt::Checked : text == "1" ? Qt::PartiallyChecked : Qt::Unchecked);
        else
            check->setChecked(text == "1");
        emit check->clicked(check->isChecked());
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        emit edit->textEdited(text);
        return true;
    }
    if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(text.toInt());
        for (QLineEdit* e : spin->findChildren<QLineEdit*>())
            emit e->textEdited(e->text());
        return true;
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        slider->setValue(text.toInt());
        emit slider->actionTriggered(QAbstractSlider::SliderMove);
        return true;
    }
    return false;
}

// The control of a record: the page group's own accessors first (grids), else the
// widget named after the field.
std::optional<ControlAccess> controlOf(SectionPanel& panel, const FieldEntry& e)
{
    for (auto group : {connectionControl, clockOutputProfileControl, inputPowerSystemControl})
        if (auto access = group(panel, e))
            return access;
    QWidget* w = widgetOf(panel, e);
    if (!w || (!widgetText(w) && !qobject_cast<QComboBox*>(w)))
        return std::nullopt;
    return ControlAccess{[w] { return widgetText(w); }, [w](const QString& text) { return setWidgetText(w, text); }};
}

// Every text a user reads on the page: labels, boxes, group titles, grid texts.
QStringList pageTexts(SectionPanel& panel)
{
    QStringList texts;
    for (auto* l : panel.findChildren<QLabel*>())
        texts << l->text();
    for (auto* b : panel.findChildren<QAbstractButton*>())
        texts << b->text();
    for (auto* g : panel.findChildren<QGroupBox*>())
        texts << g->title();
    // Grids: their cells and header sections (row titles, column headers).
    for (auto* t : panel.findChildren<QTableWidget*>()) {
        for (int r = 0; r < t->rowCount(); ++r) {
            if (auto* h = t->verticalHeaderItem(r))
                texts << h->text();
            for (int c = 0; c < t->columnCount(); ++c)
                if (auto* it = t->item(r, c))
                    texts << it->text();
        }
        for (int c = 0; c < t->columnCount(); ++c)
            if (auto* h = t->horizontalHeaderItem(c))
                texts << h->text();
    }
    // Hints name controls that show no text of their own (track bars).
    for (auto* w : panel.findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            texts << w->toolTip();
    // Column headers name the cells of a grid.
    for (auto* t : panel.findChildren<QTableView*>())
        if (t->model())
            for (int c = 0; c < t->model()->columnCount(); ++c)
                texts << t->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

std::vector<const FieldEntry*> entriesOfPage(int page)
{
    std::vector<const FieldEntry*> out;
    for (const FieldEntry& e : fieldEntries())
        if (e.page == page)
            out.push_back(&e);
    return out;
}

std::vector<DeviceImage> sampleImages()
{
    DeviceImage factory;
    BuildDefaultImage(factory);
    return {factory, randomImage(11), randomImage(12), randomImage(13)};
}

class FieldMeaningConsistency : public ::testing::TestWithParam<int> {};

TEST_P(FieldMeaningConsistency, LayerShowsAndStoresWhatThePageDoes)
{
    const int page = GetParam();
    const auto entries = entriesOfPage(page);
    if (entries.empty())
        GTEST_SKIP() << "no fields on page " << page;
    QStringList failures;
    const std::vector<DeviceImage> images = sampleImages();
    for (size_t i = 0; i < images.size(); ++i) {
        const DeviceImage& base = images[i];
        // The values to store come from the next image, as a user would type them.
        const DeviceImage& source = images[(i + 1) % images.size()];
        PageUnderTest ui(page);
        ui.enter(base);
        DeviceImage packed = base;
        ui.leave(packed);
        const QStringList texts = pageTexts(*ui.panel);
        for (const FieldEntry* e : entries) {
            const QString where = QStringLiteral("image %1 %2").arg(i).arg(e->key);
            if (i == 0 && (e->caption.isEmpty() || !texts.contains(e->caption)))
                failures << where + QStringLiteral(": caption \"%1\" is not a text of the page").arg(e->caption);

            const QString layer = fieldText(base, *e);
            const auto control = controlOf(*ui.panel, *e);
            // A visit keeps every bit, also of values no control shows exactly (those
            // take the raw form in the layer).
            if (!sameEntryBits(base, packed, *e))
                failures << where + QStringLiteral(": layer \"%1\" but the page rewrites the bits").arg(layer);
            if (control && !isRawFieldText(layer)) {
                const auto shown = control->text();
                if (!shown || *shown != layer)
                    failures << where + QStringLiteral(": layer \"%1\", control \"%2\"").arg(layer, shown.value_or("<none>"));
            }
            DeviceImage raw = packed;
            const QString rawText = fieldRawText(base, *e);
            if (!storeFieldText(raw, *e, rawText).ok || !sameEntryBits(raw, base, *e))
                failures << where + QStringLiteral(": raw form %1 does not store back").arg(rawText);
        }
        // Store: one control at a time, from the page entered anew.
        for (const FieldEntry* e : entries) {
            const QString text = fieldText(source, *e);
            if (isRawFieldText(text))
                continue;
            // The page starts from the round-tripped image, as the layer does: a page
            // may leave bytes that its round trip rewrote (a server's address tail when
            // the address type changes), and the layer never sees them.
            ui.enter(packed);
            const auto control = controlOf(*ui.panel, *e);
            if (!control)
                continue;
            const QString where = QStringLiteral("image %1 %2 := \"%3\"").arg(i).arg(e->key, text);
            if (!control->setText(text)) {
                failures << where + QStringLiteral(": the control cannot show it");
                continue;
            }
            DeviceImage byPage = packed;
            ui.leave(byPage);
            DeviceImage byLayer = packed;
            const FieldStoreResult stored = storeFieldText(byLayer, *e, text);
            if (!stored.ok) {
                failures << where + QStringLiteral(": layer refuses: ") + stored.reason;
                continue;
            }
            // The field's own bits, and every byte the layer carries the value into (the
            // copies of a shared setting), are what the page stores. Beyond them the page
            // may run a rule between its controls when the user changes one (a voice
            // connection type that keeps one group of sources): that stays on the page.
            if (!sameEntryBits(byPage, byLayer, *e))
                failures << where + QStringLiteral(": page and layer store different bits of the field");
            for (int b = 0; b < kImageSize; ++b)
                if ((byLayer.byte(b) ^ packed.byte(b)) & (byPage.byte(b) ^ byLayer.byte(b))) {
                    failures << where + QStringLiteral(": byte %1 (%4) page %2 layer %3")
                                            .arg(b)
                                            .arg(byPage.byte(b))
                                            .arg(byLayer.byte(b))
                                            .arg(ownersOf(b));
                    break;
                }
            if (const auto outside = onlyPageFieldsChanged(packed, byPage, page); !outside)
                failures << where + QString::fromStdString(outside.message());
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " problems on page " << page << ":\n"
                                    << failures.mid(0, 60).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, FieldMeaningConsistency, ::testing::Range(1, kPageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "page" + std::to_string(info.param);
                         });

} // namespace
} // namespace zel::test
