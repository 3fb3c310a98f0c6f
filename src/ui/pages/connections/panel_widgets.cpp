/*
 * Builds the plain Qt controls of the connection pages and moves their values between those
 * controls and a DeviceImage. A control's object name is its key into the field catalogue
 * (fieldOf), so the name given at construction decides which offset, bit and width the unpack and
 * pack helpers touch: renaming a control moves it to another field. A record number picks one of
 * several repeated records through recordOffset, recordBit and the field's stride.
 * buildSourceGroup creates the event-source group (16 tristate inputs plus named extra boxes), and
 * fitSourceGroup, unpackSources and packSources then work on that SourceBoxes, relying on the
 * inputs being stored in order 1 to 16.
 */
#include "ui/pages/connections/panel_widgets.h"

#include "image/field_meaning.h"

#include <QAbstractItemView>

namespace zel::connections {

// Plain text keeps a caption with markup-like characters from being read as rich text.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, w, h);
    return l;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    return c;
}

// The item order is the stored code: unpackCombo and packCombo use the item index as the field
// value.
QComboBox* makeCombo(QWidget* parent, const QString& name, int x, int y, int w, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setGeometry(x, y, w, 21);
    // Long items must stay readable although the box is narrow.
    c->view()->setMinimumWidth(w);
    return c;
}

// A non-empty mask wins; maxLength is applied only to edits without a mask, whose length the mask
// already fixes.
QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int w, const QString& mask, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (!mask.isEmpty())
        e->setInputMask(mask);
    else if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setGeometry(x, y, w, 21);
    return e;
}

QGroupBox* makeGroup(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(x, y, w, h);
    return g;
}

QRadioButton* makeRadio(QWidget* parent, const QString& name, const QString& text, int x, int y, int w)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setGeometry(x, y, w, 20);
    return r;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

// Object names are ASCII identifiers, so the Latin-1 form is the catalogue key.
const FieldDef& fieldOf(const QString& name)
{
    return requireField(name.toLatin1().constData());
}

// Taking the items from the same catalogue entry keeps the list aligned with the values packCombo
// writes.
QStringList catalogueItems(const char* name) { return fieldOf(QString::fromLatin1(name)).items; }

// The stored value is used directly as the index; a code beyond the list (for example 7 with five
// items) leaves no selection (-1) rather than showing a wrong item.
void unpackCombo(const DeviceImage& image, QComboBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const std::uint32_t v = f.kind == FieldKind::Bits
                                ? image.bits(f.recordOffset(record), f.recordBit(record), f.bitCount)
                                : image.uint(f.recordOffset(record), f.byteWidth());
    box->setCurrentIndex(v < static_cast<std::uint32_t>(box->count()) ? static_cast<int>(v) : -1);
}

// Writes the current index as the field value. With no selection, all ones of the field's width
// are written (3 bits give 7, 2 bytes give 0xFFFF), which unpackCombo turns back into no selection
// whenever the list is shorter than that value. Widths of four bytes or more use a literal because
// shifting a 32-bit 1 by 32 is undefined.
void packCombo(DeviceImage& image, const QComboBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const int index = box->currentIndex();
    if (f.kind == FieldKind::Bits) {
        const std::uint32_t allOnes = (1u << f.bitCount) - 1;
        image.setBits(f.recordOffset(record), f.recordBit(record), f.bitCount,
                      index < 0 ? allOnes : static_cast<std::uint32_t>(index));
    } else {
        const int width = f.byteWidth();
        const std::uint32_t allOnes = width >= 4 ? 0xFFFFFFFFu : ((1u << (8 * width)) - 1);
        image.setUint(f.recordOffset(record), width, index < 0 ? allOnes : static_cast<std::uint32_t>(index));
    }
}

void unpackFlag(const DeviceImage& image, QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    box->setChecked(image.bit(f.recordOffset(record), f.recordBit(record)));
}

// A partially checked box counts as set here.
void packFlag(DeviceImage& image, const QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    image.setBit(f.recordOffset(record), f.recordBit(record), box->checkState() != Qt::Unchecked);
}

// Each input is two bits: the record's bit in the first mask and the same bit in the second mask
// at offset2. Neither set gives unchecked, the first only gives partially checked, and a set
// second bit gives checked whatever the first holds, because its setCheckState runs last.
void unpackTriState(const DeviceImage& image, QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const int bit = f.recordBit(record);
    // The second mask is moved per record by the same stride as the first.
    const int shift = (record - 1) * f.stride;
    box->setCheckState(Qt::Unchecked);
    if (image.bit(f.recordOffset(record), bit))
        box->setCheckState(Qt::PartiallyChecked);
    if (image.bit(f.offset2 + shift, bit))
        box->setCheckState(Qt::Checked);
}

