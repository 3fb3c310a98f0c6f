/*
 * Builds and drives the page for arming inputs and touch keys: the arming mode and delay, four
 * groups of output reactions (countdown, armed, disarmed, protected), the inputs watched in
 * protected mode, and a grid of key slots. unpackControls fills the widgets from a DeviceImage and
 * packControls writes them back. Each key slot is a 32-byte record holding an 8-byte code, the
 * most significant byte first, then a name, mode flags and a profile. Grid edits, check-box clicks
 * and row drags report each changed field and row through noteUserChange. Keys read from a
 * controller arrive through showPresentedKey, which turns the title red and files the key through
 * AddReadKey.
 */
#include "ui/pages/inputs/arm_in_panel.h"

#include "ui/interface_texts.h"
#include "ui/widgets/name_validator.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/grid.h"
#include "ui/pages/kit/up_down_edit.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <map>

namespace zel {

using namespace inputs;

namespace {

// Slots are numbered from 1 in the grid: slot 1 starts at byte 3292, slot 2 at 3324, and slot 3 at
// 3356.
constexpr int kKeyRecord1 = 3292; // slot k at 3292 + 32 k
// Record layout as pack and unpack use it: bytes 0 to 7 hold the code, 8 to 24 the name field, 25
// the arm and disarm flags, and the low 4 bits of 26 the profile.
constexpr int kKeyRecordSize = 32;
// Byte length of the name field; editors allow one character fewer, because the field's last byte
// holds the terminator.
constexpr int kUserNameWidth = 17;
constexpr int kRowHeight = 20;

// Column indices of StringGrid1; column 0 holds the row number and is never editable.
enum KeyColumn { ColNumber = 0, ColCode = 1, ColName = 2, ColArm = 3, ColDisarm = 4, ColProfile = 5 };

// An empty slot's code cell is kKeyCodeDigits blanks, exactly the text AddReadKey looks for when
// it searches for a free row.
const QString kEmptyCode(ArmInPanel::kKeyCodeDigits, QLatin1Char(' '));
// Shown when a row has no profile in 1..8; packControls stores it as 0 because it does not parse
// as a number.
const QString kNoProfile = QStringLiteral("-");
const QString kPasswordRefused =
    QCoreApplication::translate("ArmInPanel", "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа");

// Object names of each group's seven reaction lists, in the same order as the row labels.
const char* const kArmNames[7] = {"ComboBoxArmToRele1", "ComboBoxArmToRele2", "ComboBoxArmToRele3",
                                  "ComboBoxArmToRele4", "ComboBoxArmToRele5", "ComboBoxArmToRele6",
                                  "ComboBoxArmToRele7"};
const char* const kDisarmNames[7] = {"ComboBoxDisarmToRele1", "ComboBoxDisarmToRele2", "ComboBoxDisarmToRele3",
                                     "ComboBoxDisarmToRele4", "ComboBoxDisarmToRele5", "ComboBoxDisarmToRele6",
                                     "ComboBoxDisarmToRele7"};
const char* const kCountdownNames[7] = {"ComboBoxCDtoRele1", "ComboBoxCDtoRele2", "ComboBoxCDtoRele3",
                                        "ComboBoxCDtoRele4", "ComboBoxCDtoRele5", "ComboBoxCDtoRele6",
                                        "ComboBoxCDtoRele7"};
const char* const kProtectedNames[7] = {"ComboBoxRAtoRele1", "ComboBoxRAtoRele2", "ComboBoxRAtoRele3",
                                        "ComboBoxRAtoRele4", "ComboBoxRAtoRele5", "ComboBoxRAtoRele6",
                                        "ComboBoxRAtoRele7"};
// Row labels (relay 1, relay 2, outputs 1..5) of the four groups.
const char* const kCountdownLabels[7] = {"Label29", "Label9", "Label53", "Label58", "Label59", "Label60", "Label61"};
const char* const kArmLabels[7] = {"Label13", "Label11", "Label43", "Label44", "Label45", "Label46", "Label47"};
const char* const kDisarmLabels[7] = {"Label154", "Label153", "Label155", "Label156",
                                      "Label158", "Label159", "Label160"};
const char* const kProtectedLabels[7] = {"Label20", "Label18", "Label62", "Label63", "Label64", "Label65", "Label71"};

// Key codes are typed as up to 16 hexadecimal digits, shown in upper case; an empty
// cell is an empty slot. Blanks are dropped so that a pasted "12 AB" still reads.
class KeyCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Blanks are dropped and the cursor moves back once for each blank before it. For example, "12
    // ab" with the cursor at 5 becomes "12AB" with the cursor at 4. Any input still longer than 16
    // digits, or holding a non-hex character, is Invalid as a whole. Otherwise the cleaned text is
    // Acceptable, including the empty text.
    State validate(QString& input, int& pos) const override
    {
        QString digits;
        int cursor = pos;
        for (int i = 0; i < input.size(); ++i) {
            if (input[i].isSpace()) {
                if (i < pos)
                    --cursor;
                continue;
            }
            digits.append(input[i].toUpper());
        }
        // The length is checked after blanks are removed, so 16 digits separated by blanks still
        // pass.
        if (digits.size() > ArmInPanel::kKeyCodeDigits)
            return Invalid;
        for (QChar c : digits) {
            const char16_t u = c.unicode();
            if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F')))
                return Invalid;
        }
        // Writing input and pos back is what makes the editor show the blank-free upper-case text
        // with the cursor still at the same digit.
        input = digits;
        pos = cursor;
        return Acceptable;
    }
};

// Editors of the key grid: the code takes hexadecimal digits, the name letters and
// digits, the profile one digit.
class KeyGridDelegate : public QStyledItemDelegate {
public:
    // committed: the user has put an editor's text into a cell (row, column: 0-based).
    KeyGridDelegate(std::function<void(int, int)> committed, QObject* parent)
        : QStyledItemDelegate(parent), committed_(std::move(committed))
    {
    }

