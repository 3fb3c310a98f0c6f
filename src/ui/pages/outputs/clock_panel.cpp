/*
 * Builds the clock and scheduler page and moves its values between the controls and a DeviceImage.
 * The three build methods create the controls when the panel is constructed. The scheduler grid is
 * filled later by setUpGrid, which runs once; setUpOnce, prepare, packControls and unpackControls
 * all call it first. packRow and unpackRow convert one grid row to and from the scheduler record
 * fields found through kit::field. For the live clock, eventFilter tracks focus on the
 * controller-time edit: the display calls skip while the user edits it, and the text is kept on
 * focus-out for the "Установить" button, which checks it and emits it as a six-byte payload.
 */
#include "ui/pages/outputs/clock_panel.h"

#include "image/field_catalogue.h"
#include "image/field_language.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/grid.h"
#include "ui/pages/kit/masks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyledItemDelegate>

namespace zel {

namespace {

// Row 0 holds the headers and rows 1 to kRows hold the tasks, so the grid is kRowHeight * 9 = 198
// pixels high before its frame.
constexpr int kRowHeight = 22;
constexpr int kTimeColumn = 2;
constexpr int kActionColumn = 12;
constexpr int kParamColumn = 13;
// Action list indexes 3 to 9 are the seven outputs, and 10 to 17 are the eight profiles. Indexes 0
// to 2 are stored as the type value itself.
constexpr int kOutputActionFirst = 3;
constexpr int kOutputActionLast = 9;
constexpr int kProfileActionFirst = 10;
constexpr int kOutputCount = 7;
constexpr int kProfileCount = 8;

// Positions 0-1, 3-4 and 6-7 hold day, month and year; 9-10, 12-13 and 15-16 hold hour, minute and
// second. Unfilled positions show '-'.
const QString kClockMask = QStringLiteral("00.00.00 00:00:00;-");

// The widths add up to 611, which together with the frame is the grid's fixed width, since the
// scroll bars are off.
const int kColumnWidths[ClockSchedulerPanel::kColumns] = {25, 20, 46, 20, 20, 20, 20, 20, 20, 20, 40, 40, 180, 120};

// The first name is also the field name for all sixteen boxes, which share one 16-bit field with
// input n in bit n-1. The other names serve only as object names.
const char* const kInfoInputNames[16] = {
    "CheckBoxInfoIn1",  "CheckBoxInfoIn2",  "CheckBoxInfoIn3",  "CheckBoxInfoIn4",
    "CheckBoxInfoIn5",  "CheckBoxInfoIn6",  "CheckBoxInfoIn7",  "CheckBoxInfoIn8",
    "CheckBoxInfoIn9",  "CheckBoxInfoIn10", "CheckBoxInfoIn11", "CheckBoxInfoIn12",
    "CheckBoxInfoIn13", "CheckBoxInfoIn14", "CheckBoxInfoIn15", "CheckBoxInfoIn16"};
// As with the inputs, the first name is the field for the whole byte, with output k in bit k.
const char* const kInfoOutputNames[7] = {"CheckBoxInfoR1", "CheckBoxInfoR2", "CheckBoxInfoR3", "CheckBoxInfoR4",
                                         "CheckBoxInfoR5", "CheckBoxInfoR6", "CheckBoxInfoR7"};
// Monday first: day d uses grid column 3 + d and this field of the row's record.
const char* const kDayFields[7] = {"SchedulerMonday",   "SchedulerTuesday", "SchedulerWednesday",
                                   "SchedulerThursday", "SchedulerFriday",  "SchedulerSaturday",
                                   "SchedulerSunday"};

// Number at the start of a text: digits after optional leading blanks, up to the
// first non-digit; no digits read 0.
int leadingNumber(const QString& text)
{
    // This is the file's own reader, separate from kit::leadingNumber. It stops once the value
    // passes 100000, so "123456789" reads 123456.
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int v = 0;
    bool any = false;
    // Only ASCII digits are counted, so digits from other scripts end the number.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        v = v * 10 + (text.at(i).unicode() - '0');
        any = true;
        ++i;
        if (v > 100000)
            break;
    }
    return any ? v : 0;
}

// Tens followed by units, as the controller's clock is shown (5 -> "05", 123 -> "123").
QString clockPart(int v)
{
    // For 7 this gives "0" + "7"; for 123 it gives "12" + "3".
    return QString::number(v / 10) + QString::number(v % 10);
}

// Column 2 edits through the time mask: two digits, a colon, two digits.
class TimeCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Only column 2 of the task rows gets an editor; a null editor leaves any other cell as it
        // is.
        if (index.column() != kTimeColumn || index.row() == 0)
            return nullptr;
        auto* e = new QLineEdit(parent);
        e->setInputMask(QStringLiteral("00:00;-"));
        e->setFrame(false);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Unfilled positions are kept as blanks so that the fields keep their places.
        QString t = static_cast<QLineEdit*>(editor)->displayText();
        // For example, an edit that shows "1-:3-" is stored as "1 :3 ", so packRow still finds the
        // minutes at position 3.
        t.replace(QLatin1Char('-'), QLatin1Char(' '));
        model->setData(index, t);
    }
};

} // namespace

