/*
 * Applies a language file, given as a list of lines, to the main window, its tree and the shared
 * run-time texts. ApplyLanguageLines wraps these in an Applier and works in three passes. First
 * the kRows table sends each line, by its index in the list, to controls found by object name.
 * Then kTextRows and kTextListRows copy lines into InterfaceTexts. Last, the kRules functions
 * handle what a table row cannot. The passes must run in this order, because several rules read
 * what earlier passes wrote: the output and reaction names, the tree's first caption and the key
 * grid's heads. Names that match no control are skipped.
 */
#include "ui/language.h"

#include "link/identity.h"
#include "link/link_texts.h"
#include "ui/interface_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <vector>

namespace zel {

namespace {

// Swallows tool tips: the tool bar loses its hints with a language file.
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    // Returning true for ToolTip events stops their delivery, so the filtered buttons never show a
    // hint. Every other event passes on unchanged.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};

// The list laid over a grid cell (it may sit inside a holder widget).
QComboBox* cellCombo(QTableWidget* grid, int row, int column)
{
    // Returns null when the cell has no widget, so callers skip that row. The findChild call
    // searches the holder's children recursively and takes the first list it finds.
    QWidget* w = grid->cellWidget(row, column);
    if (!w)
        return nullptr;
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box;
    return w->findChild<QComboBox*>();
}

// Pads the text with one blank on each side, as group titles and stimulus titles are shown.
QString framed(const QString& s)
{
    return QLatin1Char(' ') + s + QLatin1Char(' ');
}

// A mnemonic marker in a caption would be eaten by menus and buttons.
QString literal(const QString& s)
{
    // Doubling '&' keeps it visible. For example, "A&B" becomes "A&&B", which shows as "A&B"
    // instead of underlining B.
    QString out = s;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

// The box emits no signals while it grows and renames. With 2 items and index 4, the loop adds
// three empty items (indices 2, 3 and 4), and item 4 then takes the text.
void setItem(QComboBox* box, int index, const QString& text)
{
    const QSignalBlocker block(box);
    while (box->count() <= index)
        box->addItem(QString());
    box->setItemText(index, text);
}

// Row 0 of a grid: its header when the grid shows one, else its first row of cells.
void setHeaderCell(QTableWidget* t, int column, const QString& text)
{
    // Does nothing for a missing grid or a column past the end. A missing header item is created.
    // A missing row-0 cell is created read-only, so the user cannot edit the head.
    if (!t || column >= t->columnCount())
        return;
    if (!t->horizontalHeader()->isHidden()) {
        QTableWidgetItem* h = t->horizontalHeaderItem(column);
        if (!h) {
            h = new QTableWidgetItem;
            t->setHorizontalHeaderItem(column, h);
        }
        h->setText(text);
        return;
    }
    QTableWidgetItem* it = t->item(0, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        t->setItem(0, column, it);
    }
    it->setText(text);
}

// Reads back the cell that setHeaderCell would write, using the same header-or-row-0 choice. It
// returns an empty string for a missing grid or a missing item.
QString headerCell(QTableWidget* t, int column)
{
    if (!t)
        return {};
    if (!t->horizontalHeader()->isHidden())
        return t->horizontalHeaderItem(column) ? t->horizontalHeaderItem(column)->text() : QString();
    return t->item(0, column) ? t->item(0, column)->text() : QString();
}

// The window, the lines and the text lists one language file is applied to.
class Applier {
public:
    // The iterator visits parents before children, whatever the expansion state. So nodes[k] is
    // the k-th caption of the fully expanded tree. The list is a snapshot: items added to the tree
    // later are not seen.
    Applier(QWidget& root, QTreeWidget& tree, InterfaceTexts& texts, const QStringList& lines)
        : root(root), texts(texts), lines(lines)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            nodes.push_back(*it);
    }

    // QStringList::value returns an empty string past the end. A short file therefore sets empty
    // captions instead of reading out of range.
    QString line(int n) const { return lines.value(n); }

    // Sets the caption of any kind of control by name; unknown names are skipped.
    void setText(const QString& name, const QString& text) const
    {
        // Several widgets may share a name, and each of them gets the text. A label is switched to
        // plain text so markup in the file is shown as typed. A tool button with a default action
        // is checked before the general button case, since it shows its action's caption. Both
        // text edit kinds are listed because neither derives from the other. Actions are searched
        // separately because QAction is not a widget.
        for (QWidget* w : root.findChildren<QWidget*>(name)) {
            if (auto* g = qobject_cast<QGroupBox*>(w)) {
                g->setTitle(literal(text));
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                l->setTextFormat(Qt::PlainText);
                l->setText(text);
            } else if (auto* tb = qobject_cast<QToolButton*>(w); tb && tb->defaultAction()) {
                // The button shows its action's caption.
                tb->defaultAction()->setText(literal(text));
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                b->setText(literal(text));
            } else if (auto* m = qobject_cast<QMenu*>(w)) {
                m->setTitle(literal(text));
            } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                pe->setPlainText(text);
            } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
                te->setPlainText(text);
            }
        }
        for (QAction* a : root.findChildren<QAction*>(name))
            a->setText(literal(text));
    }