    // The code column gets the hexadecimal validator and the name column a NameValidator of 16
    // characters. Every other editable column, which in this grid is only the profile, gets one
    // optional digit. Here 0 and 9 are still accepted; setModelData turns them into "-".
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        switch (index.column()) {
        case ColCode:
            edit->setMaxLength(ArmInPanel::kKeyCodeDigits);
            edit->setValidator(new KeyCodeValidator(edit));
            break;
        case ColName:
            edit->setMaxLength(kUserNameWidth - 1);
            edit->setValidator(new NameValidator(kUserNameWidth - 1, edit));
            break;
        default:
            edit->setMaxLength(1);
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), edit));
            break;
        }
        return edit;
    }
    // The editor opens on the cell's text, adjusted per column: a code is trimmed, so an empty
    // slot edits as empty text, and "-" in the profile edits as empty. Any other text passes
    // through keepCharactersOf, but only the name editor carries a NameValidator, so a profile
    // digit is left untouched.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        QString text = index.data().toString();
        if (index.column() == ColCode)
            text = text.trimmed();
        else if (index.column() == ColProfile && text == kNoProfile)
            text.clear();
        else if (auto* names = edit->findChild<NameValidator*>())
            names->keepCharactersOf(text);
        edit->setText(text);
    }
    // After the text is stored, the callback reports the cell even when the text is unchanged, so
    // every commit counts as a user change.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        QString text = edit->text();
        // The cell shows the code as it will be stored: 16 digits, or 16 blanks for an
        // empty slot (a code of 0 is an empty slot too).
        if (index.column() == ColCode) {
            // Example: "ab12" parses to 0xAB12 and is shown as "000000000000AB12"; an empty edit
            // parses to 0 and becomes the blank empty-slot code.
            const quint64 code = parseKeyCode(text);
            text = code ? formatKeyCode(code) : kEmptyCode;
        } else if (index.column() == ColProfile) {
            // The cell shows the profile as it will be stored: 1 to 8, else none.
            const int profile = text.toInt();
            // Example: "3" stays "3", while "0", "9" or an empty edit all become "-".
            text = profile >= 1 && profile <= 8 ? QString::number(profile) : kNoProfile;
        }
        model->setData(index, text);
        if (committed_)
            committed_(index.row(), index.column());
    }

private:
    std::function<void(int, int)> committed_;
};

} // namespace