ClockSchedulerPanel::ClockSchedulerPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel2"), QStringLiteral("Label5"), parent)
{
    buildClockGroup();
    buildInfoGroup();
    buildSchedulerGroup();
    // The default handler shows a modal warning box. Plain text keeps the message from being read
    // as markup. setWarningHandler can replace it.
    warn_ = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

void ClockSchedulerPanel::buildClockGroup()
{
    clockGroup_ =
        kit::group(this, QStringLiteral("GroupBox8"), QCoreApplication::translate("ClockPanel", " Текущее время и дата "), QRect(8, 30, 692, 98));
    kit::label(clockGroup_, QStringLiteral("Label16"), QCoreApplication::translate("ClockPanel", "По часам контроллера"), QRect(10, 22, 140, 16));
    MaskEditContrCurTime =
        kit::maskEdit(clockGroup_, QStringLiteral("MaskEditContrCurTime"), kClockMask, QRect(154, 19, 130, 21));
    kit::setBold(MaskEditContrCurTime);
    {
        QPalette p = MaskEditContrCurTime->palette();
        p.setColor(QPalette::Text, Qt::blue);
        MaskEditContrCurTime->setPalette(p);
    }
    // The panel filters this edit's focus events; this is what sets editing_ and pendingClock_.
    MaskEditContrCurTime->installEventFilter(this);
    Button2 = kit::button(clockGroup_, QStringLiteral("Button2"), QCoreApplication::translate("ClockPanel", "Установить"), QRect(292, 18, 90, 23));
    // Acts on the press of the mouse button; the press moves the focus first, so the
    // field's focus-out has already taken the pending text.
    connect(Button2, &QPushButton::pressed, this, &ClockSchedulerPanel::Button2MouseDown);

    kit::label(clockGroup_, QStringLiteral("Label28"), QCoreApplication::translate("ClockPanel", "По часам компьютера"), QRect(10, 48, 140, 16));
    MaskEditCompCurTime =
        kit::maskEdit(clockGroup_, QStringLiteral("MaskEditCompCurTime"), kClockMask, QRect(154, 45, 130, 21));
    // Read-only because the field only shows the computer time, which Button3 sends.
    MaskEditCompCurTime->setReadOnly(true);
    Button3 = kit::button(clockGroup_, QStringLiteral("Button3"), QCoreApplication::translate("ClockPanel", "Синхро."), QRect(292, 44, 90, 23));
    connect(Button3, &QPushButton::clicked, this, &ClockSchedulerPanel::Button3Click);

    kit::label(clockGroup_, QStringLiteral("Label130"), QCoreApplication::translate("ClockPanel", "Часовой пояс"), QRect(396, 22, 80, 16));
    ComboBoxTimeZone =
        kit::list(clockGroup_, QStringLiteral("ComboBoxTimeZone"), {}, QRect(396, 40, 286, 21), kit::kRows20);
    CheckBoxDSTEnable =
        kit::check(clockGroup_, QStringLiteral("CheckBoxDSTEnable"),
                   QCoreApplication::translate("ClockPanel", "Автоматический переход на летнее время и обратно"), QRect(10, 72, 420, 17));
}

void ClockSchedulerPanel::buildInfoGroup()
{
    GroupBoxInfoMsgContent = kit::group(this, QStringLiteral("GroupBoxInfoMsgContent"),
                                        QCoreApplication::translate("ClockPanel", " Состав информационного сообщения "), QRect(8, 132, 692, 92));
    // Eight boxes per row, 84 pixels apart: input 10 (i = 9) sits at x 92, y 42.
    for (int i = 0; i < 16; ++i) {
        CheckBoxInfoIn[i] =
            kit::check(GroupBoxInfoMsgContent, QString::fromLatin1(kInfoInputNames[i]),
                       QCoreApplication::translate("ClockPanel", "Вх. %1").arg(i + 1), QRect(8 + 84 * (i % 8), 20 + 22 * (i / 8), 80, 17));
        // Inputs 5 to 16 are hidden until the page is entered; 15 and 16 stay hidden.
        CheckBoxInfoIn[i]->setVisible(i < 4);
        // All sixteen boxes make one field.
        connect(CheckBoxInfoIn[i], &QCheckBox::clicked, this, [this] { noteUserChange(kInfoInputNames[0]); });
    }
    // These labels are in field bit order: bit 0 is "Р1", and bits 2 to 6 are outputs 1 to 5.
    const QStringList outNames{QCoreApplication::translate("ClockPanel", "Р1"),    QCoreApplication::translate("ClockPanel", "Р2"),    QCoreApplication::translate("ClockPanel", "Вых.1"),
                               QCoreApplication::translate("ClockPanel", "Вых.2"), QCoreApplication::translate("ClockPanel", "Вых.3"), QCoreApplication::translate("ClockPanel", "Вых.4"),
                               QCoreApplication::translate("ClockPanel", "Вых.5")};
    for (int k = 0; k < kOutputCount; ++k) {
        CheckBoxInfoR[k] = kit::check(GroupBoxInfoMsgContent, QString::fromLatin1(kInfoOutputNames[k]), outNames.at(k),
                                      QRect(8 + 84 * k, 64, 80, 17));
        CheckBoxInfoR[k]->setVisible(k < 4);
        connect(CheckBoxInfoR[k], &QCheckBox::clicked, this, [this] { noteUserChange(kInfoOutputNames[0]); });
    }
}

void ClockSchedulerPanel::buildSchedulerGroup()
{
    schedulerGroup_ =
        kit::group(this, QStringLiteral("GroupBox3"), QCoreApplication::translate("ClockPanel", " Планировщик задач "), QRect(8, 228, 692, 230));
    // Only the empty table is made here; setUpGrid sizes and fills it on first use.
    StringGrid3 = new QTableWidget(schedulerGroup_);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
}

void ClockSchedulerPanel::setUpOnce()
{
    // The time zone items come from the field catalogue. Their index minus 12 is the stored
    // offset, as in packControls.
    kit::refillList(ComboBoxTimeZone, displayedFieldTexts(kit::field("ComboBoxTimeZone").items));
    setUpGrid();
}

void ClockSchedulerPanel::setUpGrid()
{
    // Every entry point calls this, so the guard makes sure the cells and their controls are
    // created exactly once.
    if (gridReady_)
        return;
    gridReady_ = true;
    QTableWidget* g = StringGrid3;
    g->setColumnCount(kColumns);
    g->setRowCount(kRows + 1);
    // Row 0 and column 0 are cells of their own, as in the original grid; the header
    // views only must not impose their minimum sizes on the narrow columns.
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setMinimumSectionSize(1);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setTextElideMode(Qt::ElideNone);
    g->setWordWrap(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts editing the selected time cell; the other cells are not editable, so keys do
    // nothing there.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    // The delegate is parented to the grid and is freed with it.
    g->setItemDelegate(new TimeCellDelegate(g));
    QFont bold = g->font();
    bold.setBold(true);
    // The grid font is bold, and the row lists copy it below.
    g->setFont(bold);
    int width = 0;
    for (int c = 0; c < kColumns; ++c) {
        g->setColumnWidth(c, kColumnWidths[c]);
        width += kColumnWidths[c];
    }
    for (int r = 0; r <= kRows; ++r)
        g->setRowHeight(r, kRowHeight);
    const int frame = 2 * g->frameWidth();
    g->setGeometry(8, 20, width + frame, kRowHeight * (kRows + 1) + frame);

    const QStringList headers{QStringLiteral(" №"),   QString(),          QCoreApplication::translate("ClockPanel", "Время"),
                              QCoreApplication::translate("ClockPanel", "Пн"),   QCoreApplication::translate("ClockPanel", "Вт"), QCoreApplication::translate("ClockPanel", "Ср"),
                              QCoreApplication::translate("ClockPanel", "Чт"),   QCoreApplication::translate("ClockPanel", "Пт"), QCoreApplication::translate("ClockPanel", "Сб"),
                              QCoreApplication::translate("ClockPanel", "Вс"),   QCoreApplication::translate("ClockPanel", "Тест"), QCoreApplication::translate("ClockPanel", "Инфо"),
                              QCoreApplication::translate("ClockPanel", "                Действие"), QCoreApplication::translate("ClockPanel", "  Доп. параметр")};
    // The header row and the number column are drawn in the palette's button colour.
    const QBrush fixedBrush = g->palette().button();
    for (int c = 0; c < kColumns; ++c)
        g->setItem(0, c, kit::fixedCell(headers.at(c), fixedBrush));
    for (int r = 1; r <= kRows; ++r) {
        g->setItem(r, 0, kit::fixedCell(QStringLiteral(" %1").arg(r), fixedBrush));
        for (int c = 1; c < kColumns; ++c) {
            // Only the time cell carries text and can be edited; the other cells are covered by
            // the controls placed below.
            auto* it = new QTableWidgetItem(c == kTimeColumn ? QStringLiteral("00:00") : QString());
            it->setFlags(c == kTimeColumn ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable)
                                          : Qt::ItemIsEnabled);
            g->setItem(r, c, it);
        }
    }

    const QStringList actions = displayedFieldTexts(kit::field("SchedulerActionType").items);
    const QStringList reactions = displayedFieldTexts(kit::field("SchedulerReaction").items);
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 1;
        // Each check box is 16 x 16 and sits (22 - 16) / 2 = 3 pixels from the top of its cell. A
        // click records the box's field for row r, so only that field counts as changed by the
        // user.
        auto box = [&](const QString& name, int column, int inset, const char* field) {
            auto* b = new QCheckBox;
            b->setObjectName(name);
            connect(b, &QCheckBox::clicked, this, [this, field, r] { noteUserChange(field, r); });
            b->resize(16, 16);
            g->setCellWidget(r, column, kit::cellHolder(b, inset, (kRowHeight - 16) / 2));
            return b;
        };
        rowEnabled[i] = box(QStringLiteral("CheckBoxGrEnable%1").arg(r), 1, 5, "SchedulerRowEnabled");
        for (int d = 0; d < 7; ++d)
            rowDays[i][d] = box(QStringLiteral("CheckBoxGrDay%1_%2").arg(r).arg(d + 1), 3 + d, 5, kDayFields[d]);
        // An inset of 15 places the box in the wider 40-pixel Test and Info columns.
        rowTest[i] = box(QStringLiteral("CheckBoxGrTest%1").arg(r), 10, 15, "SchedulerTest");
        rowInfo[i] = box(QStringLiteral("CheckBoxGrInfo%1").arg(r), 11, 15, "SchedulerInfo");

        auto list = [&](const QString& name, const QStringList& items, int column) {
            auto* c = new QComboBox;
            c->setObjectName(name);
            c->addItems(items);
            c->setMaxVisibleItems(18);
            c->setFont(g->font());
            // The list fills its cell less a 2-pixel margin on each side: 176 x 20 for the action
            // column.
            c->resize(kColumnWidths[column] - 4, kRowHeight - 2);
            g->setCellWidget(r, column, kit::cellHolder(c, 2, 1));
            return c;
        };
        ComboBoxActionGr[i] = list(QStringLiteral("ComboBoxActionGr%1").arg(r), actions, kActionColumn);
        ComboBoxParamGr[i] = list(QStringLiteral("ComboBoxParamGr%1").arg(r), reactions, kParamColumn);
        kit::showListIndex(ComboBoxActionGr[i], 0);
        kit::showListIndex(ComboBoxParamGr[i], 0);
        // The reaction list starts hidden because action item 0 is not an output action.
        ComboBoxParamGr[i]->setVisible(false);
        // The action list sets the row's type, its output or profile number and, through
        // column 13, the reaction or the hidden parameter: all three are the user's.
        connect(ComboBoxActionGr[i], &QComboBox::activated, this, [this, i] {
            for (const char* name : {"SchedulerActionType", "SchedulerActionParam", "SchedulerReaction"})
                noteUserChange(name, i + 1);
            ComboBoxActionGrChange(i);
        });
        connect(ComboBoxParamGr[i], &QComboBox::activated, this,
                [this, i] { noteUserChange("SchedulerReaction", i + 1); });
    }
}