// The inverse of unpackTriState: unchecked writes 0/0, partially checked writes 1/0 and checked
// writes 1/1, so each state reads back unchanged.
void packTriState(DeviceImage& image, const QCheckBox* box, int record)
{
    const FieldDef& f = fieldOf(box->objectName());
    const int bit = f.recordBit(record);
    const int shift = (record - 1) * f.stride;
    const Qt::CheckState s = box->checkState();
    image.setBit(f.recordOffset(record), bit, s != Qt::Unchecked);
    image.setBit(f.offset2 + shift, bit, s == Qt::Checked);
}

QString trimControl(const QString& text)
{
    return meaning::trimmedControl(text);
}

QString trimControlLeft(const QString& text)
{
    return meaning::trimmedControlLeft(text);
}

// Empty text or more than 18 characters returns the fallback; any 18-digit decimal fits in a long
// long, so toLongLong cannot overflow on a digits-only text. "  42" gives 42, "4x" gives the
// fallback.
long long parseNumber(const QString& text, long long fallback)
{
    const QString t = trimControl(text);
    if (t.isEmpty() || t.size() > 18)
        return fallback;
    bool ok = false;
    const long long v = t.toLongLong(&ok, 10);
    return ok ? v : fallback;
}

// Skips the blanks that mask placeholders show, then reads digits up to the first non-digit; no
// digit at all gives 0. "  12 " gives 12.
long long leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    long long v = 0;
    // Nine digits at most: the groups and edits read here hold five or fewer.
    for (int n = 0; i < text.size() && text[i].isDigit() && n < 9; ++i, ++n)
        v = v * 10 + text[i].digitValue();
    return v;
}

// Reads four three-character groups at positions 0, 4, 8 and 12, skipping the dots, clamps each to
// 255 and packs the first group into the high byte. "192.168.  1.  5" gives 0xC0A80105; a group
// "999" gives 255.
std::uint32_t addressFromMaskedText(const QString& shown)
{
    std::uint32_t value = 0;
    for (int g = 0; g < 4; ++g) {
        long long n = leadingNumber(shown.mid(4 * g, 3));
        if (n > 255)
            n = 255;
        value = (value << 8) | static_cast<std::uint32_t>(n);
    }
    return value;
}

// The inverse of addressFromMaskedText: each byte right-aligned in three positions with blanks,
// high byte first. 0xC0A80105 gives "192.168.  1.  5".
QString addressToMaskedText(std::uint32_t value)
{
    QString s;
    for (int g = 3; g >= 0; --g) {
        s += QStringLiteral("%1").arg((value >> (8 * g)) & 0xFF, 3, 10, QLatin1Char(' '));
        if (g)
            s += '.';
    }
    return s;
}

// Only the first four shown characters are read, so a blank edit gives 0.
int minutesOf(const QLineEdit* edit)
{
    return static_cast<int>(leadingNumber(edit->displayText().left(4)));
}

// 5 is shown as "   5".
void showMinutes(QLineEdit* edit, int minutes)
{
    // Right-aligned in the four digit positions, as the edit shows typed numbers.
    edit->setText(QStringLiteral("%1").arg(minutes, 4, 10, QLatin1Char(' ')));
}

// first greater than last gives an empty list; (1, 3, " min") gives "1 min", "2 min", "3 min".
QStringList numberedItems(int first, int last, const QString& suffix)
{
    QStringList items;
    for (int k = first; k <= last; ++k)
        items << QString::number(k) + suffix;
    return items;
}