// Reads trimmed text as up to 16 hex digits of either case, the most significant first; for
// example, "00000000000000FF" gives 255. Empty text, more than 16 characters or any other
// character gives 0, which the panel treats as an empty slot. Sixteen digits fill exactly 64 bits,
// so the shift never drops a digit.
quint64 parseKeyCode(const QString& cell)
{
    const QString t = cell.trimmed();
    if (t.isEmpty() || t.size() > ArmInPanel::kKeyCodeDigits)
        return 0;
    quint64 v = 0;
    for (QChar c : t) {
        // QChar::isDigit also accepts non-ASCII digits; the < 128 test keeps only '0' to '9'.
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (c.unicode() >= 'a' && c.unicode() <= 'f') ? c.unicode() - 'a' + 10
                      : (c.unicode() >= 'A' && c.unicode() <= 'F') ? c.unicode() - 'A' + 10
                                                                   : -1;
        if (d < 0)
            return 0;
        v = (v << 4) | static_cast<quint64>(d);
    }
    return v;
}

QString formatKeyCode(quint64 code)
{
    // Zero-pads to 16 digits in upper case, for example 255 → "00000000000000FF", which is the
    // form parseKeyCode reads back and AddReadKey compares.
    return QStringLiteral("%1").arg(code, ArmInPanel::kKeyCodeDigits, 16, QLatin1Char('0')).toUpper();
}