    // The first items of every list of that name; longer lists keep their other items.
    void setItems(const QString& name, const QStringList& items, bool selectFirst = false) const
    {
        // Only the first items.size() positions are written; extra items stay. With selectFirst
        // set, the box shows item 0 without emitting signals.
        for (QComboBox* box : root.findChildren<QComboBox*>(name)) {
            for (int i = 0; i < items.size(); ++i)
                setItem(box, i, items[i]);
            if (selectFirst) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(0);
            }
        }
    }

    // The whole list of every list of that name; the chosen index stays.
    void replaceItems(const QString& name, const QStringList& items) const
    {
        // A box that showed item 2 of its old list shows item 2 of the new one. No signals are
        // emitted while the list is rebuilt.
        for (QComboBox* box : root.findChildren<QComboBox*>(name)) {
            const QSignalBlocker block(box);
            const int current = box->currentIndex();
            box->clear();
            box->addItems(items);
            box->setCurrentIndex(current);
        }
    }

    // The first table with that name, or null when there is none; every caller handles null.
    QTableWidget* grid(const char* name) const { return root.findChild<QTableWidget*>(QString::fromLatin1(name)); }

    QWidget& root;
    InterfaceTexts& texts;
    const QStringList& lines;
    std::vector<QTreeWidgetItem*> nodes; // the tree in display order
};

// --- The map: which line of the file goes where ---

enum class Kind {
    Caption,        // a control's caption (label, button, check box, menu, action, text box)
    FramedCaption,  // a group's title, with a blank each side
    ListItems,      // the first `count` items of a list
    ListItemsFirst, // as ListItems, and the list shows its first item
    ListReplaced,   // the whole list: `count` items, the chosen index stays
    GridHeader,     // column `at` of a grid's header row
    TreeNodes,      // `count` tree captions from node `at` on
};

struct Row {
    // For rows that take several lines, these are consecutive lines starting here.
    int line; // the (first) line the row takes
    Kind kind;
    const char* name = nullptr;
    int count = 1;
    int at = 0;
};

// The helpers fill Row in field order. header keeps count at 1 and puts the column in at.
// treeNodes leaves name null and puts the first node index in at.
constexpr Row caption(int line, const char* name) { return {line, Kind::Caption, name}; }
constexpr Row framedCaption(int line, const char* name) { return {line, Kind::FramedCaption, name}; }
constexpr Row items(int line, int count, const char* name) { return {line, Kind::ListItems, name, count}; }
constexpr Row itemsFirst(int line, int count, const char* name) { return {line, Kind::ListItemsFirst, name, count}; }
constexpr Row replacedItems(int line, int count, const char* name) { return {line, Kind::ListReplaced, name, count}; }
constexpr Row header(int line, const char* grid, int column) { return {line, Kind::GridHeader, grid, 1, column}; }
constexpr Row treeNodes(int line, int firstNode, int count) { return {line, Kind::TreeNodes, nullptr, count, firstNode}; }

