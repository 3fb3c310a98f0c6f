// How the fields of pages 14, 32 to 49 are shown and stored: captions, generated list
// items and the rules of their controls.

#include "image/field_meaning.h"
#include "image/output_page_texts.h"

#include <algorithm>
#include <array>
#include <string>

namespace zel {

namespace {

using meaning::listOf;
using meaning::parseWholeNumber;
using meaning::storedNumber;
using meaning::storeNumber;

constexpr int kOutputCount = 7;
constexpr int kProfileCount = 8;
constexpr int kProfileInputsOnPage = 14;
constexpr int kScenarioSegments = 16;

const QString kInfoGroup = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Состав информационного сообщения "));
const QString kSchedulerGroup = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Планировщик задач "));
const QString kActionColumn = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "                Действие"));
const QString kParamColumn = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "  Доп. параметр"));
const QString kBordersGroup = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Границы тревожной зоны "));

QString twoDigits(long long v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString listRefusal(const QStringList& items)
{
    return QStringLiteral("допустимые значения: ") + listOf(items)
           + QStringLiteral(" или пустое значение (ничего не выбрано)");
}

FieldPresentation captioned(const char* name, const QString& caption)
{
    FieldPresentation p;
    p.name = name;
    p.caption = caption;
    return p;
}

// A drop-down list whose item index is the stored value + shift. A list left without
// a selection packs `none`, and shows nothing: that value is the empty text.
FieldPresentation listField(const char* name, const QString& caption, int shift, long long none)
{
    FieldPresentation p = captioned(name, caption);
    p.format = [shift, none](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long v = storedNumber(image, f, record);
        const long long index = v + shift;
        if (index >= 0 && index < f.items.size())
            return f.items.at(static_cast<int>(index));
        if (v == none)
            return QString();
        return std::nullopt;
    };
    p.store = [shift, none](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        if (text.isEmpty()) {
            storeNumber(image, f, record, none);
            return {};
        }
        const int index = f.items.indexOf(text);
        if (index < 0)
            return listRefusal(f.items);
        storeNumber(image, f, record, index - shift);
        return {};
    };
    return p;
}

// A check box that packs its whole byte as 0 or 1.
FieldPresentation wholeByteCheck(const char* name, const QString& caption)
{
    FieldPresentation p = captioned(name, caption);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long v = storedNumber(image, f, record);
        if (v > 1)
            return std::nullopt;
        return QString::number(v);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const QString t = text.trimmed();
        if (t != QLatin1String("0") && t != QLatin1String("1"))
            return QStringLiteral("допустимые значения: 0 (не отмечен), 1 (отмечен)");
        storeNumber(image, f, record, t == QLatin1String("1") ? 1 : 0);
        return {};
    };
    return p;
}

// Hours and minutes of the scheduler's time cell: two digits each, any value the bits hold.
FieldPresentation timePart(const char* name)
{
    FieldPresentation p = captioned(name, QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Время")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        return twoDigits(storedNumber(image, f, record));
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        QString reason;
        const auto v = parseWholeNumber(text, 0, (1LL << f.bitCount) - 1, &reason);
        if (!v)
            return reason;
        storeNumber(image, f, record, *v);
        return {};
    };
    return p;
}

// --- Scheduler action: column 12 (type and the output or profile number) and column 13 ---

constexpr int kOutputActionFirst = 3;
constexpr int kOutputActionLast = 9;
constexpr int kProfileActionFirst = 10;
constexpr int kReactionItems = 17;

struct SchedulerAction {
    int type = 0;     // bits 2-7 of byte 12
    int param = 0;    // byte 13
    int reaction = 0; // byte 14
};

const FieldDef& actionTypeField()
{
    static const FieldDef& f = requireField("SchedulerActionType");
    return f;
}
const FieldDef& actionParamField()
{
    static const FieldDef& f = requireField("SchedulerActionParam");
    return f;
}
const FieldDef& reactionField()
{
    static const FieldDef& f = requireField("SchedulerReaction");
    return f;
}

SchedulerAction schedulerAction(const DeviceImage& image, int row)
{
    SchedulerAction a;
    a.type = static_cast<int>(storedNumber(image, actionTypeField(), row));
    a.param = image.byte(actionParamField().recordOffset(row));
    a.reaction = image.byte(reactionField().recordOffset(row));
    return a;
}