ArmInPanel::ArmInPanel(QWidget* parent) : SectionPanel("PanelArmIn", "Label21", parent)
{
    // Filling the title's background is what makes the red Window colour set by showPresentedKey
    // visible.
    title_->setAutoFillBackground(true);

    QGroupBox* mode = kit::group(this, "GroupBox11", QCoreApplication::translate("ArmInPanel", " Режим входа "), QRect(4, 30, 340, 76));
    ComboBoxArmInMode = kit::catalogueList(mode, "ComboBoxArmInMode", QRect(8, 16, 324, 22), kit::kRows16);
    // Two lines: the caption is longer than the room beside the delay field.
    kit::wrappedLabel(mode, "Label25", QCoreApplication::translate("ArmInPanel", "Задержка взвода после поступления активного уровня, С"),
                      QRect(8, 42, 260, 28));
    UpDownDelayARM = new kit::UpDownEdit(mode, "UpDownDelayARM", "EditDelayARM", 240, 3);
    UpDownDelayARM->setGeometry(272, 45, 60, 22);

    // One entry per reaction group, giving where to store its box, its seven lists and its hidden
    // profile list, and the object names they get, so the loop below builds all four groups the
    // same way.
    struct GroupSpec {
        QGroupBox** group;
        const char* name;
        const char* caption;
        const char* const* lists;
        const char* const* labels;
        QComboBox** controls;
        QComboBox** profile;
        const char* profileName;
    };
    // QT_TRANSLATE_NOOP only marks the captions for translation; the translate call in the loop
    // looks them up at run time.
    const GroupSpec groups[4] = {
        {&GroupBoxCountdown, "GroupBox4", QT_TRANSLATE_NOOP("ArmInPanel", " Начат обратный отсчет "), kCountdownNames, kCountdownLabels,
         ComboBoxCDtoRele, &ComboBoxCDtoProfile, "ComboBoxCDtoProfile"},
        {&GroupBoxArm, "GroupBox5", QT_TRANSLATE_NOOP("ArmInPanel", "Переход в режим ОХРАНА "), kArmNames, kArmLabels, ComboBoxArmToRele,
         &ComboBoxArmToProfile, "ComboBoxArmToProfile"},
        {&GroupBoxDisarm, "GroupBox7", QT_TRANSLATE_NOOP("ArmInPanel", " Переход в НАБЛЮДЕНИЕ "), kDisarmNames, kDisarmLabels, ComboBoxDisarmToRele,
         &ComboBoxDisarmToProfile, "ComboBoxDisarmToProfile"},
        {&GroupBoxProtected, "GroupBox43", QT_TRANSLATE_NOOP("ArmInPanel", " Переход в режим ЗАЩИТА "), kProtectedNames, kProtectedLabels,
         ComboBoxRAtoRele, &ComboBoxRAtoProfile, "ComboBoxRAtoProfile"},
    };
    // Every group is created at 168×178 at the origin, and prepare sets the final height and
    // position. Rows are 22 pixels apart from y 18, so the seventh list spans y 150 to 169. The
    // profile list at y 160 would overlap it, which is why it is hidden.
    for (const GroupSpec& g : groups) {
        *g.group = kit::group(this, g.name, QCoreApplication::translate("ArmInPanel", g.caption), QRect(0, 0, 168, 178));
        for (int i = 0; i < 7; ++i) {
            const int y = 18 + 22 * i;
            kit::label(*g.group, g.labels[i], kit::outputCaption(i), QRect(6, y, 50, 20));
            g.controls[i] = kit::catalogueList(*g.group, g.lists[i], QRect(58, y, 104, 20), kit::kRows16);
        }
        *g.profile = kit::catalogueList(*g.group, g.profileName, QRect(6, 160, 156, 20), kit::kRows16);
        (*g.profile)->setVisible(false);
    }

    // Five inputs a row: "Вх. 10" and up need more than a seventh of the group.
    GroupBoxProtectModeLink =
        kit::group(this, "GroupBoxProtectModeLink", QCoreApplication::translate("ArmInPanel", " В режиме ЗАЩИТА контролируются следующие входы "),
                   QRect(348, 30, 356, 88));
    // Input n sits in column (n − 1) % 5 of row (n − 1) / 5; for example, input 12 is in column 1,
    // row 2, at x 76, y 62.
    for (int n = 1; n <= 16; ++n) {
        const int j = (n - 1) % 5, row = (n - 1) / 5;
        CheckBoxRestrArmMode[n - 1] =
            kit::check(GroupBoxProtectModeLink, QStringLiteral("CheckBoxRestrArmMode%1").arg(n),
                       QCoreApplication::translate("ArmInPanel", "Вх. %1").arg(n), QRect(8 + 68 * j, 18 + 22 * row, 64, 20));
        // 9 to 14 are shown on entry; 15 and 16 exist but map to nothing.
        CheckBoxRestrArmMode[n - 1]->setVisible(n <= 8);
    }

    // One grid row per key slot, with six columns as in KeyColumn.
    StringGrid1 = new QTableWidget(kKeyRows, 6, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(348, 122, 356, 336);

    // Shows the outcome of key learning in bold red; the "---" remains until prepare clears it.
    LabelTouchActionDiscription =
        kit::label(this, "LabelTouchActionDiscription", QStringLiteral("---"), QRect(348, 462, 356, 24));
    kit::setBold(LabelTouchActionDiscription);
    kit::setTextColour(LabelTouchActionDiscription, Qt::red);
    buildKeyGrid();
}

void ArmInPanel::buildKeyGrid()
{
    // The header texts are also read back through keyCell(0, c) when setUpOnce measures column
    // widths.
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("№"), QCoreApplication::translate("ArmInPanel", "Код ключа TOUCH"),
                                            QCoreApplication::translate("ArmInPanel", "Имя пользователя"), QCoreApplication::translate("ArmInPanel", " О"),
                                            QCoreApplication::translate("ArmInPanel", " Н"), QCoreApplication::translate("ArmInPanel", "Проф.")});
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(10);
    // The callback turns the edited column into the field name and the 1-based row expected by
    // noteUserChange. The arm and disarm columns are check-box widgets and report through their
    // own clicked signal instead.
    StringGrid1->setItemDelegate(new KeyGridDelegate(
        [this](int row, int column) {
            // Static, so the map is built once and shared by every panel.
            static const std::map<int, const char*> fieldOfColumn{
                {ColCode, "StringGrid1KeyCode"}, {ColName, "StringGrid1UserName"}, {ColProfile, "StringGrid1Profile"}};
            if (const auto it = fieldOfColumn.find(column); it != fieldOfColumn.end())
                noteUserChange(it->second, row + 1);
        },
        StringGrid1));
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    const QColor fixed = palette().color(QPalette::Button);
    // Every row gets a fixed number cell, and then five selectable cells of which only code, name
    // and profile can be edited as text.
    for (int r = 0; r < kKeyRows; ++r) {
        StringGrid1->setItem(r, ColNumber, kit::fixedCell(QString(), fixed));
        for (int c = 1; c < 6; ++c) {
            auto* item = new QTableWidgetItem();
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == ColCode || c == ColName || c == ColProfile)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            StringGrid1->setItem(r, c, item);
        }
        // Arm and disarm are check boxes centred in a holder widget, which gridCheck reaches
        // through findChild; row 5's arm box is named KeyCheck5_3.
        for (int c : {ColArm, ColDisarm}) {
            auto* box = new QCheckBox;
            box->setObjectName(QStringLiteral("KeyCheck%1_%2").arg(r + 1).arg(c));
            // QAbstractButton::clicked fires only on user interaction, not on setChecked, so
            // unpacking and row moves do not mark the row from here.
            connect(box, &QCheckBox::clicked, this, [this, r] { noteUserChange("StringGrid1ModeFlags", r + 1); });
            StringGrid1->setCellWidget(r, c, kit::centredCellHolder(box));
        }
        // Every slot starts empty, so an untouched grid packs as zero codes with no profile.
        StringGrid1->item(r, ColCode)->setText(kEmptyCode);
        StringGrid1->item(r, ColProfile)->setText(kNoProfile);
    }
    // Until a row is dragged, the numbers carry a leading blank.
    numberRows(false);
    // Rows are dragged by their number (the fixed column), as in the original grid.
    StringGrid1->viewport()->installEventFilter(this);
    // The number column is narrow: show the digits rather than an ellipsis.
    StringGrid1->setTextElideMode(Qt::ElideNone);
}

