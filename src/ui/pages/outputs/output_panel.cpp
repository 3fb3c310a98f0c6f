/*
 * Builds the text list of every configured event that acts on one output, draws the output
 * terminal wiring picture, and binds the relay or output record controls to the device image.
 * outputEventLines scans the scheduler rows, the power page's tamper and temperature bytes, the
 * arm-input reactions and the per-input activation and deactivation reactions. It formats each hit
 * as a tab-separated line, with texts taken from OutputEventNames. OutputTerminalsPicture paints
 * boards and terminals from fixed tables, then draws the texts returned by captions() over them.
 * OutputPanel maps its page to output index k and record k+1, and rebuilds the event list on every
 * unpack before loading the record's controls.
 */
#include "ui/pages/outputs/output_panel.h"

#include "image/field_catalogue.h"
#include "ui/interface_texts.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace zel {

namespace {

// Outputs are indexed 0..6, so unpack and pack ignore any page outside kFirstPage..kFirstPage+6.
constexpr int kOutputCount = 7;
// Scheduler rows 1..8 are scanned for events that switch an output.
constexpr int kSchedulerRows = 8;
// Inputs 1..14 each have an activation and a deactivation reaction, and one node caption each.
constexpr int kEventInputs = 14;
const QChar kTab = QLatin1Char('\t');

// An out-of-range index gives an empty string rather than failing. A reaction byte beyond the end
// of its item list therefore yields a line with an empty reaction text.
QString itemOf(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

// Appends n in decimal, e.g. ("ComboBoxActRele", 3) gives "ComboBoxActRele3".
QString numbered(const char* base, int n)
{
    return QString::fromLatin1(base) + QString::number(n);
}

// Looks up the catalogue field named base+n, which is how the per-output fields for output k+1 are
// reached.
const FieldDef& numberedField(const char* base, int n)
{
    return kit::field(numbered(base, n).toLatin1().constData());
}

} // namespace

// Node captions go through the translator. Reaction item lists are copied from the field
// catalogue, and the arm-input and input reactions use relay 1's fields, so every output quotes
// the same item texts.
OutputEventNames OutputEventNames::defaults()
{
    OutputEventNames n;
    n.schedulerNode = QCoreApplication::translate("OutputPanel", "Часы, планировщик задач");
    n.powerNode = QCoreApplication::translate("OutputPanel", "[Питание, температура...]");
    n.armInNode = QCoreApplication::translate("OutputPanel", "Вход [Arm In]");
    // Captions are numbered from 1, but outputEventLines reads them at index input-1.
    for (int i = 1; i <= kEventInputs; ++i)
        n.inputNodes << QCoreApplication::translate("OutputPanel", "Вход %1").arg(i);
    n.schedulerReactions = kit::field("SchedulerReaction").items;
    n.tamperReactions = kit::field("ComboBoxTamperActScnN").items;
    n.highTemperatureReactions = kit::field("ComboBoxHiBorderScn").items;
    n.lowTemperatureReactions = kit::field("ComboBoxLoBorderScn").items;
    n.countdownReactions = kit::field("ComboBoxCDtoRele1").items;
    n.armReactions = kit::field("ComboBoxArmToRele1").items;
    n.disarmReactions = kit::field("ComboBoxDisarmToRele1").items;
    n.protectedReactions = kit::field("ComboBoxRAtoRele1").items;
    n.activeReactions = kit::field("ComboBoxActRele1").items;
    n.passiveReactions = kit::field("ComboBoxPassRele1").items;
    return n;
}

// Lines come out in this order: scheduler rows, then tamper, high and low temperature, then the
// four arm-input reactions, then inputs 1..14 with activation before deactivation. Per-output
// fields are named with k+1.
QStringList outputEventLines(const DeviceImage& image, int k, const OutputEventNames& names)
{
    QStringList lines;

    // Scheduler rows that are enabled, run on some weekday and drive this output.
    const FieldDef& enabled = kit::field("SchedulerRowEnabled");
    const FieldDef& monday = kit::field("SchedulerMonday");
    const FieldDef& type = kit::field("SchedulerActionType");
    const FieldDef& param = kit::field("SchedulerActionParam");
    const FieldDef& reaction = kit::field("SchedulerReaction");
    const FieldDef& hour = kit::field("SchedulerHour");
    const FieldDef& minute = kit::field("SchedulerMinute");
    for (int r = 1; r <= kSchedulerRows; ++r) {
        // A row is skipped unless bit 0 of its enable byte is set.
        if (!image.bit(enabled.recordOffset(r), 0))
            continue;
        // Bits 0-6 of the weekday byte are checked; if all are zero, the row runs on no day.
        if (image.bits(monday.recordOffset(r), 0, 7) == 0)
            continue;
        // Only action type 3 selects an output, so rows with any other type are skipped.
        if (image.bits(type.recordOffset(r), type.bitLow, type.bitCount) != 3)
            continue;
        // The low four bits of the parameter byte hold the output index compared with k. For
        // example, byte 0x12 gives 2 and matches k = 2.
        if (static_cast<int>(image.bits(param.recordOffset(r), 0, 4)) != k)
            continue;
        // Reaction 0 means no action. Other values index the scheduler reaction items directly, so
        // item 0 is never quoted.
        const int react = image.byte(reaction.recordOffset(r));
        if (react == 0)
            continue;
        // Hour and minute are printed without zero padding, so 7 h 5 min shows as "7:5".
        lines << QLatin1Char('[') + names.schedulerNode + QLatin1Char(']') + kTab + kTab
                     + itemOf(names.schedulerReactions, react) + kTab + QCoreApplication::translate("OutputPanel", "В ")
                     + QString::number(image.bits(hour.recordOffset(r), hour.bitLow, hour.bitCount))
                     + QLatin1Char(':')
                     + QString::number(image.bits(minute.recordOffset(r), minute.bitLow, minute.bitCount))
                     + QCoreApplication::translate("OutputPanel", " в указанные дни недели, строка № ") + QString::number(r);
    }

    // Power page: tamper, high and low temperature. One byte each: bits 0-2 the
    // output, bits 3-7 the reaction.
    auto powerLine = [&](const char* outField, const QStringList& items, const QString& text) {
        // The low three bits hold the output and the rest hold the reaction. For example, 0x1A
        // gives output 2 and reaction 0x1A >> 3 = 3, so the byte is listed for k = 2. Any byte of
        // 7 or less has reaction 0, which the b > 7 test rejects.
        const int b = image.byte(kit::field(outField).offset);
        if ((b & 7) == k && b > 7)
            lines << names.powerNode + kTab + kTab + itemOf(items, b >> 3) + kTab + text;
    };
    powerLine("ComboBoxTamperActOutN", names.tamperReactions, QCoreApplication::translate("OutputPanel", "При вскрытии корпуса"));
    // Borders are read as signed bytes, so 0xF6 prints as -10.
    powerLine("ComboBoxHiBorderOut", names.highTemperatureReactions,
              QCoreApplication::translate("OutputPanel", "При превышении температуры выше ") +
                  QString::number(image.s8(kit::field("ComboBoxHiBorderLevel").offset)) + QLatin1Char('C'));
    powerLine("ComboBoxLoBorderOut", names.lowTemperatureReactions,
              QCoreApplication::translate("OutputPanel", "При падении температуры ниже ") +
                  QString::number(image.s8(kit::field("ComboBoxLoBorderLevel").offset)) + QLatin1Char('C'));

    // Arm In reactions for this output.
    auto armInLine = [&](const char* base, const QStringList& items, const QString& text) {
        // Each output has its own one-byte field per arm event, numbered 1..7 by k+1. A non-zero
        // byte indexes the reaction items.
        const int react = image.byte(numberedField(base, k + 1).offset);
        if (react != 0)
            lines << names.armInNode + kTab + kTab + kTab + itemOf(items, react) + kTab + text;
    };
    armInLine("ComboBoxCDtoRele", names.countdownReactions, QCoreApplication::translate("OutputPanel", "При начале обратного отсчета"));
    armInLine("ComboBoxArmToRele", names.armReactions, QCoreApplication::translate("OutputPanel", "При переходе в режим ОХРАНА"));
    armInLine("ComboBoxDisarmToRele", names.disarmReactions, QCoreApplication::translate("OutputPanel", "При переходе в режим НАБЛЮДЕНИЕ"));
    armInLine("ComboBoxRAtoRele", names.protectedReactions, QCoreApplication::translate("OutputPanel", "При переходе в режим ЗАЩИТА"));

    // Inputs 1..14: activation, then deactivation.
    const FieldDef& active = numberedField("ComboBoxActRele", k + 1);
    const FieldDef& passive = numberedField("ComboBoxPassRele", k + 1);
    const QString tabs4 = QString(4, kTab);
    for (int i = 1; i <= kEventInputs; ++i) {
        // inputNodes is zero-based while inputs are numbered from 1.
        const QString node = QLatin1Char('[') + itemOf(names.inputNodes, i - 1) + QLatin1Char(']');
        const int act = image.byte(active.recordOffset(i));
        if (act != 0)
            lines << node + tabs4 + itemOf(names.activeReactions, act) + kTab
                         + QCoreApplication::translate("OutputPanel", "При активизации входа ") + QString::number(i);
        const int pas = image.byte(passive.recordOffset(i));
        if (pas != 0)
            lines << node + tabs4 + itemOf(names.passiveReactions, pas) + kTab
                         + QCoreApplication::translate("OutputPanel", "При деактивизации входа ") + QString::number(i);
    }
    return lines;
}

// --- Page 32 ---

OutputTerminalsPicture::OutputTerminalsPicture(QWidget* parent) : QWidget(parent) {}

namespace {

// The controller's output terminal block and the expansion board, with what each
// terminal switches.
struct Board {
    QRect rect;
    const char* caption;
};
// Board rects are in widget pixels. The main board ends at y 180 and the expansion board starts at
// y 210; paintEvent bridges that 30 px gap with two grey lines.
const Board kBoards[] = {{QRect(10, 10, 660, 170), "ZEL470"}, {QRect(10, 210, 660, 150), "Плата расширения"}};

// x and y give the top-left of the first terminal. Each label gets one terminal, placed left to
// right. caption is an untranslated key that captions() translates when it runs.
struct TerminalGroup {
    int x, y;
    QStringList labels;
    const char* caption;
};
// The table is built on the first call. QT_TRANSLATE_NOOP only marks the captions for the
// translation tools; the actual translation happens at display time.
const std::vector<TerminalGroup>& terminalGroups()
{
    static const std::vector<TerminalGroup> groups{
        {40, 80, {"NO", "COM", "NC"}, QT_TRANSLATE_NOOP("OutputPanel", "Реле 1")},
        {160, 80, {"NO", "COM", "NC"}, QT_TRANSLATE_NOOP("OutputPanel", "Реле 2")},
        {290, 80, {"O1", "O2", "GND"}, QT_TRANSLATE_NOOP("OutputPanel", "Выходы 1, 2")},
        {420, 80, {"+12V", "GND"}, QT_TRANSLATE_NOOP("OutputPanel", "Питание")},
        {40, 280, {"O3", "O4", "O5", "GND"}, QT_TRANSLATE_NOOP("OutputPanel", "Выходы 3, 4, 5")},
        {200, 280, {"+12V"}, QT_TRANSLATE_NOOP("OutputPanel", "Нагрузка")},
    };
    return groups;
}

// Terminals are 28 px squares placed every 30 px, leaving a 2 px gap between them.
constexpr int kTerminalPitch = 30;
constexpr int kTerminalSize = 28;

// For example, in the group at x 160, terminal 2 starts at x 220 and is 28 px wide.
QRect terminalRect(const TerminalGroup& g, int i)
{
    return QRect(g.x + i * kTerminalPitch, g.y, kTerminalSize, kTerminalSize);
}

// A rect of the given height centred on `centreX`, at least `minWidth` wide and wide
// enough for the text.
QRect centredTextRect(const QFontMetrics& fm, const QString& text, int centreX, int top, int minWidth, int height)
{
    // The four extra pixels give the text a margin. For example, text 60 px wide with minWidth 36
    // gets a 64 px rect starting at centreX-32.
    const int width = std::max(minWidth, fm.horizontalAdvance(text) + 4);
    return QRect(centreX - width / 2, top, width, height);
}

} // namespace

// Board captions come first, then each group's caption followed by its terminal labels, then the
// footnote. paintEvent draws them in this order after all the shapes.
std::vector<OutputTerminalsPicture::Caption> OutputTerminalsPicture::captions() const
{
    const QFontMetrics fm(font());
    std::vector<Caption> out;
    for (const Board& b : kBoards)
        out.push_back({b.rect.adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, QCoreApplication::translate("OutputPanel", b.caption),
                       Qt::white});
    for (const TerminalGroup& g : terminalGroups()) {
        // The group caption is at least as wide as the terminal row and sits 20 px above it. For
        // example, three labels give a 90 px block centred at x+45.
        const int blockWidth = static_cast<int>(g.labels.size()) * kTerminalPitch;
        const QString caption = QCoreApplication::translate("OutputPanel", g.caption);
        out.push_back({centredTextRect(fm, caption, g.x + blockWidth / 2, g.y - 20, blockWidth, 16), Qt::AlignCenter,
                       caption, Qt::black});
        for (int i = 0; i < g.labels.size(); ++i) {
            const QRect t = terminalRect(g, i);
            // Each label sits 4 px below its terminal and is centred one pixel right of the
            // terminal's centre.
            out.push_back({centredTextRect(fm, g.labels.at(i), t.center().x() + 1, t.bottom() + 4, 36, 16),
                           Qt::AlignCenter, g.labels.at(i), Qt::black});
        }
    }
    // The footnote sits below the expansion board, which ends at y 360, and wraps within the 660
    // px width.
    out.push_back({QRect(10, 372, 660, 36), Qt::AlignLeft | Qt::TextWordWrap,
                   QCoreApplication::translate("OutputPanel", "Выходы 1 - 5: открытый коллектор, нагрузка включается между выходом и +12V."),
                   Qt::black});
    return out;
}

// Fills the background, then draws the boards, then each terminal as a square holding a white
// circle with a diagonal stroke, then the board link. Texts are drawn last so they lie on top.
void OutputTerminalsPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rect(), palette().window());
    const QColor board(0, 110, 60);
    const QColor terminal(40, 110, 200);
    // Uses the same font that captions() measured with, so each text fits its rect.
    p.setFont(font());

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(board);
    for (const Board& b : kBoards)
        p.drawRoundedRect(b.rect, 6, 6);
    for (const TerminalGroup& g : terminalGroups()) {
        for (int i = 0; i < g.labels.size(); ++i) {
            const QRect t = terminalRect(g, i);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(terminal);
            p.drawRect(t);
            p.setBrush(Qt::white);
            p.drawEllipse(t.center(), 8, 8);
            p.drawLine(t.center().x() - 5, t.center().y() + 5, t.center().x() + 5, t.center().y() - 5);
        }
    }
    // Connection between the main board and the expansion board.
    p.setPen(QPen(Qt::darkGray, 3));
    p.drawLine(600, 180, 600, 210);
    p.drawLine(620, 180, 620, 210);

    // Captions are recomputed on every paint, so a change of font or language shows on the next
    // repaint.
    for (const Caption& c : captions()) {
        p.setPen(c.colour);
        p.drawText(c.rect, c.flags, c.text);
    }
}

