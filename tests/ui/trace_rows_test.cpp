// The traffic log's lines as the dock shows them: split into columns, and the link's
// words put into Russian.
#include "ui/docks/trace_rows.h"

#include <gtest/gtest.h>

using namespace zel;

// Each traced line is read into columns: an optional port name, the time in milliseconds, the
// direction, the command, the frame length, the meaning, then the frame's bytes after a '|'.
TEST(TraceRows, SplitsTheLogsLinesIntoColumns)
{
    const TraceRow tx = ParseTraceLine(
        "    1234.567  TX  07    13  read area 1 at 0x0000 for 256 bytes  | 05 07 08 00 00 00 00 00 00 01 00 00 0B");
    // The time column is in milliseconds and comes back in seconds: 1234.567 ms gives 1.234567 s.
    EXPECT_DOUBLE_EQ(tx.seconds, 1.234567);
    EXPECT_EQ(tx.direction, "TX");
    EXPECT_EQ(tx.command, "07");
    EXPECT_EQ(tx.length, 13);
    EXPECT_EQ(tx.meaning, "read area 1 at 0x0000 for 256 bytes");
    EXPECT_EQ(tx.bytes, "05 07 08 00 00 00 00 00 00 01 00 00 0B");

    // A port's name first (one log for several ports), a hidden password, no bytes at all.
    const TraceRow pw = ParseTraceLine("ttyUSB1       5.000  TX  0A    14  password (3 characters, not shown)  | 05 0A 09 00 ** ** ** ** ** ** ** ** ** **");
    EXPECT_EQ(pw.source, "ttyUSB1");
    // A hidden password keeps its ten "**" placeholders in the bytes text rather than having them
    // dropped.
    EXPECT_EQ(pw.bytes.count("**"), 10);
    // An event line has no '|' part, so its bytes come back empty and the meaning runs to the end
    // of the line.
    const TraceRow event = ParseTraceLine("      20.001  --  --     0  line quiet after 100 ms");
    EXPECT_EQ(event.direction, "--");
    EXPECT_TRUE(event.bytes.isEmpty());
    EXPECT_EQ(event.meaning, "line quiet after 100 ms");

    // Anything else (a heading, a note) is kept whole.
    const TraceRow other = ParseTraceLine("# ZEL470 link traffic, started 2026-12-13T03:00:00.000");
    // A line that does not fit the columns is marked by negative seconds, and its whole text goes
    // into the meaning column.
    EXPECT_LT(other.seconds, 0);
    EXPECT_EQ(other.meaning, "# ZEL470 link traffic, started 2026-12-13T03:00:00.000");
}

TEST(TraceRows, PutsTheLinksWordsIntoRussian)
{
    // Each English meaning is paired with its expected Russian text. The numbers, addresses, names
    // and system messages in the English are carried unchanged into the Russian, often in a
    // different order within the sentence.
    const struct {
        const char* english;
        const char* russian;
    } cases[] = {
        {"opening read: no stray byte, waited 103 ms as usual", "начальное чтение: лишнего байта нет, обычное ожидание 103 мс"},
        {"time-out: nothing of 6 bytes within 550 ms", "тайм-аут: из 6 байт за 550 мс не пришло ничего"},
        {"time-out: 3 of 6 bytes within 550 ms", "тайм-аут: за 550 мс пришло 3 из 6 байт"},
        {"read area 1 at 0x1400 for 172 bytes", "чтение области 1 с адреса 0x1400, 172 байт"},
        {"write area 4 at 0x0100, 256 bytes, bad checksum", "запись области 4 с адреса 0x0100, 256 байт, неверная контрольная сумма"},
        {"area 1 at 0x0000, 256 bytes stored, status 0 (done)", "область 1 с адреса 0x0000, записано 256 байт, статус 0 (выполнено)"},
        {"area 1 at 0x0000, 256 bytes (100 carried)", "область 1 с адреса 0x0000, 256 байт (передано 100)"},
        {"status 2 (refused without the password)", "статус 2 (отказ: нужен пароль)"},
        {"stale frame passed over: area 1 at 0x0200, 256 bytes", "устаревший кадр пропущен: область 1 с адреса 0x0200, 256 байт"},
        {"identify", "идентификация"},
        {"password (empty)", "пароль (пустой)"},
        {"set clock to 13.12.26 03:00:00", "установка часов на 13.12.26 03:00:00"},
        {"device control: kind 1, index 2, parameter 0", "управление: вид 1, номер 2, параметр 0"},
        {"reply to read key code, 9 data bytes", "ответ: чтение кода ключа, 9 байт данных"},
        {"identity ZEL470, KV-20M, hardware 14.03, firmware 01.04, IMEI 356938035643809",
         "идентификация ZEL470, KV-20M, аппаратная версия 14.03, микропрограмма 01.04, IMEI 356938035643809"},
        {"2 byte(s) outside any frame dropped", "отброшено байт вне кадров: 2"},
        {"attempt 2 of 3", "попытка 2 из 3"},
        {"open /dev/pts/3", "открыт /dev/pts/3"},
        {"cannot open ttyUSB0: Permission denied", "не открывается ttyUSB0: Permission denied"},
        {"line: 2 retries, 0 dropped bytes, 1 stale frame, 0 checksum errors, longest wait 1830 ms",
         "линия: повторов 2, отброшено байт 0, устаревших кадров 1, ошибок контрольной суммы 0, наибольшее ожидание 1830 мс"},
        // Words it does not know stay as they are.
        {"filler 12", "filler 12"},
    };
    // The Russian is compared as UTF-8 bytes. The English text is streamed on a failure so the
    // report names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(RussianTraceMeaning(QString::fromUtf8(c.english)).toStdString(), std::string(c.russian)) << c.english;
}