bool knownOutputAction(const SchedulerAction& a)
{
    return a.type == 3 && (a.param & 0x0F) < kOutputCount;
}

bool knownProfileAction(const SchedulerAction& a)
{
    return a.type == 4 && a.param < kProfileCount;
}

bool isOutputItem(int item)
{
    return item >= kOutputActionFirst && item <= kOutputActionLast;
}

// The column 12 item the page selects; -1 when it shows "Нет действия" for an action
// it does not know (and packs the row as no action).
int shownAction(const SchedulerAction& a)
{
    if (a.type <= 2)
        return a.type;
    if (knownOutputAction(a))
        return (a.param & 0x0F) + kOutputActionFirst;
    if (knownProfileAction(a))
        return a.param + kProfileActionFirst;
    return -1;
}

// The column 13 item the page selects (-1: none).
int shownParamItem(const SchedulerAction& a)
{
    if (a.type <= 2)
        return a.param < kReactionItems ? a.param : -1;
    if (knownOutputAction(a))
        return a.reaction < kReactionItems ? a.reaction : -1;
    if (knownProfileAction(a))
        return a.param;
    return 0;
}

FieldPresentation schedulerActionType()
{
    FieldPresentation p = captioned("SchedulerActionType", kActionColumn);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const int item = shownAction(schedulerAction(image, record));
        if (item < 0)
            return std::nullopt;
        return f.items.at(item);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const int item = f.items.indexOf(text);
        if (item < 0)
            return QStringLiteral("допустимые значения: ") + listOf(f.items);
        const SchedulerAction a = schedulerAction(image, record);
        if (item == shownAction(a))
            return {};
        // Choosing another action: column 13 keeps its item for an output action and
        // goes back to its first item otherwise; packing writes the row's action bytes.
        const int column13 = isOutputItem(item) ? shownParamItem(a) : 0;
        const std::uint8_t column13Value = static_cast<std::uint8_t>(column13 < 0 ? 0xFF : column13);
        const int paramOffset = actionParamField().recordOffset(record);
        if (item <= 2) {
            storeNumber(image, f, record, item);
            image.setByte(paramOffset, column13Value);
        } else if (isOutputItem(item)) {
            storeNumber(image, f, record, 3);
            image.setBits(paramOffset, 0, 4, static_cast<std::uint32_t>(item - kOutputActionFirst));
            image.setByte(reactionField().recordOffset(record), column13Value);
        } else {
            storeNumber(image, f, record, 4);
            image.setByte(paramOffset, static_cast<std::uint8_t>(item - kProfileActionFirst));
        }
        return {};
    };
    return p;
}

// Byte 13 is shown by no control of its own: the output or profile number is part of
// the column 12 item, and for the other actions it is the hidden column 13 item. It
// reads as a number wherever the page keeps it.
bool actionParamKept(const SchedulerAction& a, int param)
{
    if (a.type <= 2)
        return param < kReactionItems || param == 0xFF;
    if (a.type == 3)
        return (param & 0x0F) < kOutputCount;
    if (a.type == 4)
        return param < kProfileCount;
    return param == 0;
}

FieldPresentation schedulerActionParam()
{
    FieldPresentation p = captioned("SchedulerActionParam", kActionColumn);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const SchedulerAction a = schedulerAction(image, record);
        if (!actionParamKept(a, a.param))
            return std::nullopt;
        return QString::number(storedNumber(image, f, record));
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        QString reason;
        const auto v = parseWholeNumber(text, 0, 255, &reason);
        if (!v)
            return reason;
        const SchedulerAction a = schedulerAction(image, record);
        if (!actionParamKept(a, static_cast<int>(*v))) {
            if (a.type <= 2)
                return QStringLiteral("при этом действии допустимы числа от 0 до 16 и 255");
            if (a.type == 3)
                return QStringLiteral("при управлении выходом допустимо число от 0 до 255, младшие 4 бита "
                                      "которого — номер выхода от 0 до 6");
            if (a.type == 4)
                return QStringLiteral("при применении профиля допустим номер профиля от 0 до 7");
            return QStringLiteral("при неизвестном действии допустимо только 0");
        }
        storeNumber(image, f, record, *v);
        return {};
    };
    return p;
}