// The picture starts hidden and is shown only by prepare.
OutputsPicturePanel::OutputsPicturePanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel8"), QStringLiteral("Label1"), parent)
{
    ImageZEL470OutsTP207 = new OutputTerminalsPicture(this);
    ImageZEL470OutsTP207->setObjectName(QStringLiteral("ImageZEL470OutsTP207"));
    ImageZEL470OutsTP207->setGeometry(8, 36, 690, 420);
    ImageZEL470OutsTP207->setVisible(false);
}

// Any page makes the picture visible; nothing here hides it again.
void OutputsPicturePanel::prepare(int page)
{
    Q_UNUSED(page);
    ImageZEL470OutsTP207->setVisible(true);
}

// --- Pages 33 to 39 ---

OutputPanel::OutputPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel9"), QStringLiteral("Label6"), parent), names_(OutputEventNames::defaults())
{
    CheckBoxReleEn =
        kit::check(this, QStringLiteral("CheckBoxReleEn"), QCoreApplication::translate("OutputPanel", "Разрешено"), QRect(16, 36, 160, 17));
    CheckBoxReleInversion = kit::check(this, QStringLiteral("CheckBoxReleInversion"), QCoreApplication::translate("OutputPanel", "Инверсия выхода"),
                                       QRect(200, 36, 200, 17));
    kit::label(this, QStringLiteral("Label7"), QCoreApplication::translate("OutputPanel", "Название"), QRect(16, 64, 210, 16));
    kit::label(this, QStringLiteral("Label92"), QCoreApplication::translate("OutputPanel", "Название активного состояния"),
               QRect(240, 64, 210, 16));
    kit::label(this, QStringLiteral("Label104"), QCoreApplication::translate("OutputPanel", "Название неактивного состояния"),
               QRect(464, 64, 230, 16));
    // All three name lists read and write the same record, k+1.
    ComboBoxReleName = kit::catalogueNameList(this, "ComboBoxReleName", QRect(16, 82, 200, 21), kit::kRows20);
    ComboBoxReleNameAct = kit::catalogueNameList(this, "ComboBoxReleNameAct", QRect(240, 82, 200, 21), kit::kRows20);
    ComboBoxReleNameDeact =
        kit::catalogueNameList(this, "ComboBoxReleNameDeact", QRect(464, 82, 200, 21), kit::kRows20);
    CheckBoxRemoteControlEn =
        kit::check(this, QStringLiteral("CheckBoxRemoteControlEn"),
                   QCoreApplication::translate("OutputPanel", "Разрешено управлять дистанционно (DTMF, SMS, DATA)"), QRect(16, 116, 480, 17));
    kit::label(this, QStringLiteral("Label90"),
               QCoreApplication::translate("OutputPanel", "Тип коммутации для дистанционного управления (DTMF, SMS, DATA)"),
               QRect(16, 144, 480, 16));
    ComboBoxCommType = kit::catalogueList(this, "ComboBoxCommType", QRect(16, 162, 200, 21), kit::kRows20);
    // The title starts empty; unpackControls sets it when interface texts are available.
    GroupBoxRsOutsStimulus =
        kit::group(this, QStringLiteral("GroupBoxRsOutsStimulus"), QString(), QRect(8, 196, 692, 286));
    MemoRsOutsStimulus =
        kit::memo(GroupBoxRsOutsStimulus, QStringLiteral("MemoRsOutsStimulus"), QRect(8, 20, 676, 258));
    // Without wrapping, each tab-separated event stays on one line.
    MemoRsOutsStimulus->setLineWrapMode(QPlainTextEdit::NoWrap);
}