// In the order they are applied; a line may reach several controls.
constexpr Row kRows[] = {
    // Menu and tool bar.
    caption(3, "N1"), caption(4, "N2"), caption(5, "N3"), caption(6, "N13"), caption(7, "N7"), caption(8, "N8"),
    caption(9, "COMPortSetup"), caption(10, "N9"), caption(11, "N10"), caption(12, "N11"), caption(13, "N12"),
    caption(14, "ReadIMEICode1"), caption(15, "Reconfigurate1"), caption(16, "Reset1"), caption(17, "N5"),
    caption(18, "N15"),
    caption(11, "SpeedButton6"), caption(11, "BitBtnProgSysPar"),
    caption(12, "SpeedButton8"), caption(12, "BitBtnReadSysPar"),
    caption(13, "SpeedButton1"), caption(15, "SpeedButton4"), caption(16, "SpeedButton9"),

    // Tree: nodes 0-37; the remaining nodes keep their captions.
    treeNodes(20, 0, 17), treeNodes(41, 17, 15), treeNodes(58, 32, 1), treeNodes(59, 33, 5),
    caption(41, "Label69"),

    // Device page.
    framedCaption(65, "GroupBox15"),
    caption(66, "Label48"), caption(67, "Label51"), caption(68, "Label52"), caption(69, "Label54"),
    caption(70, "Label22"), caption(71, "Label55"), caption(72, "Label105"), caption(73, "Label56"),
    caption(74, "Label68"),
    caption(75, "Button21"),
    framedCaption(76, "GroupBoxPerimetersInfo"), framedCaption(76, "GroupBoxMaunPerimInfo"),
    caption(77, "Button18"), caption(77, "Button23"),
    caption(78, "Button19"), caption(78, "Button24"),
    caption(79, "Button22"),
    caption(80, "Label111"),
    framedCaption(81, "GroupBoxInputIndicator"),
    framedCaption(82, "GroupBoxOutIndicator"),
    caption(83, "Button4"), caption(83, "Button6"), caption(83, "Button8"), caption(83, "Button10"),
    caption(83, "Button12"), caption(83, "Button14"), caption(83, "Button16"),
    caption(84, "Button5"), caption(84, "Button7"), caption(84, "Button9"), caption(84, "Button11"),
    caption(84, "Button13"), caption(84, "Button15"), caption(84, "Button17"),
    framedCaption(85, "GroupBox28"),
    caption(86, "Button20"),
    caption(87, "CheckBoxClearSaveArea"),

    // Connections: common parameters.
    framedCaption(113, "GroupBox6"),
    caption(114, "CheckBoxSysPassword"), caption(115, "Label84"), caption(116, "Label72"), caption(117, "Label73"),
    caption(118, "Label70"), caption(119, "Label8"), caption(120, "CheckBoxDTMFControlOnlyList"),
    caption(121, "CheckBoxControlOnlyList"), caption(122, "CheckBoxACK"), caption(123, "Label131"),
    framedCaption(124, "GroupBox13"),
    caption(125, "Label49"), caption(126, "Label50"), caption(127, "Label41"), caption(128, "Label42"),
    caption(129, "StaticText1"),
    framedCaption(130, "GroupBox12"),
    caption(131, "Label128"),
    replacedItems(132, 4, "ComboBoxDialPriority"),
    caption(136, "Label129"),

    // Connections: one connection.
    caption(138, "Label75"), caption(139, "Label161"), caption(140, "Label85"),
    itemsFirst(141, 3, "ComboBoxTransportPriority"),
    caption(144, "Label32"),
    itemsFirst(145, 4, "ComboBoxIncomungCallAction"),
    framedCaption(149, "GroupBoxInCallToOutsAction"),
    framedCaption(150, "GroupBoxConSharD"),
    caption(151, "CheckBoxCallEn"), caption(151, "CheckBoxSMSEn"),
    caption(152, "Label81"),
    items(153, 2, "ComboBoxOnLineTime"),
    caption(155, "CheckBoxNotACK"),
    caption(156, "Label77"), caption(156, "Label78"),
    framedCaption(157, "GroupBoxConDial"), framedCaption(157, "GroupBoxConSMS"),
    // Lines 158-173 name the inputs: see inputCaptions.
    caption(174, "CheckBoxMaskDPower"), caption(174, "CheckBoxMaskSPower"),
    caption(175, "CheckBoxMaskDTest"), caption(175, "CheckBoxMaskSTest"),
    caption(176, "CheckBoxMaskDArm"), caption(176, "CheckBoxMaskSArm"),
    caption(177, "CheckBoxMaskDDisarm"), caption(177, "CheckBoxMaskSDisarm"),
    caption(178, "CheckBoxMaskCRestrictedArm"), caption(178, "CheckBoxMaskSRestrictedArm"),
    caption(179, "CheckBoxMaskDArm2"), caption(179, "CheckBoxMaskSArm2"),
    caption(180, "CheckBoxMaskDDisarm2"), caption(180, "CheckBoxMaskSDisarm2"),
    caption(181, "CheckBoxMaskDArm3"), caption(181, "CheckBoxMaskSArm3"),
    caption(182, "CheckBoxMaskDDisarm3"), caption(182, "CheckBoxMaskSDisarm3"),
    caption(183, "CheckBoxMaskDArm4"), caption(183, "CheckBoxMaskSArm4"),
    caption(184, "CheckBoxMaskDDisarm4"), caption(184, "CheckBoxMaskSDisarm4"),
    caption(185, "LabelProtocolAlias"),
    items(186, 2, "ComboBoxLang"),
    caption(188, "Label67"),
    items(189, 2, "ComboBoxUserId"),
    caption(191, "CheckBoxDebugMode"),

    // Clock and scheduler.
    framedCaption(193, "GroupBox8"),
    caption(194, "Label16"), caption(195, "Label28"), caption(196, "Button2"), caption(197, "Button3"),
    caption(198, "Label130"),
    caption(199, "CheckBoxDSTEnable"),
    framedCaption(200, "GroupBoxInfoMsgContent"),
    framedCaption(201, "GroupBox3"),
    // Line 202 heads the first column: see scheduleGrid.
    header(203, "StringGrid3", 2), header(204, "StringGrid3", 3), header(205, "StringGrid3", 4),
    header(206, "StringGrid3", 5), header(207, "StringGrid3", 6), header(208, "StringGrid3", 7),
    header(209, "StringGrid3", 8), header(210, "StringGrid3", 9), header(211, "StringGrid3", 10),
    header(212, "StringGrid3", 11), header(213, "StringGrid3", 12), header(214, "StringGrid3", 13),

    // Power, temperature, indication, tamper.
    framedCaption(226, "GroupBox9"),
    caption(227, "CheckBoxExtPowerFault"), caption(228, "CheckBoxExtPowerRec"), caption(229, "Label2"),
    caption(230, "Label3"),
    framedCaption(231, "GroupBox21"),
    framedCaption(232, "GroupBox29"),
    caption(233, "CheckBoxTemperatureEvent"), caption(234, "Label133"), caption(235, "LabelTemperature"),
    caption(236, "Label132"), caption(237, "Label134"), caption(238, "Label135"),
    framedCaption(239, "GroupBox1"),
    caption(240, "CheckBoxBatteryDischargeWarnEventEn"),
    caption(241, "CheckBoxBatteryDischargeAlarmEventEn"),
    framedCaption(242, "GroupBox42"),
    caption(243, "CheckBoxTamperEnable"),
    caption(244, "Label157"),
    framedCaption(245, "GroupBox23"),
    caption(246, "CheckBoxDisableLedsAtCoverClose"),
    caption(254, "CheckBoxAlarmBlinking"),

    // Arm input and its keys.
    framedCaption(256, "GroupBox11"),
    caption(257, "Label25"),
    framedCaption(258, "GroupBoxProtectModeLink"),
    framedCaption(259, "GroupBox4"), framedCaption(259, "GroupBox48"),
    framedCaption(260, "GroupBox5"), framedCaption(260, "GroupBox49"),
    framedCaption(261, "GroupBox7"), framedCaption(261, "GroupBox47"),
    framedCaption(262, "GroupBox43"),
    header(263, "StringGrid1", 1), header(264, "StringGrid1", 2),
    caption(269, "Label164"),
    framedCaption(270, "GroupBox46"),
    caption(271, "RadioButtonPerimPulsAD"), caption(271, "RadioButtonPerimPulsARM"),
    caption(272, "Label192"),
    caption(273, "Label166"), caption(273, "RadioButtonPerimTouchAD"),
    caption(274, "Label165"),
    caption(275, "LabelRedirectToOut"),
    framedCaption(277, "GroupBoxLinkedInsToPers"),

    // Inputs: common parameters.
    framedCaption(279, "GroupBox45"),
    caption(280, "Label162"),
    framedCaption(281, "GroupBox17"),
    caption(282, "Label82"),
    framedCaption(283, "GroupBox18"),
    caption(284, "Label96"),
    items(285, 2, "ComboBoxPortPwrSensAllOn"),

    // Inputs: one input.
    caption(288, "Label87"), caption(289, "Label12"), caption(290, "Label19"), caption(291, "Label26"),
    items(292, 5, "ComboBoxSensType"),
    framedCaption(297, "GroupBox2"),
    items(298, 6, "ComboBoxSensActLevel"),
    framedCaption(304, "GroupBox10"),
    caption(305, "Label152"), caption(306, "Label151"), caption(307, "Label93"), caption(308, "Label94"),
    caption(309, "Label95"), caption(310, "Label80"),
    items(311, 3, "ComboBoxSensorPwrSource"),
    caption(314, "CheckBox24HZone"),
    caption(315, "Label88"),
    framedCaption(316, "GroupBoxFiltr"),
    caption(317, "Label100"), caption(318, "Label103"), caption(319, "Label99"), caption(320, "Label89"),
    caption(321, "Label91"), caption(322, "Label76"),
    items(323, 4, "ComboBoxAlarmTry"),
    caption(327, "CheckBoxNotArmingAsActive"),
    framedCaption(328, "GroupBox14"),
    caption(329, "StaticText2"),
    caption(330, "Label35"),
    caption(331, "Label193"),
    items(332, 3, "ComboBoxReleToAlarm"),
    framedCaption(335, "GroupBoxInActActions"),
    framedCaption(336, "GroupBoxInPasActions"),

    // Outputs.
    caption(339, "CheckBoxReleInversion"),
    caption(340, "Label7"), caption(341, "Label92"), caption(342, "Label104"),
    caption(343, "CheckBoxRemoteControlEn"),
    caption(344, "Label90"),
    caption(354, "Memo2"),

    // System parameters.
    caption(356, "Button1"),
    caption(357, "Label108"), caption(358, "Label110"), caption(359, "Label109"),
    framedCaption(360, "GroupBox24"),
    caption(361, "Label106"), caption(362, "Label107"),
    items(363, 2, "ComboBoxCALDIR"),
    framedCaption(365, "GroupBox41"),
    items(366, 2, "ComboBoxBatteryType"),
    caption(368, "CheckBoxFWUpdateEnable"),
};