void ArmInPanel::setUpOnce()
{
    // The narrow columns take what their headings (and the row numbers, the check boxes)
    // need; the code and the user name share the rest of the width beside the scroll bar.
    const QHeaderView* header = StringGrid1->horizontalHeader();
    // Column widths come from the header font: the number column takes at least 20 pixels, its
    // heading, or " <kKeyRows>" plus 4. The arm and disarm columns take their heading or an
    // indicator plus 4, and the profile column its heading.
    const QFontMetrics fm(header->font());
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Row 0 in keyCell is the header, so this measures the heading text of column c.
    auto heading = [&](int c) { return fm.size(0, keyCell(0, c)).width() + margin; };
    const int check = StringGrid1->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, StringGrid1) + 4;
    const int number = QFontMetrics(StringGrid1->font()).horizontalAdvance(QStringLiteral(" %1").arg(kKeyRows)) + 4;
    int widths[6] = {std::max({20, heading(ColNumber), number}), 0, 0, std::max(check, heading(ColArm)),
                     std::max(check, heading(ColDisarm)), heading(ColProfile)};
    // The usable width excludes both frame edges and the vertical scroll bar, so the columns fit
    // even when the scroll bar is shown.
    const int client = StringGrid1->width() - 2 * StringGrid1->frameWidth()
                       - StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StringGrid1);
    const int rest = client - widths[ColNumber] - widths[ColArm] - widths[ColDisarm] - widths[ColProfile];
    // The code column first gets its own heading width, and the name column takes whatever is
    // left. Example: rest 300 with headings 90 and 100 gives code max(90, 300 − 150) = 150 and
    // name 150. With rest 200 and a name heading of 160, the code keeps 90 and the name gets 110,
    // less than its heading.
    widths[ColCode] = std::max(heading(ColCode), rest - std::max(heading(ColName), rest / 2));
    widths[ColName] = rest - widths[ColCode];
    for (int c = 0; c < 6; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    numberRows(false);
}

// plain writes "1", "2" and so on; otherwise a blank is added in front, as in " 1". The values
// stay 1..kKeyRows in both forms.
void ArmInPanel::numberRows(bool plain)
{
    for (int r = 1; r <= kKeyRows; ++r)
        StringGrid1->item(r - 1, ColNumber)->setText(plain ? QString::number(r) : QStringLiteral(" %1").arg(r));
}

