#include "ui/pages/section_panel.h"

#include "image/field_catalogue.h"
#include "ui/pages/kit/controls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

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

void SectionPanel::noteUserChange(const char* fieldName, int record)
{
    userChanged_.emplace_back(fieldName, record);
}

void SectionPanel::noteUserWidget(QWidget* w)
{
    for (ShownControl& c : shownStates_)
        if (c.widget == w)
            c.used = true;
}

void SectionPanel::hookUserSignals()
{
    // Only what the user does counts: these signals are not sent when the page sets
    // its controls itself.
    static const char* const kHooked = "zelUserSignalsHooked";
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->property(kHooked).toBool()
            || !findField(w->objectName().toLatin1().constData()))
            continue;
        w->setProperty(kHooked, true);
        auto note = [this, w] { noteUserWidget(w); };
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textEdited, this, note);
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            connect(c, &QComboBox::activated, this, note);
            if (c->lineEdit()) // a list the user may type into
                connect(c->lineEdit(), &QLineEdit::textEdited, this, note);
        }
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            connect(b, &QAbstractButton::clicked, this, note);
        else if (auto* s = qobject_cast<QAbstractSlider*>(w))
            connect(s, &QAbstractSlider::actionTriggered, this, note);
        else if (qobject_cast<QAbstractSpinBox*>(w))
            for (QLineEdit* e : w->findChildren<QLineEdit*>())
                connect(e, &QLineEdit::textEdited, this, note);
    }
}

void SectionPanel::unpack(const DeviceImage& image, int page)
{
    userChanged_.clear();
    unpacking_ = true;
    unpackControls(image, page);
    unpacking_ = false;
    hookUserSignals();
    unpacked_ = image;
    shownBaseline_ = packedControls(image, page);
    baselinePage_ = page;
    storedOnce_.assign(pageFields(page).size(), false);
    storedBits_.assign(static_cast<size_t>(kImageSize), 0);
    shownStates_.clear();
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && findField(w->objectName().toLatin1().constData()))
            shownStates_.push_back({w, controlState(w), false});
}

void SectionPanel::pack(DeviceImage& image, int page)
{
    if (baselinePage_ != page) {
        // Never shown for this page: nothing to compare with, the controls decide.
        packControls(image, page);
        return;
    }
    // The bits of the fields whose controls the user set (also to what they showed).
    std::vector<std::uint8_t> userMask(static_cast<size_t>(kImageSize), 0);
    auto markUser = [&userMask](const FieldBits& bits) {
        for (auto [byte, mask] : bits)
            userMask[static_cast<size_t>(byte)] |= mask;
    };
    for (const ShownControl& c : shownStates_) {
        if (!c.used && controlState(c.widget) == c.state)
            continue;
        const FieldDef* f = findField(c.widget->objectName().toLatin1().constData());
        for (int r = 1; f && r <= f->count; ++r)
            if (f->pageOfRecord(r) == page)
                markUser(bitsOf(*f, r));
    }
    for (auto [name, record] : userChanged_)
        if (const FieldDef* f = findField(name); f && record >= 1 && record <= f->count)
            markUser(bitsOf(*f, record));

    DeviceImage packed = image;
    packControls(packed, page);
    DeviceImage result = image;
    // A field takes the controls' bits where the user set one of its controls or where
    // they store something else than the untouched controls did; the rest of the field
    // stays as the image holds it. A field stored by an earlier pack whose controls are
    // back to what they showed gets back the value the page was shown from.
    std::vector<std::uint8_t> fieldMask(static_cast<size_t>(kImageSize), 0);
    const std::vector<FieldBits>& fields = pageFields(page);
    storedOnce_.resize(fields.size(), false);
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldBits& bits = fields[i];
        bool byUser = false;
        for (auto [byte, mask] : bits) {
            fieldMask[static_cast<size_t>(byte)] |= mask;
            byUser = byUser || (userMask[static_cast<size_t>(byte)] & mask);
        }
        if (byUser || !sameBits(packed, shownBaseline_, bits)) {
            copyBits(result, packed, bits);
            storedOnce_[i] = true;
        } else if (storedOnce_[i]) {
            copyBits(result, unpacked_, bits);
        }
    }
    // Bits of no field of this page (a list of records kept outside the catalogue):
    // bit by bit, by the same rule.
    storedBits_.resize(static_cast<size_t>(kImageSize), 0);
    for (int i = 0; i < kImageSize; ++i) {
        const auto own = static_cast<std::uint8_t>(~fieldMask[static_cast<size_t>(i)]);
        const auto changed = static_cast<std::uint8_t>((packed.byte(i) ^ shownBaseline_.byte(i)) & own);
        std::uint8_t& stored = storedBits_[static_cast<size_t>(i)];
        const auto back = static_cast<std::uint8_t>(stored & own & ~changed);
        std::uint8_t b = result.byte(i);
        b = static_cast<std::uint8_t>((b & ~changed) | (packed.byte(i) & changed));
        b = static_cast<std::uint8_t>((b & ~back) | (unpacked_.byte(i) & back));
        if (b != result.byte(i))
            result.setByte(i, b);
        stored |= changed;
    }
    image = result;
}

} // namespace zel