// Byte 14: column 13 for output actions; for the other actions no control shows it
// and the page keeps it, so a value without a list item reads as its number there.
FieldPresentation schedulerReaction()
{
    FieldPresentation p = captioned("SchedulerReaction", kParamColumn);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const SchedulerAction a = schedulerAction(image, record);
        const int v = a.reaction;
        if (v < f.items.size())
            return f.items.at(v);
        if (v == 0xFF)
            return QString();
        if (knownOutputAction(a))
            return std::nullopt;
        return QString::number(v);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        int v = f.items.indexOf(text);
        if (text.isEmpty()) {
            v = 0xFF;
        } else if (v < 0) {
            const SchedulerAction a = schedulerAction(image, record);
            const auto n = knownOutputAction(a) ? std::nullopt : parseWholeNumber(text, 0, 255, nullptr);
            if (!n)
                return listRefusal(f.items);
            v = static_cast<int>(*n);
        }
        storeNumber(image, f, record, v);
        return {};
    };
    return p;
}

// --- Control scenarios: one grid row per scenario ---

constexpr std::uint16_t kLevelBit = 0x8000;
constexpr std::uint16_t kDurationMask = 0x7FFF;

const FieldDef& repeatCountField()
{
    static const FieldDef& f = requireField("StringGrid2RepeatCount");
    return f;
}

// The words of one scenario as the grid reads them.
struct Scenario {
    std::array<std::uint16_t, kScenarioSegments + 1> w{};
    int segments = 0;   // leading words with a duration; the next one ends the list
    bool high = false;  // start level (low when there is no segment)
    bool cyclic = false;

    // Level of segment i (1-based): the levels alternate from the start level.
    bool level(int i) const { return high != ((i - 1) % 2 == 1); }
    // Level bit of the word that ends the list at i: a cyclic scenario repeats the
    // last segment's level there.
    std::uint16_t endBit(int i) const { return (level(i) != cyclic) ? kLevelBit : 0; }
};

int scenarioOffset(int record)
{
    return repeatCountField().recordOffset(record);
}

Scenario readScenario(const DeviceImage& image, int record)
{
    Scenario s;
    const int base = scenarioOffset(record);
    for (int i = 0; i <= kScenarioSegments; ++i)
        s.w[i] = image.u16(base + 2 * i);
    while (s.segments < kScenarioSegments && (s.w[s.segments + 1] & kDurationMask) != 0)
        ++s.segments;
    s.high = s.segments > 0 && (s.w[1] & kLevelBit);
    s.cyclic = s.w[0] != 1;
    return s;
}

void setWord(DeviceImage& image, int record, int i, std::uint16_t value)
{
    image.setU16(scenarioOffset(record) + 2 * i, value);
}

void setLevelBit(DeviceImage& image, int record, int i, std::uint16_t bit)
{
    const int offset = scenarioOffset(record) + 2 * i;
    image.setU16(offset, static_cast<std::uint16_t>((image.u16(offset) & kDurationMask) | bit));
}

QString levelText(bool high)
{
    return high ? outputTexts::highText() : outputTexts::lowText();
}

// A segment text: "" (no segment), a duration "5", or a level and a duration "ВЫС 5".
struct SegmentText {
    bool empty = false;
    std::optional<bool> high;
    int duration = 0;
};

std::optional<SegmentText> parseSegment(const QString& text, QString* reason)
{
    SegmentText s;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        s.empty = true;
        return s;
    }
    QString number = parts.last();
    if (parts.size() == 2) {
        if (parts.first() == outputTexts::highText())
            s.high = true;
        else if (parts.first() == outputTexts::lowText())
            s.high = false;
    }
    if (parts.size() > 2 || (parts.size() == 2 && !s.high)) {
        *reason = QStringLiteral("допустимы: пустое значение, длительность от 1 до 32767 (шаг 100 мс) "
                                 "или уровень и длительность, например «%1 5»")
                      .arg(outputTexts::highText());
        return std::nullopt;
    }
    const auto d = parseWholeNumber(number, 0, kDurationMask, nullptr);
    if (!d) {
        *reason = QStringLiteral("длительность: целое число от 1 до 32767 (шаг 100 мс)");
        return std::nullopt;
    }
    s.duration = static_cast<int>(*d);
    // A bare 0 ends the list, as an empty cell does.
    s.empty = !s.high && s.duration == 0;
    return s;
}