void ClockSchedulerPanel::ComboBoxActionGrChange(int row)
{
    // With no selection the index is -1, which is not an output, so the list is hidden and reset.
    const int a = ComboBoxActionGr[row]->currentIndex();
    const bool output = a >= kOutputActionFirst && a <= kOutputActionLast;
    ComboBoxParamGr[row]->setVisible(output);
    if (!output)
        kit::showListIndex(ComboBoxParamGr[row], 0);
}

void ClockSchedulerPanel::prepare(int page)
{
    Q_UNUSED(page);
    setUpGrid();
    // Inputs 5 to 14 and outputs 5 to 7 are shown. Boxes 15 and 16 stay hidden, although they are
    // still packed.
    for (int i = 4; i < 14; ++i)
        CheckBoxInfoIn[i]->setVisible(true);
    for (int k = 4; k < kOutputCount; ++k)
        CheckBoxInfoR[k]->setVisible(true);
    // Fitted to the second row of boxes.
    GroupBoxInfoMsgContent->resize(GroupBoxInfoMsgContent->width(), CheckBoxInfoR[0]->geometry().bottom() + 9);
}

QString ClockSchedulerPanel::cellText(int column, int row) const
{
    const QTableWidgetItem* it = StringGrid3->item(row, column);
    return it ? it->text() : QString();
}

