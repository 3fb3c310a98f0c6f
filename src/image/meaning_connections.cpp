// How the fields of pages 1 to 13 are shown and stored: captions, generated list
// items and the rules of their controls.
//
// The rules follow what the pages do on entry and exit:
//  - lists that show no selection for a stored value without an item pack all ones,
//    so all ones reads as the empty text of an unselected list;
//  - masked edits take only the characters their mask accepts and are stored
//    trimmed (phone numbers also without blanks);
//  - the GPRS strategy list and the period edit share one byte, so the strategy
//    text carries the period ("..., 500 Мин.");
//  - the server address is an IPv4 address or a domain name by the address type;
//  - the hidden boxes of inputs 15 and 16 always pack 0, the administrative
//    password packs empty (it is kept only while its box is ticked, and that box
//    starts unticked in every run), and the shared GPRS wait time is written into
//    all three server records.

#include "image/field_meaning.h"

namespace zel {

namespace {

const QString kMinutesSuffix = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Мин."));
const QString kSourcesTitle = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Передавать сообщения от следующих источников "));

using meaning::trimmedControl;
using meaning::trimmedControlLeft;

QStringList numbered(int first, int last, const QString& suffix)
{
    QStringList items;
    for (int k = first; k <= last; ++k)
        items << QString::number(k) + suffix;
    return items;
}

std::uint32_t allOnes(const FieldDef& f) { return (1u << f.bitCount) - 1; }

// Writes a text field: the encoded text, then NULs to the field's width.
void writeText(DeviceImage& image, int offset, int width, const QByteArray& bytes)
{
    QByteArray padded = bytes;
    padded.append(QByteArray(width - padded.size(), '\0'));
    image.setSlice(offset, padded);
}

FieldPresentation captioned(const char* name, const QString& caption)
{
    FieldPresentation p;
    p.name = name;
    p.caption = caption;
    return p;
}

// A list packed through its item index; when the field's bits hold more values than
// the list has items, all ones is what an unselected list packs and shows as "".
FieldPresentation list(const char* name, const QString& caption, const QStringList& items = {})
{
    FieldPresentation p = captioned(name, caption);
    p.items = items;
    const QStringList shown = items.isEmpty() ? requireField(name).items : items;
    p.format = [shown](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const auto v = static_cast<std::uint32_t>(meaning::storedNumber(image, f, record));
        if (v < static_cast<std::uint32_t>(shown.size()))
            return shown.at(int(v));
        if (v == allOnes(f))
            return QString();
        return std::nullopt;
    };
    p.store = [shown](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const bool unselectable = static_cast<std::uint32_t>(shown.size()) <= allOnes(f);
        if (text.isEmpty() && unselectable) {
            meaning::storeNumber(image, f, record, allOnes(f));
            return {};
        }
        const int index = shown.indexOf(text);
        if (index < 0)
            return QStringLiteral("допустимые значения: ") + meaning::listOf(shown)
                   + (unselectable ? QStringLiteral(" или пустое значение (ничего не выбрано)") : QString());
        meaning::storeNumber(image, f, record, index);
        return {};
    };
    return p;
}

// An edit with an input mask: each position takes a blank or what its mask character
// accepts ('0' a digit, '#' a digit or sign, 'n' a letter or digit). The page stores
// the shown text trimmed and, for phone numbers, without blanks.
bool maskAccepts(QChar mask, QChar c)
{
    if (c == QLatin1Char(' '))
        return true;
    switch (mask.unicode()) {
    case '0':
        return c.isNumber();
    case '#':
        return c.isNumber() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'n':
        return c.isLetterOrNumber();
    default:
        return false;
    }
}

FieldPresentation maskedText(const char* name, const QString& caption, const QString& mask, bool removeSpaces,
                             const QString& accepted)
{
    FieldPresentation p = captioned(name, caption);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        return image.text(f.recordOffset(record), f.width);
    };
    p.store = [mask, removeSpaces, accepted](DeviceImage& image, const FieldDef& f, int record,
                                              const QString& text) -> QString {
        bool fits = text.size() <= mask.size();
        for (qsizetype i = 0; fits && i < text.size(); ++i)
            fits = maskAccepts(mask.at(i), text.at(i));
        if (!fits)
            return accepted;
        QString t = trimmedControl(text);
        if (removeSpaces)
            t.remove(QLatin1Char(' '));
        QString reason;
        const auto bytes = meaning::encodeText(t, f.width, &reason);
        if (!bytes)
            return reason;
        writeText(image, f.recordOffset(record), f.width, *bytes);
        return {};
    };
    return p;
}

enum class Trim { None, Both, Left };

// An edit without a mask that holds at most `maxChars` characters.
FieldPresentation plainText(const char* name, const QString& caption, int maxChars, Trim trim)
{
    FieldPresentation p = captioned(name, caption);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        return image.text(f.recordOffset(record), f.width);
    };
    p.store = [maxChars, trim](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        if (text.size() > maxChars)
            return QStringLiteral("не более %1 символов").arg(maxChars);
        const QString t = trim == Trim::Both ? trimmedControl(text)
                          : trim == Trim::Left ? trimmedControlLeft(text)
                                               : text;
        QString reason;
        const auto bytes = meaning::encodeText(t, f.width, &reason);
        if (!bytes)
            return reason;
        writeText(image, f.recordOffset(record), f.width, *bytes);
        return {};
    };
    return p;
}