// On entry, shows what the constructor hid: the protected-mode group and inputs 9 to 14, while 15
// and 16 stay hidden. The four profile lists are kept hidden.
void ArmInPanel::prepare(int page)
{
    Q_UNUSED(page);
    GroupBoxProtectModeLink->setVisible(true);
    GroupBoxProtected->setVisible(true);
    for (int n = 9; n <= 14; ++n)
        CheckBoxRestrArmMode[n - 1]->setVisible(true);
    for (QComboBox* c : {ComboBoxArmToProfile, ComboBoxDisarmToProfile, ComboBoxCDtoProfile, ComboBoxRAtoProfile})
        c->setVisible(false);
    // Each reaction group ends 8 pixels below its seventh list; the protected-mode
    // group sits under the countdown group, the disarmed-mode group under the armed one.
    for (QGroupBox* g : {GroupBoxCountdown, GroupBoxArm, GroupBoxDisarm, GroupBoxProtected}) {
        // The seventh list of each group is looked up by object name, so these names must match
        // kCountdownNames, kArmNames, kDisarmNames and kProtectedNames.
        const QComboBox* last = g->findChild<QComboBox*>(g == GroupBoxCountdown ? "ComboBoxCDtoRele7"
                                                         : g == GroupBoxArm     ? "ComboBoxArmToRele7"
                                                         : g == GroupBoxDisarm  ? "ComboBoxDisarmToRele7"
                                                                                : "ComboBoxRAtoRele7");
        // Example: a seventh list ending at y 169 gives the group a height of 169 + 1 + 8 = 178.
        g->resize(g->width(), last->geometry().bottom() + 1 + 8);
    }
    GroupBoxCountdown->move(4, 110);
    GroupBoxArm->move(176, 110);
    // The groups must be resized before they are stacked. With a height of 178, the countdown
    // group at y 110 ends at 287, which puts the protected-mode group at y 296.
    GroupBoxProtected->move(4, GroupBoxCountdown->geometry().bottom() + 1 + 8);
    GroupBoxDisarm->move(176, GroupBoxArm->geometry().bottom() + 1 + 8);
    // Clears any key message left from an earlier visit.
    LabelTouchActionDiscription->clear();
}

// The row is numbered from 1. This returns nullptr for a cell without a widget, so keyChecked and
// setKeyChecked need the column ColArm or ColDisarm.
QCheckBox* ArmInPanel::gridCheck(int row, int column) const
{
    QWidget* holder = StringGrid1->cellWidget(row - 1, column);
    return holder ? holder->findChild<QCheckBox*>() : nullptr;
}

// Row 0 addresses the header text; rows 1..kKeyRows address grid rows.
QString ArmInPanel::keyCell(int row, int column) const
{
    if (row == 0)
        return StringGrid1->horizontalHeaderItem(column)->text();
    return StringGrid1->item(row - 1, column)->text();
}

void ArmInPanel::setKeyCell(int row, int column, const QString& text)
{
    if (row == 0)
        StringGrid1->horizontalHeaderItem(column)->setText(text);
    else
        StringGrid1->item(row - 1, column)->setText(text);
}

bool ArmInPanel::keyChecked(int row, int column) const { return gridCheck(row, column)->isChecked(); }

void ArmInPanel::setKeyChecked(int row, int column, bool on) { gridCheck(row, column)->setChecked(on); }

void ArmInPanel::moveKeyRow(int from, int to) { StringGrid1RowMoved(from, to); }

// Marks all four stored fields of one row as the user's: code, name, mode flags and profile.
void ArmInPanel::noteKeyRow(int row)
{
    for (const char* name : {"StringGrid1KeyCode", "StringGrid1UserName", "StringGrid1ModeFlags", "StringGrid1Profile"})
        noteUserChange(name, row);
}

// Moves one row's key to another row and shifts the rows between by one. Example: moving 2 to 5
// brings rows 3, 4 and 5 up to 2, 3 and 4, and the old row 2 lands in 5. Rows outside 1..kKeyRows,
// or a move onto the same row, change nothing.
void ArmInPanel::StringGrid1RowMoved(int fromRow, int toRow)
{
    if (fromRow < 1 || fromRow > kKeyRows || toRow < 1 || toRow > kKeyRows || fromRow == toRow)
        return;
    struct Row {
        QString code, name, profile;
        bool arm, disarm;
    };
    auto take = [&](int r) {
        return Row{keyCell(r, ColCode), keyCell(r, ColName), keyCell(r, ColProfile), keyChecked(r, ColArm),
                   keyChecked(r, ColDisarm)};
    };
    auto put = [&](int r, const Row& v) {
        setKeyCell(r, ColCode, v.code);
        setKeyCell(r, ColName, v.name);
        setKeyCell(r, ColProfile, v.profile);
        setKeyChecked(r, ColArm, v.arm);
        setKeyChecked(r, ColDisarm, v.disarm);
    };
    // Every row between the two takes another key: all of them are the user's.
    for (int r = std::min(fromRow, toRow); r <= std::max(fromRow, toRow); ++r)
        noteKeyRow(r);
    const Row moved = take(fromRow);
    const int step = fromRow < toRow ? 1 : -1;
    // Each step reads row r + step before it is overwritten, since the copy advances toward toRow
    // and only the starting row's content is saved.
    for (int r = fromRow; r != toRow; r += step)
        put(r, take(r + step));
    put(toRow, moved);
    // After a move, the numbers switch to the plain form.
    numberRows(true);
}