// Single run-time texts.
struct TextRow {
    int line;
    // A pointer to a member, so one table can set different fields of the InterfaceTexts being
    // changed.
    QString InterfaceTexts::*text;
};
// Each entry overwrites one single text with one line.
constexpr TextRow kTextRows[] = {
    {265, &InterfaceTexts::KeyCodePrefixText},   {266, &InterfaceTexts::KeyExistsText},
    {267, &InterfaceTexts::MemoryFullText},      {349, &InterfaceTexts::SignalShapeTitle},
    {350, &InterfaceTexts::ScenarioNumberTitle}, {351, &InterfaceTexts::CycleText},
    {352, &InterfaceTexts::HighText},            {353, &InterfaceTexts::LowText},
    {370, &InterfaceTexts::PortDialogCaption},   {371, &InterfaceTexts::PortOpenErrorText},
    {373, &InterfaceTexts::AboutTitle},          {374, &InterfaceTexts::AboutVersionsText},
};

// Run-time text lists: replaced whole, or only their first texts within their size.
struct TextListRow {
    int line;
    int count;
    QStringList InterfaceTexts::*list;
    // true: only existing positions are overwritten, up to count, so the list keeps its size and
    // any later defaults. false: the list becomes exactly the count lines from line on, or fewer
    // when the file is short.
    bool keepSize;
};
constexpr TextListRow kTextListRows[] = {
    {77, 3, &InterfaceTexts::ModeNames, true},
    {88, 7, &InterfaceTexts::OutputNames, false},
    {95, 17, &InterfaceTexts::ReactionNames, false},
    {247, 7, &InterfaceTexts::IndicationModeNames, true},
    {376, 12, &InterfaceTexts::GsmStateTexts, false},
    {389, 20, &InterfaceTexts::LinkStatusTexts, false},
};