// Cells 1 and 2: "" runs once, "ЦИКЛ N" repeats N times (0 endlessly); the count is
// shown as a signed 16-bit number, as the grid shows it.
FieldPresentation repeatCount(const QString& rowTitle)
{
    FieldPresentation p;
    p.name = "StringGrid2RepeatCount";
    p.recordCaption = [rowTitle](int record) { return rowTitle + QLatin1Char(' ') + QString::number(record); };
    p.format = [](const DeviceImage& image, const FieldDef&, int record) -> std::optional<QString> {
        const Scenario s = readScenario(image, record);
        if (!s.cyclic)
            return QString();
        return outputTexts::cycleText() + QLatin1Char(' ') + QString::number(static_cast<std::int16_t>(s.w[0]));
    };
    p.store = [](DeviceImage& image, const FieldDef&, int record, const QString& text) -> QString {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::uint16_t count = 1;
        if (!parts.isEmpty()) {
            const auto n = parts.size() == 2 && parts.first() == outputTexts::cycleText()
                               ? parseWholeNumber(parts.last(), -32768, 65535, nullptr)
                               : std::nullopt;
            if (!n || (*n & 0xFFFF) == 1)
                return QStringLiteral("допустимы: пустое значение (без цикла) или «%1 N», N — число повторений "
                                      "от 0 (бесконечно) до 65535, кроме 1")
                    .arg(outputTexts::cycleText());
            count = static_cast<std::uint16_t>(*n & 0xFFFF);
        }
        Scenario s = readScenario(image, record);
        // The word that ends the list carries the level of the cycle mark, as the grid
        // writes it when the cycle changes.
        if ((count != 1) != s.cyclic && s.segments < kScenarioSegments) {
            s.cyclic = count != 1;
            setLevelBit(image, record, s.segments + 1, s.endBit(s.segments + 1));
        }
        setWord(image, record, 0, count);
        return {};
    };
    return p;
}

// Segment 1 owns the start level (cell 3) and the first duration (cell 4).
FieldPresentation firstSegment(const QString& rowTitle)
{
    FieldPresentation p;
    p.name = requireField("StringGrid2Segment1").name;
    p.recordCaption = [rowTitle](int record) { return rowTitle + QLatin1Char(' ') + QString::number(record); };
    p.format = [](const DeviceImage& image, const FieldDef&, int record) -> std::optional<QString> {
        const Scenario s = readScenario(image, record);
        if (s.segments > 0)
            return levelText(s.high) + QLatin1Char(' ') + QString::number(s.w[1] & kDurationMask);
        if ((s.w[1] & kLevelBit) != s.endBit(1))
            return std::nullopt;
        return QString();
    };
    p.store = [](DeviceImage& image, const FieldDef&, int record, const QString& text) -> QString {
        QString reason;
        const auto t = parseSegment(text, &reason);
        if (!t)
            return reason;
        Scenario s = readScenario(image, record);
        if (t->empty || t->duration == 0) {
            // No segment at all: both cells empty, the list ends at once.
            s.high = false;
            setWord(image, record, 1, s.endBit(1));
            return {};
        }
        if (!t->high)
            return QStringLiteral("укажите начальный уровень и длительность, например «%1 5»")
                .arg(outputTexts::highText());
        const bool high = *t->high;
        setWord(image, record, 1, static_cast<std::uint16_t>(t->duration | (high ? kLevelBit : 0)));
        if (s.segments == 0) {
            s.high = high;
            if (kScenarioSegments > 1)
                setWord(image, record, 2, s.endBit(2));
        } else if (high != s.high) {
            // The other segments and the end take the levels that follow from the new
            // start level, as the grid writes them.
            s.high = high;
            for (int i = 2; i <= std::min(s.segments, kScenarioSegments); ++i)
                setLevelBit(image, record, i, s.level(i) ? kLevelBit : 0);
            if (s.segments < kScenarioSegments)
                setLevelBit(image, record, s.segments + 1, s.endBit(s.segments + 1));
        }
        return {};
    };
    return p;
}