void ClockSchedulerPanel::packRow(DeviceImage& image, int i) const
{
    const int r = i + 1;
    const FieldDef& enabled = kit::field("SchedulerRowEnabled");
    // The whole byte: bits 1-7 become 0.
    image.setByte(enabled.recordOffset(r), rowEnabled[i]->isChecked() ? 1 : 0);

    // The time is read from the cell text: "07:45" gives 7 from the first two characters and 45
    // from position 3 on.
    const QString t = cellText(kTimeColumn, r);
    const FieldDef& hour = kit::field("SchedulerHour");
    const FieldDef& minute = kit::field("SchedulerMinute");
    // No range check: the values are only masked to their bits.
    image.setBits(hour.recordOffset(r), hour.bitLow, hour.bitCount,
                  static_cast<std::uint32_t>(kit::wholeNumber(t.left(2))));
    image.setBits(minute.recordOffset(r), minute.bitLow, minute.bitCount,
                  static_cast<std::uint32_t>(kit::wholeNumber(t.mid(3))));

    for (int d = 0; d < 7; ++d) {
        const FieldDef& day = kit::field(kDayFields[d]);
        image.setBit(day.recordOffset(r), day.bitLow, rowDays[i][d]->isChecked());
    }
    const FieldDef& test = kit::field("SchedulerTest");
    const FieldDef& info = kit::field("SchedulerInfo");
    image.setBit(test.recordOffset(r), test.bitLow, rowTest[i]->isChecked());
    image.setBit(info.recordOffset(r), info.bitLow, rowInfo[i]->isChecked());

    const FieldDef& type = kit::field("SchedulerActionType");
    const FieldDef& param = kit::field("SchedulerActionParam");
    const FieldDef& reaction = kit::field("SchedulerReaction");
    const int a = ComboBoxActionGr[i]->currentIndex();
    // The reaction list's value goes into the param byte for actions 0 to 2 and into the reaction
    // byte for outputs. Profiles do not write it.
    const std::uint32_t reactionValue = kit::listValue(ComboBoxParamGr[i], 8);
    // Action indexes 0 to 2 are stored as the type itself.
    if (a <= 2) {
        // Also a list without a selection: the type field's all-ones value.
        image.setBits(type.recordOffset(r), type.bitLow, type.bitCount,
                      a < 0 ? (1u << type.bitCount) - 1u : static_cast<std::uint32_t>(a));
        image.setByte(param.recordOffset(r), static_cast<std::uint8_t>(reactionValue));
    } else if (a <= kOutputActionLast) {
        // An output is type 3 with its index in the low four bits of the param byte: action 5
        // stores output 2.
        image.setBits(type.recordOffset(r), type.bitLow, type.bitCount, 3);
        image.setBits(param.recordOffset(r), 0, 4, static_cast<std::uint32_t>(a - kOutputActionFirst));
        image.setByte(reaction.recordOffset(r), static_cast<std::uint8_t>(reactionValue));
    } else {
        // A profile is type 4 with its index in the param byte: action 12 stores profile 2. The
        // reaction byte is left as it was.
        image.setBits(type.recordOffset(r), type.bitLow, type.bitCount, 4);
        image.setByte(param.recordOffset(r), static_cast<std::uint8_t>(a - kProfileActionFirst));
    }
}