void applyRow(Applier& a, const Row& row)
{
    // A tree row has no name; only its TreeNodes case runs, and that case ignores name.
    const QString name = QString::fromLatin1(row.name);
    switch (row.kind) {
    case Kind::Caption:
        a.setText(name, a.line(row.line));
        break;
    case Kind::FramedCaption:
        a.setText(name, framed(a.line(row.line)));
        break;
    case Kind::ListItems:
    case Kind::ListItemsFirst:
        // mid returns fewer than count lines when the file ends early, so fewer items are written.
        a.setItems(name, a.lines.mid(row.line, row.count), row.kind == Kind::ListItemsFirst);
        break;
    case Kind::ListReplaced:
        a.replaceItems(name, a.lines.mid(row.line, row.count));
        break;
    case Kind::GridHeader:
        // The grid may be missing; setHeaderCell then does nothing.
        setHeaderCell(a.grid(row.name), row.at, a.line(row.line));
        break;
    case Kind::TreeNodes:
        for (int k = row.at; k < row.at + row.count && k < static_cast<int>(a.nodes.size()); ++k)
            a.nodes[k]->setText(0, a.line(row.line + k - row.at));
        break;
    }
}

// Runs after all table rows. Rules such as outputNameCopies and reactionNameCopies copy the lists
// it fills.
void applyTextRows(Applier& a)
{
    for (const TextRow& row : kTextRows)
        a.texts.*row.text = a.line(row.line);
    for (const TextListRow& row : kTextListRows) {
        QStringList& list = a.texts.*row.list;
        // A replaced list may come out shorter than count. Readers in this file use value() or the
        // list's size, so a short list gives empty or fewer entries.
        if (!row.keepSize) {
            list = a.lines.mid(row.line, row.count);
            continue;
        }
        for (int i = 0; i < row.count && i < list.size(); ++i)
            list[i] = a.line(row.line + i);
    }
}

