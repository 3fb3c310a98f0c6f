// The event sources group box of the voice, SMS and GPRS pages.
#include "ui/pages/connections/event_sources.h"

#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"

#include <QCoreApplication>

namespace zel::connections {

// Linear search by object name, first over inputs and then over others; it returns nullptr when no
// box matches.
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
constexpr int kRowHeight = 20;
constexpr int kFirstRow = 18;
constexpr int kMargin = 8;
} // namespace

// Places the named rows first, then six hidden mode boxes, then sixteen three-state inputs in a
// grid below the rows. Only the inputs go into inputs, and every other box goes into others. The
// provisional height of 100 is replaced by one fitted to input 13.
SourceBoxes buildSourceGroup(QWidget* parent, const QString& name, int x, int y, int w, const SourceLayout& layout)
{
    SourceBoxes boxes;
    boxes.group =
        kit::group(parent, name, QCoreApplication::translate("EventSources", " Передавать сообщения от следующих источников "), QRect(x, y, w, 100));
    const QString prefix = QStringLiteral("CheckBoxMask") + QLatin1Char(layout.letter);
    int rowY = kFirstRow;
    for (const auto& row : layout.rows) {
        int colX = kMargin;
        for (const auto& extra : row) {
            QCheckBox* c = kit::check(boxes.group, QString::fromLatin1(extra.name), QCoreApplication::translate("EventSources", extra.caption),
                                      QRect(colX, rowY, extra.width > 0 ? extra.width : 60, 18));
            // A width of 0 leaves the column where it is and hides the box, which still gets a
            // 60-pixel frame.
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
            // The first letter of the mode picks the guard or observation caption, and arg fills
            // in the mode number.
            const QString caption = QCoreApplication::translate("EventSources", mode[0] == 'A' ? QT_TRANSLATE_NOOP("EventSources", "ОХРАНА %1") : QT_TRANSLATE_NOOP("EventSources", "НАБЛЮДЕНИЕ %1")).arg(m);
            QCheckBox* c = kit::check(boxes.group, prefix + QLatin1String(mode) + QString::number(m), caption,
                                      QRect(kMargin, kFirstRow, 100, 18));
            c->setVisible(false);
            boxes.others.push_back(c);
        }
    for (int i = 1; i <= 16; ++i) {
        // Voice example: the rows end at rowY 78, and input 13 gives row 2 and column 2, so
        // x=8+2*62=132, y=78+40=118 and width 58.
        const int row = (i - 1) / layout.inputsPerRow;
        const int col = (i - 1) % layout.inputsPerRow;
        QCheckBox* c = kit::threeStateCheck(
            boxes.group, prefix + QStringLiteral("Input%1").arg(i), QCoreApplication::translate("EventSources", "Вх.%1").arg(i),
            QRect(kMargin + col * layout.columnWidth, rowY + row * kRowHeight, layout.columnWidth - 4, 18));
        // Inputs 5 and above are shown by the page's entry preparation.
        c->setVisible(i <= 4);
        boxes.inputs.push_back(c);
    }
    const QRect r13 = boxes.inputs[12]->geometry();
    // For that voice example, the group height becomes 118+18+8=144.
    boxes.group->resize(w, r13.y() + r13.height() + 8);
    return boxes;
}

// Shows inputs 1 to 14, hides 15 and 16, and refits the height to input 13's row, which with five
// inputs per row is the last visible row.
void fitSourceGroup(SourceBoxes& boxes)
{
    for (int i = 0; i < 16; ++i)
        boxes.inputs[i]->setVisible(i < 14);
    const QRect r13 = boxes.inputs[12]->geometry();
    const QRect g = boxes.group->geometry();
    boxes.group->setGeometry(g.x(), g.y(), g.width(), r13.y() + r13.height() + 8);
}

void unpackSources(const DeviceImage& image, const SourceBoxes& boxes, int record)
{
    // Inputs 15 and 16 are cleared instead of read, which matches packSources writing 0 for them.
    for (int i = 0; i < 16; ++i) {
        if (i < 14)
            kit::unpackThreeState(image, boxes.inputs[i], record);
        else
            boxes.inputs[i]->setCheckState(Qt::Unchecked);
    }
    for (QCheckBox* c : boxes.others)
        kit::unpackFlag(image, c, record);
}

void packSources(DeviceImage& image, const SourceBoxes& boxes, int record)
{
    for (int i = 0; i < 14; ++i)
        kit::packThreeState(image, boxes.inputs[i], record);
    // Inputs 15 and 16 are never offered: their bits of both masks are written 0.
    const FieldDef& first = kit::fieldOf(boxes.inputs[0]->objectName());
    // Records lie one stride apart: record 1 adds nothing and record 3 adds two strides, and the
    // shift applies to both offset and offset2.
    const int shift = (record - 1) * first.stride;
    image.setBits(first.offset + shift, 14, 2, 0);
    image.setBits(first.offset2 + shift, 14, 2, 0);
    for (QCheckBox* c : boxes.others)
        kit::packFlag(image, c, record);
}

} // namespace zel::connections