void ClockSchedulerPanel::unpackRow(const DeviceImage& image, int i)
{
    const int r = i + 1;
    kit::showChecked(rowEnabled[i], image.bit(kit::field("SchedulerRowEnabled").recordOffset(r), 0));
    const FieldDef& hour = kit::field("SchedulerHour");
    const FieldDef& minute = kit::field("SchedulerMinute");
    // Time fields are shown with two digits each: hour 7 and minute 5 give "07:05".
    const auto h = image.bits(hour.recordOffset(r), hour.bitLow, hour.bitCount);
    const auto m = image.bits(minute.recordOffset(r), minute.bitLow, minute.bitCount);
    StringGrid3->item(r, kTimeColumn)
        ->setText(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')));
    for (int d = 0; d < 7; ++d) {
        const FieldDef& day = kit::field(kDayFields[d]);
        kit::showChecked(rowDays[i][d], image.bit(day.recordOffset(r), day.bitLow));
    }
    const FieldDef& test = kit::field("SchedulerTest");
    // Test, info and the type are all read from the byte at the test field's offset: bit 0 is
    // test, bit 1 is info, and the bits from 2 up are the type.
    const int b = image.byte(test.recordOffset(r));
    kit::showChecked(rowTest[i], b & 1);
    kit::showChecked(rowInfo[i], b & 2);

    const int param = image.byte(kit::field("SchedulerActionParam").recordOffset(r));
    const int reaction = image.byte(kit::field("SchedulerReaction").recordOffset(r));
    const int type = b >> 2;
    // An output or profile index that does not exist is treated like any other
    // unknown action: it must not turn into a different, valid action.
    if (type <= 2) {
        // ComboBoxActionGrChange runs before the reaction list is set, so its reset to item 0
        // cannot overwrite the value read from the image.
        kit::showListIndex(ComboBoxActionGr[i], type);
        ComboBoxActionGrChange(i);
        kit::showListIndex(ComboBoxParamGr[i], param);
    } else if (type == 3 && (param & 0x0F) < kOutputCount) {
        kit::showListIndex(ComboBoxActionGr[i], (param & 0x0F) + kOutputActionFirst);
        ComboBoxActionGrChange(i);
        kit::showListIndex(ComboBoxParamGr[i], reaction);
    } else if (type == 4 && param < kProfileCount) {
        kit::showListIndex(ComboBoxActionGr[i], param + kProfileActionFirst);
        ComboBoxActionGrChange(i);
        kit::showListIndex(ComboBoxParamGr[i], param);
    } else {
        kit::showListIndex(ComboBoxActionGr[i], 0);
        ComboBoxActionGrChange(i);
        kit::showListIndex(ComboBoxParamGr[i], 0);
    }
}

void ClockSchedulerPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // The grid controls must exist before they are read.
    setUpGrid();
    for (int i = 0; i < kRows; ++i)
        packRow(image, i);
    const FieldDef& in1 = kit::field(kInfoInputNames[0]);
    std::uint16_t inputs = 0;
    for (int i = 0; i < 16; ++i)
        if (CheckBoxInfoIn[i]->isChecked())
            inputs |= static_cast<std::uint16_t>(1u << i);
    image.setU16(in1.offset, inputs);
    const FieldDef& r1 = kit::field(kInfoOutputNames[0]);
    std::uint8_t outputs = 0; // bit 7 is written as 0
    for (int k = 0; k < kOutputCount; ++k)
        if (CheckBoxInfoR[k]->isChecked())
            outputs |= static_cast<std::uint8_t>(1u << k);
    image.setByte(r1.offset, outputs);
    // A list without a selection writes -13, a value no list item has.
    image.setS8(kit::field("ComboBoxTimeZone").offset, static_cast<std::int8_t>(ComboBoxTimeZone->currentIndex() - 12));
    kit::packFlag(image, CheckBoxDSTEnable);
}

void ClockSchedulerPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    setUpGrid();
    for (int i = 0; i < kRows; ++i)
        unpackRow(image, i);
    const int inputs = image.u16(kit::field(kInfoInputNames[0]).offset);
    for (int i = 0; i < 16; ++i)
        kit::showChecked(CheckBoxInfoIn[i], (inputs >> i) & 1);
    const int outputs = image.byte(kit::field(kInfoOutputNames[0]).offset);
    for (int k = 0; k < kOutputCount; ++k)
        kit::showChecked(CheckBoxInfoR[k], (outputs >> k) & 1);
    // This is the reverse of packControls: a stored -12 selects item 0.
    kit::showListIndex(ComboBoxTimeZone, image.s8(kit::field("ComboBoxTimeZone").offset) + 12);
    kit::unpackFlag(image, CheckBoxDSTEnable);
}

// --- Live clock ---

void ClockSchedulerPanel::showControllerTime(int year, int month, int day, int hour, int minute, int second)
{
    // Skipping while editing_ is set keeps the live clock from overwriting what the user is
    // typing.
    if (editing_.load())
        return;
    // The parts go in the mask's order, day.month.year hour:minute:second.
    MaskEditContrCurTime->setText(clockPart(day) + '.' + clockPart(month) + '.' + clockPart(year) + ' '
                                  + clockPart(hour) + ':' + clockPart(minute) + ':' + clockPart(second));
}