// --- What does not fit a row, in the order it is applied ---

// Controls the window shows only without a language file.
void hideUntranslatedControls(Applier& a)
{
    // These three names are hidden wherever they occur, on every page.
    for (const char* name : {"GroupBoxRsOutsStimulus", "Label112", "GroupBox16"})
        for (QWidget* w : a.root.findChildren<QWidget*>(QString::fromLatin1(name)))
            w->hide();
}

void windowTitle(Applier& a)
{
    a.root.setWindowTitle(a.line(1) + QStringLiteral(" ") + QStringLiteral("ZEL470"));
}

// Lines 158-173: input N names the input's check box on every page that lists the inputs.
void inputCaptions(Applier& a)
{
    for (int n = 1; n <= 16; ++n) {
        const QString t = a.line(157 + n);
        for (const QString& name : {QStringLiteral("CheckBoxMaskDInput%1"), QStringLiteral("CheckBoxMaskSInput%1"),
                                    QStringLiteral("CheckBoxInfoIn%1"), QStringLiteral("CheckBoxRestrArmMode%1"),
                                    QStringLiteral("CheckBoxInput%1LinkType")})
            a.setText(name.arg(n), t);
    }
}

// The scheduler grid: its first column head (indented), and lines 215-224 as the first
// ten actions of each task's list.
void scheduleGrid(Applier& a)
{
    // The head is set before the null check because setHeaderCell checks for a null grid itself.
    // The head is indented by one blank.
    QTableWidget* grid = a.grid("StringGrid3");
    setHeaderCell(grid, 0, QStringLiteral(" ") + a.line(202));
    if (!grid)
        return;
    for (int r = 1; r <= 8 && r < grid->rowCount(); ++r)
        if (auto* actions = cellCombo(grid, r, 12))
            for (int i = 0; i < 10; ++i)
                setItem(actions, i, a.line(215 + i));
}