bool ArmInPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The pressed row is held in a function-level static, so every ArmInPanel shares one drag in
    // progress.
    static int dragRow = -1;
    if (watched == StringGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QModelIndex index = StringGrid1->indexAt(me->position().toPoint());
            // A press outside the number column cancels any drag, so ordinary clicks on cells
            // never move rows.
            dragRow = index.isValid() && index.column() == ColNumber ? index.row() + 1 : -1;
        } else if (event->type() == QEvent::MouseButtonRelease && dragRow > 0) {
            auto* me = static_cast<QMouseEvent*>(event);
            // rowAt gives −1 below the last row, making target 0, so a release there moves
            // nothing.
            const int target = StringGrid1->rowAt(me->position().toPoint().y()) + 1;
            const int from = dragRow;
            dragRow = -1;
            if (target > 0 && target != from)
                StringGrid1RowMoved(from, target);
        }
    }
    // The event always goes on to the base filter, so the grid still selects and edits as usual.
    return SectionPanel::eventFilter(watched, event);
}

void ArmInPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // The delay is read as a raw field value and set on the edit as an int.
    UpDownDelayARM->setValue(static_cast<int>(kit::readField(image, kit::field("UpDownDelayARM"))));
    auto reactions = [&](QComboBox* const* lists, QComboBox* profile) {
        for (int i = 0; i < 7; ++i)
            kit::unpackList(image, lists[i]);
        kit::unpackList(image, profile);
    };
    reactions(ComboBoxCDtoRele, ComboBoxCDtoProfile);
    reactions(ComboBoxArmToRele, ComboBoxArmToProfile);
    reactions(ComboBoxDisarmToRele, ComboBoxDisarmToProfile);
    reactions(ComboBoxRAtoRele, ComboBoxRAtoProfile);
    // Only inputs 1 to 14 are read, so boxes 15 and 16 keep whatever state they had.
    for (int n = 1; n <= 14; ++n)
        kit::unpackFlag(image, CheckBoxRestrArmMode[n - 1]);

    for (int row = 1; row <= kKeyRows; ++row) {
        const int K = kKeyRecord1 + kKeyRecordSize * (row - 1);
        quint64 code = 0;
        // The code's most significant byte comes first; bytes ending 12 34 after six zeros give
        // 0x1234.
        for (int b = 0; b < 8; ++b)
            code = (code << 8) | image.byte(K + b);
        // A row without a key shows no code and no name, but its modes and profile as
        // stored: a profile given before the key is learnt must not turn invisible.
        if (code == 0) {
            setKeyCell(row, ColCode, kEmptyCode);
            setKeyCell(row, ColName, QString());
        } else {
            setKeyCell(row, ColCode, formatKeyCode(code));
            // The name field's last byte is always its terminating NUL.
            setKeyCell(row, ColName, image.text(K + 8, kUserNameWidth - 1));
        }
        const std::uint8_t flags = image.byte(K + 25);
        // Bit 0 of byte 25 is the arm mode and bit 1 the disarm mode; the other bits are ignored
        // here.
        setKeyChecked(row, ColArm, flags & 1);
        setKeyChecked(row, ColDisarm, flags & 2);
        // A 4-bit field can hold 9 to 15; such a value is shown as a number, but packControls
        // writes it back as 0.
        const unsigned profile = image.bits(K + 26, 0, 4);
        setKeyCell(row, ColProfile, profile ? QString::number(profile) : kNoProfile);
    }
    kit::unpackList(image, ComboBoxArmInMode);
}

void ArmInPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // The delay goes back to the same field from which unpackControls read it.
    kit::writeField(image, kit::field("UpDownDelayARM"), static_cast<std::uint32_t>(UpDownDelayARM->value()));
    auto reactions = [&](QComboBox* const* lists, const QComboBox* profile) {
        for (int i = 0; i < 7; ++i)
            kit::packList(image, lists[i]);
        kit::packList(image, profile);
    };
    reactions(ComboBoxCDtoRele, ComboBoxCDtoProfile);
    reactions(ComboBoxArmToRele, ComboBoxArmToProfile);
    reactions(ComboBoxDisarmToRele, ComboBoxDisarmToProfile);
    reactions(ComboBoxRAtoRele, ComboBoxRAtoProfile);
    for (int n = 1; n <= 14; ++n)
        kit::packFlag(image, CheckBoxRestrArmMode[n - 1]);

    // Every slot is written. A blank or unreadable code writes eight zero bytes, while the name,
    // flags and profile are still stored, matching how unpackControls keeps them for empty slots.
    for (int row = 1; row <= kKeyRows; ++row) {
        const int K = kKeyRecord1 + kKeyRecordSize * (row - 1);
        const quint64 code = parseKeyCode(keyCell(row, ColCode));
        for (int b = 0; b < 8; ++b)
            image.setByte(K + b, static_cast<std::uint8_t>(code >> (8 * (7 - b))));
        // The name is written into all 17 bytes of the field; the editors allow at most 16
        // characters.
        image.setText(K + 8, kUserNameWidth, keyCell(row, ColName));
        image.setByte(K + 25, static_cast<std::uint8_t>((keyChecked(row, ColArm) ? 1 : 0)
                                                        | (keyChecked(row, ColDisarm) ? 2 : 0)));
        QString profileText = keyCell(row, ColProfile);
        // Blanks are removed so that a padded number still parses; "-" fails to parse and stores
        // 0.
        profileText.remove(QLatin1Char(' '));
        bool ok = false;
        const int profile = profileText.toInt(&ok);
        image.setBits(K + 26, 0, 4, ok && profile >= 1 && profile <= 8 ? static_cast<std::uint32_t>(profile) : 0u);
    }
    kit::packList(image, ComboBoxArmInMode);
}

void ArmInPanel::AddReadKey(const QString& code)
{
    // When texts_ is set, only an empty InterfaceTexts is built here and never read; the defaults
    // serve only a panel without texts.
    const InterfaceTexts fallback = texts_ ? InterfaceTexts() : InterfaceTexts::defaults();
    const InterfaceTexts& t = texts_ ? *texts_ : fallback;
    // The code must already be in the grid's form of 16 upper-case digits, because rows are
    // compared as exact text. A key already present in any row is only reported.
    for (int row = 1; row <= kKeyRows; ++row) {
        if (keyCell(row, ColCode) == code) {
            LabelTouchActionDiscription->setText(t.KeyCodePrefixText + code + t.KeyExistsText);
            return;
        }
    }
    // The key fills the first row whose code cell is blank, gets both modes and no profile. If no
    // row is blank, the memory-full text is shown.
    for (int row = 1; row <= kKeyRows; ++row) {
        if (keyCell(row, ColCode) == kEmptyCode) {
            setKeyCell(row, ColCode, code);
            // A key learnt into row 4 is named KEY4.
            setKeyCell(row, ColName, QStringLiteral("KEY%1").arg(row));
            setKeyChecked(row, ColArm, true);
            setKeyChecked(row, ColDisarm, true);
            setKeyCell(row, ColProfile, kNoProfile);
            // The learnt key's row is stored as shown, also what the empty slot held.
            noteKeyRow(row);
            LabelTouchActionDiscription->clear();
            return;
        }
    }
    LabelTouchActionDiscription->setText(t.MemoryFullText);
}

// Clears any earlier message first, so only AddReadKey's result remains. The title stays red until
// showNoKeyPresented.
void ArmInPanel::showPresentedKey(const QString& code)
{
    LabelTouchActionDiscription->clear();
    QPalette p = title_->palette();
    p.setColor(QPalette::Window, Qt::red);
    title_->setPalette(p);
    AddReadKey(code);
}

void ArmInPanel::showNoKeyPresented()
{
    // Gives the title back the panel's own window colour, undoing the red set by showPresentedKey.
    QPalette p = title_->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    title_->setPalette(p);
}

// The refusal remains until prepare, showPresentedKey or AddReadKey replaces it.
void ArmInPanel::showKeyReadingRefused() { LabelTouchActionDiscription->setText(kPasswordRefused); }

} // namespace zel
