#include "ui/pages/section_panel.h"

#include "image/field_catalogue.h"
#include "ui/pages/kit/controls.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <array>
#include <vector>

namespace zel {

namespace {

// The bits of one field record: (byte offset, mask) pairs.
using FieldBits = std::vector<std::pair<int, std::uint8_t>>;

FieldBits bitsOf(const FieldDef& f, int record)
{
    FieldBits bits;
    auto add = [&bits](int offset, int low, int count) {
        for (int b = low; b < low + count; ++b) {
            const int byte = offset + b / 8;
            const auto mask = static_cast<std::uint8_t>(1u << (b % 8));
            if (!bits.empty() && bits.back().first == byte)
                bits.back().second |= mask;
            else
                bits.emplace_back(byte, mask);
        }
    };
    const int off = f.recordOffset(record);
    switch (f.kind) {
    case FieldKind::Bits:
        add(off, f.recordBit(record), f.bitCount);
        break;
    case FieldKind::TriState:
        add(off, f.recordBit(record), 1);
        add(f.offset2 + (record - 1) * f.stride, f.recordBit(record), 1);
        break;
    default:
        add(off, 0, f.byteWidth() * 8);
        break;
    }
    return bits;
}

// Every field record each tree page shows.
const std::vector<FieldBits>& pageFields(int page)
{
    static const std::array<std::vector<FieldBits>, kPageCount> table = [] {
        std::array<std::vector<FieldBits>, kPageCount> t;
        for (const FieldDef& f : fieldCatalogue())
            for (int r = 1; r <= f.count; ++r) {
                const int p = f.pageOfRecord(r);
                if (p >= 0 && p < kPageCount)
                    t[p].push_back(bitsOf(f, r));
            }
        return t;
    }();
    static const std::vector<FieldBits> none;
    return page >= 0 && page < kPageCount ? table[page] : none;
}

bool sameBits(const DeviceImage& a, const DeviceImage& b, const FieldBits& bits)
{
    for (auto [byte, mask] : bits)
        if ((a.byte(byte) ^ b.byte(byte)) & mask)
            return false;
    return true;
}

void copyBits(DeviceImage& to, const DeviceImage& from, const FieldBits& bits)
{
    for (auto [byte, mask] : bits)
        to.setByte(byte, static_cast<std::uint8_t>((to.byte(byte) & ~mask) | (from.byte(byte) & mask)));
}

// What a control shows, for telling whether it changed since the page was shown.
QString controlState(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText();
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return QString::number(b->checkState());
    if (auto* s = qobject_cast<QAbstractSlider*>(w))
        return QString::number(s->value());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

} // namespace

SectionPanel::SectionPanel(const QString& panelName, const QString& titleLabelName, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(panelName);
    if (!titleLabelName.isEmpty()) {
        title_ = new QLabel(this);
        title_->setObjectName(titleLabelName);
        title_->setTextFormat(Qt::PlainText);
        kit::setTitleFont(title_);
        title_->move(8, 4);
        title_->resize(690, 24);
    }
}

void SectionPanel::setTitle(const QString& caption)
{
    if (title_)
        title_->setText(caption);
}

DeviceImage SectionPanel::packedControls(const DeviceImage& image, int page)
{
    // Some packs tidy their edits (trimmed numbers); the edits keep what they showed,
    // with their signals held, so that the baseline is taken unseen.
    struct EditState {
        QLineEdit* edit;
        QString text;
        int cursor;
        bool modified;
    };
    std::vector<EditState> states;
    std::vector<QSignalBlocker> blockers;
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    states.reserve(edits.size());
    blockers.reserve(edits.size());
    for (QLineEdit* e : edits) {
        states.push_back({e, e->text(), e->cursorPosition(), e->isModified()});
        blockers.emplace_back(e);
    }
    DeviceImage copy = image;
    packControls(copy, page);
    for (const EditState& s : states)
        if (s.edit->text() != s.text) {
            s.edit->setText(s.text);
            s.edit->setCursorPosition(s.cursor);
            s.edit->setModified(s.modified);
        }
    return copy;
}

void SectionPanel::noteUserChange(const char* fieldName)
{
    userChanged_.push_back(fieldName);
}

void SectionPanel::unpack(const DeviceImage& image, int page)
{
    userChanged_.clear();
    unpackControls(image, page);
    shownBaseline_ = packedControls(image, page);
    baselinePage_ = page;
    shownStates_.clear();
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && findField(w->objectName().toLatin1().constData()))
            shownStates_.emplace_back(w, controlState(w));
}

void SectionPanel::pack(DeviceImage& image, int page)
{
    if (baselinePage_ != page) {
        // Never shown for this page: nothing to compare with, the controls decide.
        packControls(image, page);
        return;
    }
    // What the controls show as the user left them (packing may tidy some of them).
    std::vector<bool> touched(shownStates_.size());
    for (size_t i = 0; i < shownStates_.size(); ++i)
        touched[i] = controlState(shownStates_[i].first) != shownStates_[i].second;
    DeviceImage packed = image;
    packControls(packed, page);
    DeviceImage result = image;
    // A field takes the controls' bits only where they differ from what the untouched
    // controls stored; the rest of the field stays as the image holds it.
    std::vector<std::uint8_t> fieldMask(static_cast<size_t>(kImageSize), 0);
    for (const FieldBits& bits : pageFields(page)) {
        for (auto [byte, mask] : bits)
            fieldMask[static_cast<size_t>(byte)] |= mask;
        if (!sameBits(packed, shownBaseline_, bits))
            copyBits(result, packed, bits);
    }
    // Bits of no field of this page (a list of records kept outside the catalogue):
    // bit by bit, by the same rule.
    for (int i = 0; i < kImageSize; ++i) {
        const auto changed =
            static_cast<std::uint8_t>((packed.byte(i) ^ shownBaseline_.byte(i)) & ~fieldMask[static_cast<size_t>(i)]);
        if (changed)
            result.setByte(i, static_cast<std::uint8_t>((result.byte(i) & ~changed) | (packed.byte(i) & changed)));
    }
    for (const char* name : userChanged_)
        if (const FieldDef* f = findField(name))
            copyBits(result, packed, bitsOf(*f, 1));
    userChanged_.clear();
    // A control set to another value stores it, also when that value is what the page
    // would have made of the stored one (a text emptied where the field held bytes
    // that no edit shows).
    for (size_t i = 0; i < shownStates_.size(); ++i) {
        QWidget* w = shownStates_[i].first;
        shownStates_[i].second = controlState(w);
        if (!touched[i])
            continue;
        const FieldDef* f = findField(w->objectName().toLatin1().constData());
        for (int r = 1; f && r <= f->count; ++r)
            if (f->pageOfRecord(r) == page)
                copyBits(result, packed, bitsOf(*f, r));
    }
    image = result;
    shownBaseline_ = packed;
}

} // namespace zel