// Segments 2 to 16: a duration while the segment belongs to the list (its level
// follows from the start level), "" where the list ends. Words past the end are
// kept by the page as they are; they read "" when 0, else as level and duration.
FieldPresentation laterSegment(int i, const QString& rowTitle)
{
    FieldPresentation p;
    p.name = requireField(("StringGrid2Segment" + std::to_string(i)).c_str()).name;
    p.recordCaption = [rowTitle](int record) { return rowTitle + QLatin1Char(' ') + QString::number(record); };
    p.format = [i](const DeviceImage& image, const FieldDef&, int record) -> std::optional<QString> {
        const Scenario s = readScenario(image, record);
        const std::uint16_t w = s.w[i];
        if (i <= s.segments) {
            if (((w & kLevelBit) != 0) != s.level(i))
                return std::nullopt;
            return QString::number(w & kDurationMask);
        }
        if (i == s.segments + 1)
            return (w & kLevelBit) == s.endBit(i) ? std::optional<QString>(QString()) : std::nullopt;
        if (w == 0)
            return QString();
        return levelText((w & kLevelBit) != 0) + QLatin1Char(' ') + QString::number(w & kDurationMask);
    };
    p.store = [i](DeviceImage& image, const FieldDef&, int record, const QString& text) -> QString {
        QString reason;
        const auto t = parseSegment(text, &reason);
        if (!t)
            return reason;
        const Scenario s = readScenario(image, record);
        if (i > s.segments + 1) {
            // Past the end of the list: no cell shows the word.
            if (t->empty) {
                setWord(image, record, i, 0);
                return {};
            }
            if (!t->high)
                return QStringLiteral("сегмент %1 лежит за концом сценария: допустимы пустое значение или уровень "
                                      "и длительность, например «%2 0»")
                    .arg(i)
                    .arg(outputTexts::highText());
            setWord(image, record, i, static_cast<std::uint16_t>(t->duration | (*t->high ? kLevelBit : 0)));
            return {};
        }
        if (t->empty || t->duration == 0) {
            setWord(image, record, i, s.endBit(i));
            return {};
        }
        if (t->high && *t->high != s.level(i))
            return QStringLiteral("уровень сегмента %1 следует из начального уровня: здесь «%2»")
                .arg(i)
                .arg(levelText(s.level(i)));
        setWord(image, record, i, static_cast<std::uint16_t>(t->duration | (s.level(i) ? kLevelBit : 0)));
        // A duration in the cell that ended the list moves the end one cell on.
        if (i == s.segments + 1 && i < kScenarioSegments)
            setWord(image, record, i + 1, s.endBit(i + 1));
        return {};
    };
    return p;
}

// --- Profiles: alarm-zone borders. The bars keep the upper one at or above the lower
// when the user moves one; a stored border is shown and stored as it is ---

constexpr int kMaxBorder = 4095;

const FieldDef& profileBorder(int input, const char* which)
{
    return requireField(("ProfileInput" + std::to_string(input) + which).c_str());
}

FieldPresentation border(int input, bool upper)
{
    FieldPresentation p = captioned(profileBorder(input, upper ? "Upper" : "Lower").name, kBordersGroup);
    p.min = 0;
    p.max = kMaxBorder;
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const long long v = storedNumber(image, f, record);
        if (v > kMaxBorder)
            return std::nullopt;
        return QString::number(v);
    };
    p.store = [upper](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        QString reason;
        const auto v = parseWholeNumber(text, 0, kMaxBorder, &reason);
        if (!v)
            return QStringLiteral("«%1», %2 граница: %3")
                .arg(kBordersGroup.trimmed(), upper ? QStringLiteral("верхняя") : QStringLiteral("нижняя"), reason);
        storeNumber(image, f, record, *v);
        return {};
    };
    return p;
}

} // namespace