// Both allowed words come from one line.
void allowedWords(Applier& a)
{
    // The list gets two identical entries.
    a.texts.AllowedWords = {a.line(338), a.line(338)};
}

void stimulusTitles(Applier& a)
{
    a.texts.StimulusTitles = {framed(a.line(346)), framed(a.line(347))};
}

// The link reports of every later port take the translated texts.
void linkStatusTexts(Applier& a)
{
    SetDefaultLinkStatusTexts(a.texts.LinkStatusTexts);
}

// The root caption gains the model and version; the device page title repeats it.
void rootCaption(Applier& a)
{
    if (a.nodes.empty())
        return;
    QTreeWidgetItem* root = a.nodes[0];
    root->setText(0, root->text(0) + QStringLiteral(" ") + QStringLiteral("ZEL470") + QStringLiteral("-")
                         + SupportedVersions().value(0));
    a.setText(QStringLiteral("Label30"), root->text(0));
}

// The output names reach the output lists and the output captions of several pages.
void outputNameCopies(Applier& a)
{
    // Each of the four lists takes the output names as its first items and keeps any further
    // items.
    for (const char* name : {"ComboBoxICToOUOutN", "ComboBoxHiBorderOut", "ComboBoxLoBorderOut", "ComboBoxTamperActOutN"})
        a.setItems(QString::fromLatin1(name), a.texts.OutputNames);
    // Each row is one page's labels for the seven outputs. Column i shows output name i, or an
    // empty text when the file gave fewer than seven names.
    const char* outputLabels[][7] = {
        {"Label29", "Label9", "Label53", "Label58", "Label59", "Label60", "Label61"},
        {"Label13", "Label11", "Label43", "Label44", "Label45", "Label46", "Label47"},
        {"Label154", "Label153", "Label155", "Label156", "Label158", "Label159", "Label160"},
        {"Label20", "Label18", "Label62", "Label63", "Label64", "Label65", "Label71"},
        {"Label175", "Label174", "Label176", "Label177", "Label178", "Label179", "Label180"},
        {"Label182", "Label181", "Label183", "Label184", "Label185", "Label186", "Label187"},
        {"Label168", "Label167", "Label169", "Label170", "Label171", "Label172", "Label173"},
        {"Label102", "Label101", "Label24", "Label27", "Label31", "Label33", "Label34"},
        {"Label98", "Label97", "Label36", "Label37", "Label38", "Label39", "Label40"},
    };
    for (const auto& group : outputLabels)
        for (int i = 0; i < 7; ++i)
            a.setText(QString::fromLatin1(group[i]), a.texts.OutputNames.value(i));
}

// The reaction names reach every reaction list; the command type list takes line 345
// and the reactions from the fourth on.
void reactionNameCopies(Applier& a)
{
    // Four single lists plus nine prefixes times seven relays make 67 list names.
    QStringList reactionLists{"ComboBoxICToOUScnN", "ComboBoxHiBorderScn", "ComboBoxLoBorderScn", "ComboBoxTamperActScnN"};
    for (const char* prefix : {"ComboBoxCDtoRele", "ComboBoxArmToRele", "ComboBoxRAtoRele", "ComboBoxDisarmToRele",
                               "ComboBoxPCDtoRele", "ComboBoxPArmToRele", "ComboBoxPDisarmToRele", "ComboBoxActRele",
                               "ComboBoxPassRele"})
        for (int i = 1; i <= 7; ++i)
            reactionLists << QString::fromLatin1(prefix) + QString::number(i);
    for (const QString& name : reactionLists)
        a.setItems(name, a.texts.ReactionNames);
    // The scheduler's reaction lists sit in column 13 of rows 1-8. They are written item by item,
    // because the lists may live inside holder widgets.
    if (QTableWidget* grid = a.grid("StringGrid3")) {
        for (int r = 1; r <= 8 && r < grid->rowCount(); ++r)
            if (auto* reactions = cellCombo(grid, r, 13))
                for (int i = 0; i < a.texts.ReactionNames.size(); ++i)
                    setItem(reactions, i, a.texts.ReactionNames[i]);
    }
    a.replaceItems(QStringLiteral("ComboBoxCommType"), QStringList{a.line(345)} + a.texts.ReactionNames.mid(3, 14));
}

