/*
 * Splits one line of the trace log into the dock's columns with a single pattern, and turns the
 * log's English meanings into Russian. The translation runs an ordered list of pattern rules over
 * the whole meaning, one after another. Each rule works on the text the earlier rules left behind.
 * The rule list is built once, on first use, and shared by every later call.
 */
#include "ui/docks/trace_rows.h"

#include <QRegularExpression>
#include <vector>

namespace zel {

TraceRow ParseTraceLine(const QString& line)
{
    // The fields, in order: an optional source followed by two spaces, a padded time with three
    // decimals, the direction, the command, a length that may be negative, a meaning taken lazily,
    // and optional bytes after "  | ". The time is read as milliseconds, so "12.345" becomes
    // 0.012345.
    static const QRegularExpression form(QStringLiteral(
        R"(^(?:(\S+)  )?\s*(\d+\.\d{3})  (TX|RX|--)  ([0-9A-F]{2}|--)  \s*(-?\d+)  (.*?)(?:  \| ([0-9A-F* ]+))?$)"));
    TraceRow row;
    const QRegularExpressionMatch m = form.match(line);
    // A line of any other form, such as a heading, keeps seconds and length at -1 and shows whole
    // as its meaning.
    if (!m.hasMatch()) {
        row.meaning = line;
        return row;
    }
    // Groups 1 and 7 are optional, so source and bytes come back empty when the line has none.
    row.source = m.captured(1);
    row.seconds = m.captured(2).toDouble() / 1000.0;
    row.direction = m.captured(3);
    row.command = m.captured(4);
    row.length = m.captured(5).toInt();
    row.meaning = m.captured(6);
    // Bytes the log hides stay as "**" here, since '*' is allowed in that group.
    row.bytes = m.captured(7);
    return row;
}

namespace {

// One translation step: every match of the pattern is replaced, and \1, \2 and so on carry the
// captured numbers over.
struct Rule {
    QRegularExpression pattern;
    QString replacement;
};

// Longer phrases before the words they contain; \1.. keep the numbers.
const std::vector<Rule>& rules()
{
    // The static lambda builds the list once; later calls reuse the compiled patterns.
    static const std::vector<Rule> list = [] {
        const std::pair<const char*, const char*> pairs[] = {
            {R"(^opening read: no stray byte, waited (\d+) ms as usual$)",
             "начальное чтение: лишнего байта нет, обычное ожидание \\1 мс"},
            {R"(^opening read: 1 byte dropped$)", "начальное чтение: 1 лишний байт отброшен"},
            {R"(^time-out: nothing of (\d+) bytes within (\d+) ms$)", "тайм-аут: из \\1 байт за \\2 мс не пришло ничего"},
            {R"(^time-out: (\d+) of (\d+) bytes within (\d+) ms$)", "тайм-аут: за \\3 мс пришло \\1 из \\2 байт"},
            {R"(^checksum error, frame not taken$)", "ошибка контрольной суммы, кадр не принят"},
            {R"(^(\d+) byte\(s\) outside any frame dropped$)", "отброшено байт вне кадров: \\1"},
            {R"(^line quiet after (\d+) ms$)", "линия затихла через \\1 мс"},
            {R"(^attempt (\d) of 3$)", "попытка \\1 из 3"},
            {R"(^cannot open )", "не открывается "},
            {R"(^open )", "открыт "},
            {R"(^close )", "закрыт "},
            {R"(^port error$)", "ошибка порта"},
            {R"(, port error$)", ", ошибка порта"},
            {R"(^preamble )", "преамбула "},
            {R"(^(\d+) bytes, not a request frame)", "\\1 байт, не кадр запроса"},
            {R"(^(\d+) bytes, too short for a frame)", "\\1 байт, слишком мало для кадра"},
            {R"(^reply names command (\d+), not (\d+))", "ответ на команду \\1, а не \\2"},
            {R"(, bad start byte)", ", неверный начальный байт"},
            {R"(, bad checksum)", ", неверная контрольная сумма"},
            {R"(^identity (.*), hardware (\S+), firmware (\S+), IMEI)",
             "идентификация \\1, аппаратная версия \\2, микропрограмма \\3, IMEI"},
            {R"(^status block, (\d+) bytes$)", "блок состояния, \\1 байт"},
            {R"(^key (\S+) presented$)", "предъявлен ключ \\1"},
            {R"(^no key presented$)", "ключ не предъявлен"},
            {R"(^reply to (.*), (\d+) data bytes$)", "ответ: \\1, \\2 байт данных"},
            {R"(^write area (\d+) at (0x[0-9A-F]+), (\d+) bytes)", "запись области \\1 с адреса \\2, \\3 байт"},
            {R"(^read area (\d+) at (0x[0-9A-F]+) for (\d+) bytes)", "чтение области \\1 с адреса \\2, \\3 байт"},
            {R"(^area (\d+) at (0x[0-9A-F]+), (\d+) bytes stored, )", "область \\1 с адреса \\2, записано \\3 байт, "},
            {R"(^area (\d+) at (0x[0-9A-F]+), (\d+) bytes)", "область \\1 с адреса \\2, \\3 байт"},
            {R"( \((\d+) carried\))", " (передано \\1)"},
            {R"(status 0 \(done\))", "статус 0 (выполнено)"},
            {R"(status 1 \(FLASH operation failed\))", "статус 1 (ошибка записи FLASH)"},
            {R"(status 2 \(refused without the password\))", "статус 2 (отказ: нужен пароль)"},
            {R"(status (\d+) \(unknown\))", "статус \\1 (неизвестный)"},
            {R"(\bwrite area (\d+))", "запись области \\1"},
            {R"(\bread area (\d+))", "чтение области \\1"},
            {R"(\bread status\b)", "чтение состояния"},
            {R"(\bread key code\b)", "чтение кода ключа"},
            {R"(\bset clock to )", "установка часов на "},
            {R"(\bset clock\b)", "установка часов"},
            {R"(\bapply configuration\b)", "применение конфигурации"},
            {R"(\bdevice control: kind (\d+), index (\d+), parameter (\d+))",
             "управление: вид \\1, номер \\2, параметр \\3"},
            {R"(\bdevice control\b)", "управление"},
            {R"(\bquery 21\b)", "запрос 21"},
            {R"(\bpassword \((\d+) characters, not shown\))", "пароль (\\1 символов, не показан)"},
            {R"(\bpassword \(empty\))", "пароль (пустой)"},
            {R"(\bpassword\b)", "пароль"},
            {R"(\brestart\b)", "перезапуск"},
            {R"(\bidentify\b)", "идентификация"},
            {R"(\bcommand (\d+))", "команда \\1"},
            {R"(^line: (\d+) retr(?:y|ies), (\d+) dropped bytes?, (\d+) stale frames?, (\d+) checksum errors?, longest wait (\d+) ms$)",
             "линия: повторов \\1, отброшено байт \\2, устаревших кадров \\3, ошибок контрольной суммы \\4, "
             "наибольшее ожидание \\5 мс"},
        };
        // Each rule sees the output of the rules before it, so an earlier, longer phrase is
        // already Russian before a general rule such as \bcommand could touch part of it. Patterns
        // anchored with ^ match only at the start of the whole meaning.
        std::vector<Rule> out;
        for (const auto& [pattern, replacement] : pairs)
            out.push_back({QRegularExpression(QString::fromUtf8(pattern)), QString::fromUtf8(replacement)});
        return out;
    }();
    return list;
}

} // namespace

QString RussianTraceMeaning(const QString& meaning)
{
    // A passed-over frame is described as any reply is.
    static const QString stale = QStringLiteral("stale frame passed over: ");
    // The prefix is cut off and the rest is translated on its own, so the ^-anchored reply rules
    // can match it at its start. For example, "stale frame passed over: reply to read status, 4
    // data bytes" becomes the Russian prefix followed by the translated reply.
    if (meaning.startsWith(stale))
        return QStringLiteral("устаревший кадр пропущен: ") + RussianTraceMeaning(meaning.mid(stale.size()));
    QString text = meaning;
    // No rule stops the loop; every rule is tried, and any words that no rule matches are left in
    // English.
    for (const Rule& r : rules())
        text.replace(r.pattern, r.replacement);
    return text;
}

} // namespace zel