void ClockSchedulerPanel::showLiveUnknown()
{
    if (editing_.load())
        return;
    // Clearing the edit leaves the empty mask, with '-' in every digit position.
    MaskEditContrCurTime->clear();
}

void ClockSchedulerPanel::showComputerTime(const QDateTime& now)
{
    // This layout puts the numbers at the same positions as the controller field, so clockPayload
    // can read either text.
    MaskEditCompCurTime->setText(now.toString(QStringLiteral("dd.MM.yy hh:mm:ss")));
}

QString ClockSchedulerPanel::controllerTimeText() const
{
    QString t = MaskEditContrCurTime->displayText();
    // With blanks in place of '-', a part typed as "1-" reads 1, and a part left empty reads 0.
    return t.replace(QLatin1Char('-'), QLatin1Char(' '));
}

QString ClockSchedulerPanel::computerTimeText() const
{
    QString t = MaskEditCompCurTime->displayText();
    return t.replace(QLatin1Char('-'), QLatin1Char(' '));
}

QByteArray ClockSchedulerPanel::clockPayload(const QString& text)
{
    QByteArray p;
    // The positions are taken in payload order: year from 6, month from 3, day from 0, then hour,
    // minute and second. Each byte is the number's low eight bits.
    for (int pos : {6, 3, 0, 9, 12, 15})
        p.append(static_cast<char>(leadingNumber(text.mid(pos)) & 0xFF));
    return p;
}