void toolBarWithoutTips(Applier& a)
{
    // One filter, owned by the window, serves all the buttons. findChild takes only the first
    // button of each name.
    auto* noTips = new NoToolTips(&a.root);
    for (const char* name : {"SpeedButton7", "SpeedButton2", "SpeedButton3", "SpeedButton6", "SpeedButton8",
                             "SpeedButton1", "SpeedButton4", "SpeedButton9"})
        if (auto* b = a.root.findChild<QToolButton*>(QString::fromLatin1(name)))
            b->installEventFilter(noTips);
}

// The information message check boxes take the captions of the relay labels.
void infoRelayCaptions(Applier& a)
{
    // Label121-Label127 give their captions to CheckBoxInfoR1-R7, using whatever caption each
    // label shows at this point.
    for (int i = 1; i <= 7; ++i)
        if (auto* source = a.root.findChild<QLabel*>(QStringLiteral("Label%1").arg(120 + i)))
            a.setText(QStringLiteral("CheckBoxInfoR%1").arg(i), source->text());
}

void timeZones(Applier& a)
{
    QStringList zones;
    // h runs from -12 to 13, giving 26 entries. For example, -5 gives "(GMT-5:00)" because the
    // minus sign comes from the number, while 0 gives "(GMT+0:00)".
    for (int h = -12; h <= 13; ++h)
        zones << (h < 0 ? QStringLiteral("(GMT%1:00)").arg(h) : QStringLiteral("(GMT+%1:00)").arg(h));
    a.replaceItems(QStringLiteral("ComboBoxTimeZone"), zones);
}

// Editable name boxes keep the typed text; only the suggestions go.
void nameSuggestionsCleared(Applier& a)
{
    // Only editable boxes get their text back; a non-editable box ends up empty.
    for (const char* name : {"ComboBoxSensName", "ComboBoxSensActSt", "ComboBoxSensPassSt", "ComboBoxReleName",
                             "ComboBoxReleNameAct", "ComboBoxReleNameDeact"})
        for (QComboBox* box : a.root.findChildren<QComboBox*>(QString::fromLatin1(name))) {
            const QSignalBlocker block(box);
            const QString text = box->currentText();
            box->clear();
            if (box->isEditable())
                box->setEditText(text);
        }
}

// Fixed grid heads: the scheduler's second column goes blank, the key grids number
// their rows and the touch-key grid repeats the key grid's heads.
void fixedGridHeaders(Applier& a)
{
    setHeaderCell(a.grid("StringGrid3"), 1, QString());
    QTableWidget* keys = a.grid("StringGrid1");
    setHeaderCell(keys, 0, QStringLiteral("#"));
    if (QTableWidget* perim = a.grid("StringGridPerimTouch")) {
        setHeaderCell(perim, 0, QStringLiteral("#"));
        setHeaderCell(perim, 1, headerCell(keys, 1));
        setHeaderCell(perim, 2, headerCell(keys, 2));
    }
}

using Rule = void (*)(Applier&);
// Applied in this order. linkStatusTexts, outputNameCopies and reactionNameCopies rely on
// applyTextRows having run; rootCaption and fixedGridHeaders rely on the table rows.
constexpr Rule kRules[] = {
    hideUntranslatedControls, windowTitle,        inputCaptions,      scheduleGrid,      allowedWords,
    stimulusTitles,           linkStatusTexts,    rootCaption,        outputNameCopies,  reactionNameCopies,
    toolBarWithoutTips,       infoRelayCaptions,  timeZones,          nameSuggestionsCleared, fixedGridHeaders,
};

} // namespace

// Table rows come first, then the single texts and lists, then the rules. Changing this order
// breaks the rules that read what earlier steps wrote.
void ApplyLanguageLines(QWidget& window, QTreeWidget& tree, InterfaceTexts& texts, const QStringList& lines)
{
    Applier a(window, tree, texts, lines);
    for (const Row& row : kRows)
        applyRow(a, row);
    applyTextRows(a);
    for (Rule rule : kRules)
        rule(a);
}

} // namespace zel