FieldPresentation number(const char* name, const QString& caption, long long min, long long max)
{
    FieldPresentation p = captioned(name, caption);
    p.min = min;
    p.max = max;
    return p;
}

// The administrative password reaches the image only while "Использовать
// административный пароль" is ticked, and that box starts unticked on every run:
// leaving the page stores it empty.
FieldPresentation systemPassword()
{
    FieldPresentation p = captioned("MaskEditSysPassword", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Административный пароль")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const QByteArray bytes = meaning::storedBytes(image, f, record);
        if (bytes.count('\0') != bytes.size())
            return std::nullopt;
        return QString();
    };
    // The page keeps a password only while "Использовать административный пароль" is
    // ticked, which it never is on entry, so a stored password has no control text of its
    // own (it reads raw). A text is stored as the edit takes it once the box is ticked:
    // up to 8 letters and digits.
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const QString kReason = QStringLiteral("допустимы только буквы и цифры, не более 8");
        if (text.size() > 8)
            return kReason;
        for (QChar c : text)
            if (!c.isLetterOrNumber())
                return kReason;
        QString reason;
        const auto bytes = meaning::encodeText(text, f.width, &reason);
        if (!bytes)
            return reason;
        writeText(image, f.recordOffset(record), f.width, *bytes);
        return {};
    };
    return p;
}

// Bits 14-15 of a source mask: the boxes of inputs 15 and 16 are never offered and
// the page always writes them 0.
FieldPresentation unusedInputs(const char* name)
{
    FieldPresentation p = captioned(name, kSourcesTitle);
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        if (meaning::storedNumber(image, f, record) != 0)
            return std::nullopt;
        return QStringLiteral("0");
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        if (text.trimmed() != QLatin1String("0"))
            return QStringLiteral("допустимо только значение 0: входы 15 и 16 не используются");
        meaning::storeNumber(image, f, record, 0);
        return {};
    };
    return p;
}