QString ClockSchedulerPanel::clockCheckMessage(const QString& text)
{
    struct Check {
        int pos;
        int max;
        const char* message;
    };
    static const Check checks[] = {
        {0, 31, QT_TRANSLATE_NOOP("ClockPanel", "Не верно установлено число")},  {3, 12, QT_TRANSLATE_NOOP("ClockPanel", "Не верно установлен месяц")},
        {6, 99, QT_TRANSLATE_NOOP("ClockPanel", "Не верно установлен год")},     {9, 23, QT_TRANSLATE_NOOP("ClockPanel", "Не верно установлены часы")},
        {12, 59, QT_TRANSLATE_NOOP("ClockPanel", "Не верно установлены минуты")},
    };
    // Only values above each maximum are refused, and the first failure wins in the order day,
    // month, year, hour, minute; the seconds are not checked. For example, "32.13.24 ..." gives
    // the day message.
    for (const Check& c : checks)
        if (leadingNumber(text.mid(c.pos)) > c.max)
            return QCoreApplication::translate("ClockPanel", c.message);
    return {};
}

bool ClockSchedulerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MaskEditContrCurTime) {
        if (event->type() == QEvent::FocusIn) {
            // Set on focus-in so the live updates stop before the first key press.
            editing_.store(true);
        } else if (event->type() == QEvent::FocusOut) {
            editing_.store(false);
            // The text is taken here because the press of Button2 moves the focus first, so the
            // button handler reads pendingClock_ and not the edit.
            pendingClock_ = controllerTimeText();
        }
    }
    // The event is passed on, so the edit still receives its own focus handling.
    return SectionPanel::eventFilter(watched, event);
}

void ClockSchedulerPanel::Button2MouseDown()
{
    // Nothing happens unless the field has been left since the last clear.
    if (pendingClock_.isEmpty())
        return;
    const QString message = clockCheckMessage(pendingClock_);
    if (!message.isEmpty()) {
        // A refused text is dropped, so pressing again does nothing until the field is edited and
        // left again.
        pendingClock_.clear();
        if (warn_)
            warn_(QCoreApplication::translate("ClockPanel", "Установка времени и даты"), message);
        return;
    }
    // pendingClock_ is kept after the emit; clearPendingClockText is what clears it.
    emit setClockRequested(clockPayload(pendingClock_));
}

void ClockSchedulerPanel::Button3Click()
{
    // The computer field's text is sent without passing through clockCheckMessage.
    emit synchroniseClockRequested(clockPayload(computerTimeText()));
}

} // namespace zel