// Inputs are searched before the other boxes and the first match wins; nullptr when no box has
// that name.
QCheckBox* SourceBoxes::find(const QString& name) const
{
    for (QCheckBox* b : inputs)
        if (b->objectName() == name)
            return b;
    for (QCheckBox* b : others)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

namespace {
// Rows start 18 px down, below the group caption, and are 20 px apart, with an 8 px left margin.
constexpr int kRowHeight = 20;
constexpr int kFirstRow = 18;
constexpr int kMargin = 8;
} // namespace

// The extra rows come first, one per 20 px; the hidden mode boxes follow, then the 16 inputs in a
// grid of inputsPerRow columns starting under the last extra row. The height of 100 is provisional
// and is replaced once the inputs are placed.
SourceBoxes buildSourceGroup(QWidget* parent, const QString& name, int x, int y, int w, const SourceLayout& layout)
{
    SourceBoxes boxes;
    boxes.group = makeGroup(parent, name, QStringLiteral(" Передавать сообщения от следующих источников "), x, y, w,
                            100);
    // The layout letter makes the box names, and with them the catalogue fields, distinct per
    // group.
    const QString prefix = QStringLiteral("CheckBoxMask") + QLatin1Char(layout.letter);
    int rowY = kFirstRow;
    for (const auto& row : layout.rows) {
        int colX = kMargin;
        for (const auto& extra : row) {
            QCheckBox* c = makeCheck(boxes.group, QString::fromLatin1(extra.name), QString::fromUtf8(extra.caption),
                                     colX, rowY, extra.width > 0 ? extra.width : 60, 18);
            // An extra with no width is hidden and does not move the column, but it still goes
            // into others and so is still unpacked and packed.
            if (extra.width > 0)
                colX += extra.width + 4;
            else
                c->setVisible(false);
            boxes.others.push_back(c);
        }
        rowY += kRowHeight;
    }
    // Guard and observation modes 2 to 4: hidden, still packed.
    for (const char* mode : {"Arm", "Disarm"})
        for (int m = 2; m <= 4; ++m) {
            const QString caption = QString::fromUtf8(mode[0] == 'A' ? "ОХРАНА %1" : "НАБЛЮДЕНИЕ %1").arg(m);
            QCheckBox* c = makeCheck(boxes.group, prefix + QLatin1String(mode) + QString::number(m), caption,
                                     kMargin, kFirstRow, 100, 18);
            c->setVisible(false);
            boxes.others.push_back(c);
        }
    for (int i = 1; i <= 16; ++i) {
        const int row = (i - 1) / layout.inputsPerRow;
        const int col = (i - 1) % layout.inputsPerRow;
        QCheckBox* c = makeCheck(boxes.group, prefix + QStringLiteral("Input%1").arg(i),
                                 QStringLiteral("Вх.%1").arg(i), kMargin + col * layout.columnWidth,
                                 rowY + row * kRowHeight, layout.columnWidth - 4, 18);
        // The third state is needed because each input maps to two mask bits.
        c->setTristate(true);
        // Inputs 5 and above are shown by the page's entry preparation.
        c->setVisible(i <= 4);
        boxes.inputs.push_back(c);
    }
    // The height ends 8 px below input 13 (index 12), the same rule fitSourceGroup applies.
    const QRect r13 = boxes.inputs[12]->geometry();
    boxes.group->resize(w, r13.y() + r13.height() + 8);
    return boxes;
}

// Shows inputs 1 to 14, hides 15 and 16, and keeps the group's position and width while
// recomputing its height from input 13.
void fitSourceGroup(SourceBoxes& boxes)
{
    for (int i = 0; i < 16; ++i)
        boxes.inputs[i]->setVisible(i < 14);
    const QRect r13 = boxes.inputs[12]->geometry();
    const QRect g = boxes.group->geometry();
    boxes.group->setGeometry(g.x(), g.y(), g.width(), r13.y() + r13.height() + 8);
}

// Inputs 15 and 16 are not read from the image; they are just shown unchecked.
void unpackSources(const DeviceImage& image, const SourceBoxes& boxes, int record)
{
    for (int i = 0; i < 16; ++i) {
        if (i < 14)
            unpackTriState(image, boxes.inputs[i], record);
        else
            boxes.inputs[i]->setCheckState(Qt::Unchecked);
    }
    for (QCheckBox* c : boxes.others)
        unpackFlag(image, c, record);
}

void packSources(DeviceImage& image, const SourceBoxes& boxes, int record)
{
    for (int i = 0; i < 14; ++i)
        packTriState(image, boxes.inputs[i], record);
    // Inputs 15 and 16 are never offered: their bits of both masks are written 0.
    const FieldDef& first = fieldOf(boxes.inputs[0]->objectName());
    const int shift = (record - 1) * first.stride;
    image.setBits(first.offset + shift, 14, 2, 0);
    image.setBits(first.offset2 + shift, 14, 2, 0);
    for (QCheckBox* c : boxes.others)
        packFlag(image, c, record);
}

} // namespace zel::connections