// Page kFirstPage+k maps to output k and record k+1. For example, page 35 is output 2, record 3.
void OutputPanel::unpackControls(const DeviceImage& image, int page)
{
    const int k = page - kFirstPage;
    if (k < 0 || k >= kOutputCount)
        return;
    // Outputs 0 and 1 take the first wording for the enable box and the group title, and the
    // others take the second. Without texts_, the captions set in the constructor stay.
    const int word = k < 2 ? 0 : 1;
    if (texts_) {
        CheckBoxReleEn->setText(texts_->AllowedWords.value(word));
        GroupBoxRsOutsStimulus->setTitle(texts_->StimulusTitles.value(word));
    }
    MemoRsOutsStimulus->clear();
    // The event list is derived from the whole image, so it is rebuilt on every unpack, not just
    // when the record changes.
    MemoRsOutsStimulus->setPlainText(outputEventLines(image, k, names_).join(QLatin1Char('\n')));

    const int record = k + 1;
    kit::unpackFlag(image, CheckBoxReleEn, record);
    // The terminator byte of each name counts as NUL whatever it holds; packing writes it.
    for (QComboBox* name : {ComboBoxReleName, ComboBoxReleNameAct, ComboBoxReleNameDeact})
        kit::unpackName(image, name, record);
    kit::unpackFlag(image, CheckBoxReleInversion, record);
    kit::unpackList(image, ComboBoxCommType, record);
    kit::unpackFlag(image, CheckBoxRemoteControlEn, record);
}

// Writes back the same record fields that unpack reads, in the same order. The event list is not
// written, and out-of-range pages write nothing.
void OutputPanel::packControls(DeviceImage& image, int page)
{
    const int k = page - kFirstPage;
    if (k < 0 || k >= kOutputCount)
        return;
    const int record = k + 1;
    kit::packFlag(image, CheckBoxReleEn, record);
    for (const QComboBox* name : {ComboBoxReleName, ComboBoxReleNameAct, ComboBoxReleNameDeact})
        kit::packName(image, name, record);
    kit::packFlag(image, CheckBoxReleInversion, record);
    kit::packList(image, ComboBoxCommType, record);
    kit::packFlag(image, CheckBoxRemoteControlEn, record);
}

} // namespace zel