std::vector<FieldPresentation> clockOutputProfilePresentations()
{
    std::vector<FieldPresentation> v;

    // Page 14: clock group and information message.
    v.push_back(listField("ComboBoxTimeZone", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Часовой пояс")), 12, -13));
    v.push_back(captioned("CheckBoxDSTEnable", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Автоматический переход на летнее время и обратно"))));
    for (int i = 1; i <= 16; ++i)
        v.push_back(captioned(requireField(("CheckBoxInfoIn" + std::to_string(i)).c_str()).name,
                              QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вх. %1")).arg(i)));
    const QStringList infoOutputs{QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Р1")),    QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Р2")),    QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вых.1")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вых.2")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вых.3")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вых.4")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вых.5"))};
    for (int k = 1; k <= kOutputCount; ++k)
        v.push_back(captioned(requireField(("CheckBoxInfoR" + std::to_string(k)).c_str()).name,
                              infoOutputs.at(k - 1)));
    {
        // No control: packing always clears it.
        FieldPresentation p = captioned("InfoOutputsBit7", kInfoGroup);
        p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
            if (storedNumber(image, f, record) != 0)
                return std::nullopt;
            return QStringLiteral("0");
        };
        p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
            if (text.trimmed() != QLatin1String("0"))
                return QStringLiteral("допустимо только значение 0");
            storeNumber(image, f, record, 0);
            return {};
        };
        v.push_back(std::move(p));
    }

    // Page 14: scheduler grid, captions by column header.
    v.push_back(wholeByteCheck("SchedulerRowEnabled", kSchedulerGroup));
    const char* const days[] = {"SchedulerMonday",   "SchedulerTuesday", "SchedulerWednesday",
                                "SchedulerThursday", "SchedulerFriday",  "SchedulerSaturday",
                                "SchedulerSunday"};
    const QStringList dayHeaders{QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пн")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вт")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Ср")),
                                 QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Чт")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пт")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Сб")),
                                 QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вс"))};
    for (int d = 0; d < 7; ++d)
        v.push_back(captioned(days[d], dayHeaders.at(d)));
    v.push_back(timePart("SchedulerHour"));
    v.push_back(timePart("SchedulerMinute"));
    v.push_back(captioned("SchedulerTest", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тест"))));
    v.push_back(captioned("SchedulerInfo", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Инфо"))));
    v.push_back(schedulerActionType());
    v.push_back(schedulerActionParam());
    v.push_back(schedulerReaction());

    // Pages 33 to 39: one output record each.
    {
        FieldPresentation p = captioned("CheckBoxReleEn", QString());
        p.recordCaption = [](int record) { return outputTexts::allowedWords().value(record <= 2 ? 0 : 1); };
        v.push_back(std::move(p));
    }
    v.push_back(captioned("CheckBoxReleInversion", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Инверсия выхода"))));
    v.push_back(captioned("ComboBoxReleName", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название"))));
    v.push_back(captioned("ComboBoxReleNameAct", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название активного состояния"))));
    v.push_back(captioned("ComboBoxReleNameDeact", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название неактивного состояния"))));
    v.push_back(captioned("CheckBoxRemoteControlEn",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Разрешено управлять дистанционно (DTMF, SMS, DATA)"))));
    v.push_back(listField("ComboBoxCommType",
                          QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тип коммутации для дистанционного управления (DTMF, SMS, DATA)")), 0, 31));

    // Page 40: the scenario grid, captions by row title.
    const QString rowTitle = outputTexts::scenarioNumberTitle();
    v.push_back(repeatCount(rowTitle));
    v.push_back(firstSegment(rowTitle));
    for (int i = 2; i <= kScenarioSegments; ++i)
        v.push_back(laterSegment(i, rowTitle));

    // Pages 42 to 49: one profile each.
    v.push_back(captioned("ComboBoxProfileName", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Название профиля"))));
    for (int i = 1; i <= kProfileInputsOnPage; ++i) {
        v.push_back(captioned(requireField(("ProfileInput" + std::to_string(i) + "Enabled").c_str()).name,
                              kBordersGroup));
        v.push_back(border(i, false));
        v.push_back(border(i, true));
    }
    const QStringList outputNames{QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Реле 1")),  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Реле 2")),  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход 1")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход 2")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход 3")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход 4")),
                                  QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход 5"))};
    for (int k = 1; k <= kOutputCount; ++k)
        v.push_back(listField(requireField(("ComboBoxProfileToR" + std::to_string(k)).c_str()).name,
                              outputNames.at(k - 1), 0, 0xFF));
    return v;
}

} // namespace zel