void addSources(std::vector<FieldPresentation>& out, char letter, const char* selectedSpare,
                const char* tickedSpare)
{
    // The table keeps the catalogue's own name strings, which live for the whole run.
    auto keep = [](const QString& name) { return requireField(name.toLatin1().constData()).name; };
    const QString prefix = QStringLiteral("CheckBoxMask") + QLatin1Char(letter);
    for (int i = 1; i <= 14; ++i)
        out.push_back(captioned(keep(prefix + QStringLiteral("Input%1").arg(i)), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вх.%1")).arg(i)));
    out.push_back(unusedInputs(selectedSpare));
    out.push_back(unusedInputs(tickedSpare));
    out.push_back(captioned(keep(prefix + QStringLiteral("Arm")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ОХРАНА"))));
    out.push_back(captioned(keep(prefix + QStringLiteral("Disarm")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "НАБЛЮДЕНИЕ"))));
    for (int m = 2; m <= 4; ++m) {
        out.push_back(captioned(keep(prefix + QStringLiteral("Arm%1").arg(m)), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ОХРАНА %1")).arg(m)));
        out.push_back(
            captioned(keep(prefix + QStringLiteral("Disarm%1").arg(m)), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "НАБЛЮДЕНИЕ %1")).arg(m)));
    }
}

// --- page 10: connection timing ---

constexpr std::uint8_t kAlwaysConnectedByte = 255;
constexpr std::uint8_t kOnEventByte = 0;
constexpr int kMaxSteps = 252;
constexpr int kMinutesPerStep = 5;

const QString kAlwaysConnected = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Всегда подключен к серверу"));
const QString kPeriodic = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Подключаться периодически или по событию"));
const QString kOnEvent = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Подключаться по событию"));
const QString kPeriodSeparator = QStringLiteral(", ");

QString minutesText(int minutes) { return QString::number(minutes) + kMinutesSuffix; }

// A period or block time as its minute edit shows it ("15 Мин.", or just "15"):
// 5 to 1260 minutes in steps of 5. Returns the stored steps.
std::optional<int> parseSteps(const QString& text, QString* reason)
{
    QString t = text.trimmed();
    if (t.endsWith(kMinutesSuffix.trimmed()))
        t = t.chopped(kMinutesSuffix.trimmed().size()).trimmed();
    bool ok = t.size() <= 4 && !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int minutes = ok ? t.toInt() : 0;
    if (!ok || minutes < kMinutesPerStep || minutes > kMaxSteps * kMinutesPerStep || minutes % kMinutesPerStep) {
        *reason = QStringLiteral("допустимо число минут от 5 до 1260, кратное 5 (например «15 Мин.»)");
        return std::nullopt;
    }
    return minutes / kMinutesPerStep;
}


// Strategy list and period edit: 255 always connected, 0 on events, 1-252 every
// value x 5 minutes. The strategy and the duration are kept apart: storing one never
// moves the other, and the controller takes any duration with any strategy.
FieldPresentation connectionStrategy()
{
    FieldPresentation p = captioned("ComboBoxGPRSConnectionStrategy", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Подключение к серверу ")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const std::uint8_t v = image.byte(f.recordOffset(record));
        if (v == kAlwaysConnectedByte)
            return kAlwaysConnected;
        if (v == kOnEventByte)
            return kOnEvent;
        if (v > kMaxSteps)
            return std::nullopt;
        return kPeriodic + kPeriodSeparator + minutesText(v * kMinutesPerStep);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const int offset = f.recordOffset(record);
        const std::uint8_t old = image.byte(offset);
        std::uint8_t value = 0;
        if (text == kAlwaysConnected) {
            value = kAlwaysConnectedByte;
        } else if (text == kOnEvent) {
            value = kOnEventByte;
        } else if (text == kPeriodic) {
            // The period edit keeps what it showed: the stored period, or 5 minutes.
            value = old == kAlwaysConnectedByte || old == kOnEventByte ? 1 : std::min<int>(old, kMaxSteps);
        } else if (text.startsWith(kPeriodic + kPeriodSeparator)) {
            QString reason;
            const auto steps = parseSteps(text.mid(kPeriodic.size() + kPeriodSeparator.size()), &reason);
            if (!steps)
                return QStringLiteral("период: ") + reason;
            value = static_cast<std::uint8_t>(*steps);
        } else {
            return QStringLiteral("допустимые значения: ") + meaning::listOf({kAlwaysConnected, kOnEvent})
                   + QStringLiteral(", «") + kPeriodic + QStringLiteral("» или «") + kPeriodic + kPeriodSeparator
                   + QStringLiteral("N Мин.» (N от 5 до 1260, кратное 5)");
        }
        image.setByte(offset, value);
        return {};
    };
    return p;
}

FieldPresentation connectionDuration()
{
    FieldPresentation p = captioned("ComboBoxOnlineTime_min", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Длительность соединения, [0:30] Мин.")));
    const QStringList items = numbered(0, 30, kMinutesSuffix);
    p.items = items;
    p.format = [items](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const auto v = static_cast<std::uint32_t>(meaning::storedNumber(image, f, record));
        if (v < static_cast<std::uint32_t>(items.size()))
            return items.at(int(v));
        return v == allOnes(f) ? std::optional<QString>(QString()) : std::nullopt;
    };
    p.store = [items](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const int index = text.isEmpty() ? int(allOnes(f)) : items.indexOf(text);
        if (index < 0)
            return QStringLiteral("допустимые значения: от «0 Мин.» до «30 Мин.» или пустое значение (ничего не "
                                  "выбрано)");
        meaning::storeNumber(image, f, record, index);
        return {};
    };
    return p;
}

// Lists that store item index + 1; a stored 0 shows the first item.
FieldPresentation listFromOne(const char* name, const QString& caption, const QStringList& items)
{
    FieldPresentation p = captioned(name, caption);
    p.items = items;
    p.format = [items](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const auto v = static_cast<std::uint32_t>(meaning::storedNumber(image, f, record));
        if (v >= 1 && v <= static_cast<std::uint32_t>(items.size()))
            return items.at(int(v) - 1);
        if (v == allOnes(f))
            return QString();
        return std::nullopt;
    };
    p.store = [items](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const bool unselectable = static_cast<std::uint32_t>(items.size()) < allOnes(f);
        const int index = items.indexOf(text);
        if (index < 0 && !(text.isEmpty() && unselectable))
            return QStringLiteral("допустимые значения: ") + meaning::listOf(items)
                   + (unselectable ? QStringLiteral(" или пустое значение (ничего не выбрано)") : QString());
        meaning::storeNumber(image, f, record, index < 0 ? allOnes(f) : std::uint32_t(index + 1));
        return {};
    };
    return p;
}

FieldPresentation blockTime()
{
    FieldPresentation p = captioned(
        "MaskEditBlockTimeAtConnFault_min",
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "При недоступности сервера, прекратить попытки подключения на время, [5:1260] Мин.")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const std::uint8_t v = image.byte(f.recordOffset(record));
        if (v < 1 || v > kMaxSteps)
            return std::nullopt;
        return minutesText(v * kMinutesPerStep);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        QString reason;
        const auto steps = parseSteps(text, &reason);
        if (!steps)
            return reason;
        image.setByte(f.recordOffset(record), static_cast<std::uint8_t>(*steps));
        return {};
    };
    return p;
}

// The GPRS wait time is one setting kept in all three server records: the page shows
// server 1's copy and writes it into all three, so a change of server 1's copy goes
// into the other two as well. A copy that differs is shown and kept as it is.
const char* const kWaitCopies[3] = {"ComboBoxGPRSTranspWaitTime", "ComboBoxGPRSTranspWaitTimeCopy2",
                                    "ComboBoxGPRSTranspWaitTimeCopy3"};
const QString kWaitCaption = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Снять данные с передачи, если не переданны за"));

FieldPresentation gprsWaitTime(int copy)
{
    FieldPresentation p = list(kWaitCopies[copy], kWaitCaption, numbered(1, 16, kMinutesSuffix));
    const auto store = p.store;
    if (copy == 0) {
        const FieldDef* copies[2] = {&requireField(kWaitCopies[1]), &requireField(kWaitCopies[2])};
        p.store = [store, copies](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
            const auto old = static_cast<std::uint32_t>(meaning::storedNumber(image, f, record));
            const QString reason = store(image, f, record, text);
            if (!reason.isEmpty())
                return reason;
            const std::uint32_t v = static_cast<std::uint32_t>(meaning::storedNumber(image, f, record));
            if (v == old)
                return {}; // the copies are fields of their own
            for (const FieldDef* other : copies)
                meaning::storeNumber(image, *other, 1, v);
            return {};
        };
    }
    return p;
}

// --- servers ---

constexpr int kIpAddressType = 0;
constexpr int kMaxDomainLength = 33;

const FieldDef& addressTypeField()
{
    static const FieldDef& f = requireField("ComboBoxDestType");
    return f;
}

int addressType(const DeviceImage& image, int record)
{
    return static_cast<int>(meaning::storedNumber(image, addressTypeField(), record));
}

// Dotted address of four groups of one to three digits.
std::optional<std::uint32_t> parseDottedAddress(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QString& part : parts) {
        bool ok = !part.isEmpty() && part.size() <= 3;
        for (QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int n = ok ? part.toInt() : 256;
        if (n > 255)
            return std::nullopt;
        value = (value << 8) | static_cast<std::uint32_t>(n);
    }
    return value;
}

// Type 0: an IPv4 address in bytes 0-3, bytes 4-33 keep their value. Type 1: a domain
// name of up to 33 characters, stored as typed. The empty text empties the record.
FieldPresentation serverAddress()
{
    FieldPresentation p = captioned("MaskEditServerIPAddr", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Адрес сервера")));
    p.format = [](const DeviceImage& image, const FieldDef& f, int record) -> std::optional<QString> {
        const int offset = f.recordOffset(record);
        if (addressType(image, record) == kIpAddressType)
            return formatIpv4(image.u32(offset));
        return image.text(offset, f.width);
    };
    p.store = [](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const int offset = f.recordOffset(record);
        // The empty text is the empty address of either type: every byte NUL, as the
        // factory configuration holds it.
        if (text.isEmpty()) {
            writeText(image, offset, f.width, {});
            return {};
        }
        if (addressType(image, record) == kIpAddressType) {
            const auto value = parseDottedAddress(text);
            if (!value)
                return QStringLiteral("тип адреса «IP адрес»: допустим адрес IPv4, четыре числа от 0 до 255 через "
                                      "точку");
            image.setU32(offset, *value);
            return {};
        }
        if (text.size() > kMaxDomainLength)
            return QStringLiteral("тип адреса «Доменное имя»: не более %1 символов").arg(kMaxDomainLength);
        QString reason;
        const auto bytes = meaning::encodeText(text, f.width, &reason);
        if (!bytes)
            return reason;
        writeText(image, offset, f.width, *bytes);
        return {};
    };
    return p;
}

// Changing the type empties the address, as the page's address edit does: an IPv4
// address becomes 0.0.0.0 (bytes 4-33 keep their value), a domain name the empty text.
FieldPresentation serverAddressType()
{
    FieldPresentation p = list("ComboBoxDestType", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тип адреса")));
    const auto store = p.store;
    const FieldDef* addressField = &requireField("MaskEditServerIPAddr");
    p.store = [store, addressField](DeviceImage& image, const FieldDef& f, int record, const QString& text) -> QString {
        const int old = addressType(image, record);
        const QString reason = store(image, f, record, text);
        if (!reason.isEmpty() || addressType(image, record) == old)
            return reason;
        const FieldDef& address = *addressField;
        const int offset = address.recordOffset(record);
        if (addressType(image, record) == kIpAddressType)
            image.setU32(offset, 0);
        else
            writeText(image, offset, address.width, QByteArray());
        return {};
    };
    return p;
}

std::vector<FieldPresentation> generalPresentations()
{
    const QStringList ageItems = QStringList{QStringLiteral("---")} + [] {
        QStringList items;
        for (int i = 1; i <= 15; ++i)
            items << QString::number(2 * i) + QStringLiteral(" Min.");
        return items;
    }();
    return {
        list("ComboBoxCall2CallPauseX10S", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пауза между соединениями, сек."))),
        captioned("CheckBoxACK", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Всегда подтверждать выполнение SMS команды"))),
        captioned("CheckBoxControlOnlyList", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "SMS управление только с телефонов из списка"))),
        captioned("CheckBoxDTMFControlOnlyList", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "DTMF управление только с телефонов из списка"))),
        list("ComboBoxDialPriority", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Порядок дозвона по соединениям"))),
        list("ComboBoxOutdatedMsgTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Не выполнять SMS команды старше")), ageItems),
        list("ComboBoxDATAProtocol", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Тип модемного соединения для исходящих вызовов "))),
        // Leaving the page stores 0 as 1 and 248-255 as 247.
        number("EditModBusAddress", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Адрес в сети Modbus")), 1, 247),
        systemPassword(),
        maskedText("MaskEditPIN", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "PIN-код SIM карты")), QStringLiteral("00000000"), false,
                   QStringLiteral("допустимы только цифры, не более 8")),
        maskedText("MaskEditDTMFPass", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пароль DTMF управления")), QStringLiteral("0000"), false,
                   QStringLiteral("допустимы только цифры, не более 4")),
        maskedText("MaskEditPassword", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пароль SMS управления")), QStringLiteral("nnnnnnnn"), false,
                   QStringLiteral("допустимы только буквы и цифры, не более 8")),
        maskedText("MaskEditSMSCA", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Номер SMS центра")), QStringLiteral("#00000000000000"), true,
                   QStringLiteral("допустимы только цифры, первым символом также «+» или «-», не более 15 "
                                  "символов")),
        plainText("MaskEditBalansReqCMD", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "USSD команда")), 8, Trim::Both),
        // The keyword's trailing blanks belong to it.
        plainText("MaskEditBalansIdWord", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Ключевое слово")), 8, Trim::Left),
        captioned("EditBalansMinVal", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Порог баланса"))),
        captioned("EditReqPeriodH", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Период запроса, ч."))),
    };
}

std::vector<FieldPresentation> connectionRecordPresentations()
{
    const QString waitCaption = QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Снять с передачи через"));
    const QStringList waitItems = numbered(1, 16, QStringLiteral(" Min."));
    const QStringList onlineItems =
        QStringList{QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "По длине сообщения")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Задается DTMF упр."))}
        + numbered(2, 61, QStringLiteral(" Sec."));
    std::vector<FieldPresentation> v{
        maskedText("MaskEditPhone", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Номер телефона")), QStringLiteral("#00000000000000"), true,
                   QStringLiteral("допустимы только цифры, первым символом также «+» или «-», не более 15 "
                                  "символов")),
        list("ComboBoxTransportPriority", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Приоритет оповещения"))),
        list("ComboBoxGroupNum", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Группа"))),
        list("ComboBoxDialTranspWaitTime", waitCaption, waitItems),
        list("ComboBoxIncomungCallAction", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Входящий вызов"))),
        captioned("CheckBoxThroughChannelEn", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "CSD вызов - сквозной канал"))),
        list("ComboBoxICToOUOutN", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Выход"))),
        list("ComboBoxICToOUScnN", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Действие"))),
        captioned("CheckBoxNotACK", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Отбой вызова без соединения считать доставкой"))),
        // "Разрешено" alone does not say what is enabled; the group does.
        captioned("CheckBoxCallEn", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", " Голосовое оповещение или вызов типа DATA "))),
        list("ComboBoxOnLineTime", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Длительность соединения")), onlineItems),
        list("ComboBoxConnectionType", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тип соединения"))),
        captioned("CheckBoxMaskCRestrictedArm", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ЗАЩИТА"))),
        captioned("CheckBoxMaskDPower", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Системные события"))),
        captioned("CheckBoxMaskDTest", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тестовое / инфо. сообщения"))),
        captioned("CheckBoxMaskDGPS", QStringLiteral("GPS")),
        list("ComboBoxSMSTranspWaitTime", waitCaption, waitItems),
        list("ComboBoxLang", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Протокол обмена"))),
        list("ComboBoxUserId", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пользователь указан как"))),
        captioned("CheckBoxDebugMode", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Проверять команды на ошибки"))),
        captioned("CheckBoxSMSEn", QStringLiteral(" SMS ")),
        captioned("CheckBoxJointUse", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Управление подчиненным контроллером"))),
        captioned("CheckBoxMaskSRestrictedArm", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ЗАЩИТА"))),
        captioned("CheckBoxMaskSPower", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Системные события"))),
        captioned("CheckBoxMaskSTest", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тестовое / инфо. сообщения"))),
        captioned("CheckBoxMaskSGPS", QStringLiteral("GPS")),
        captioned("CheckBoxMaskSProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Профиль"))),
    };
    addSources(v, 'D', "ConnectionVoiceSelectedInputs15To16", "ConnectionVoiceTickedInputs15To16");
    addSources(v, 'S', "ConnectionSmsSelectedInputs15To16", "ConnectionSmsTickedInputs15To16");
    return v;
}

std::vector<FieldPresentation> gprsPresentations()
{
    std::vector<FieldPresentation> v{
        plainText("EditAPN", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Точка доступа (APN)")), 32, Trim::None),
        plainText("EditGPRSUserName", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Имя пользователя")), 16, Trim::None),
        plainText("EditGPRSPassword", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Пароль")), 16, Trim::None),
        captioned("MaskEditDNS1", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Первичный DNS сервер"))),
        captioned("MaskEditDNS2", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Вторичный DNS сервер"))),
        captioned("CheckBoxMaskGRestrictedArm", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ЗАЩИТА"))),
        captioned("CheckBoxMaskGPwrBlcTermo", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Системные события"))),
        captioned("CheckBoxMaskGTest", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Тестовое / инфо. сообщения"))),
        captioned("CheckBoxMaskGProfile", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Профиль"))),
        connectionStrategy(),
        listFromOne("ComboBoxConnectingTryNum", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Количество попыток подключения")),
                    requireField("ComboBoxConnectingTryNum").items),
        listFromOne("ComboBoxPingPeriod_min", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Период PINGа, [1:30] Мин.")),
                    numbered(1, 30, kMinutesSuffix)),
        blockTime(),
        connectionDuration(),
        gprsWaitTime(0),
        gprsWaitTime(1),
        gprsWaitTime(2),
    };
    addSources(v, 'G', "GprsSelectedInputs15To16", "GprsTickedInputs15To16");
    return v;
}

std::vector<FieldPresentation> serverPresentations()
{
    return {
        serverAddress(),
        number("MaskEditServerPort", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Порт")), 0, 65535),
        serverAddressType(),
        captioned("CheckBoxServerEn", QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Разрешен"))),
    };
}

} // namespace

std::vector<FieldPresentation> connectionPresentations()
{
    std::vector<FieldPresentation> all;
    for (auto group : {generalPresentations(), connectionRecordPresentations(), gprsPresentations(),
                       serverPresentations()})
        for (auto& p : group)
            all.push_back(std::move(p));
    return all;
}

} // namespace zel
