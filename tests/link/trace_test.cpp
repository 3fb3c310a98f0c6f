// The traffic log: what a frame means, what a traced exchange writes, and the log's
// own bookkeeping (kept lines, file, notices).
#include "link/frame.h"
#include "link/frame_meaning.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "sim/sim_port.h"

#include "qt_print.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Builds a byte string from integers, keeping only the low byte of each, so frames can be written
// out byte by byte in the case tables.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b += char(v);
    return b;
}

// A view of the array's bytes with no copy; the pointer is valid only while that QByteArray lives
// unchanged.
const std::uint8_t* u8(const QByteArray& b) { return reinterpret_cast<const std::uint8_t*>(b.constData()); }

// Builds an area reply whose body is a 4-byte address and a 2-byte count, followed by one of two
// tails. With a status it is the two bytes (status, 0). Without one (status -1) it is `count`
// filler bytes of 0x11. So areaReply(6, 0x0100, 256, 0) has an 8-byte body, and areaReply(7,
// 0x0400, 256) has a 262-byte body.
QByteArray areaReply(std::uint8_t code, std::uint32_t address, int count, int status = -1)
{
    QByteArray body(6, '\0');
    putU32(reinterpret_cast<std::uint8_t*>(body.data()), address);
    putU16(reinterpret_cast<std::uint8_t*>(body.data()) + 4, std::uint16_t(count));
    if (status >= 0)
        body += bytes({status, 0});
    else
        body += QByteArray(count, '\x11');
    return BuildReply(code, body);
}

// Each case pairs a frame with the command code and the words the log should show. Anything that
// is not a request frame gets code -1. The set-clock payload goes in as year, month, day, hour,
// minute, second ({24, 5, 17, 9, 3, 7}) and is shown as 17.05.24 09:03:07. A bad checksum still
// names the command and adds a note.
TEST(FrameMeaning, RequestsInWords)
{
    const struct {
        QByteArray frame;
        int code;
        const char* text;
    } cases[] = {
        {BuildRequest(Cmd::Identify), 5, "identify"},
        {BuildRequest(Cmd::Status), 12, "read status"},
        {BuildRequest(7, u8(bytes({0x00, 0x04, 0, 0, 0x00, 0x01, 0, 0})), 8), 7, "read area 1 at 0x0400 for 256 bytes"},
        {BuildRequest(22, u8(bytes({0x00, 0x46, 0, 0, 112, 0}) + QByteArray(112, 'x')), 118), 22,
         "write area 6 at 0x4600, 112 bytes"},
        {BuildRequest(Cmd::SetClock, u8(bytes({24, 5, 17, 9, 3, 7})), 6), 13, "set clock to 17.05.24 09:03:07"},
        {BuildRequest(Cmd::DeviceControl, u8(bytes({2, 0, 3})), 3), 20, "device control: kind 2, index 0, parameter 3"},
        {BuildRequest(Cmd::Restart, u8(bytes({0})), 1), 16, "restart"},
        {QByteArray("BINARY\r"), -1, "preamble \"BINARY\\r\""},
        {QByteArray("hello"), -1, "5 bytes, not a request frame"},
        {bytes({0x05, 0x05, 0x00, 0x00, 0x00}), 5, "identify, bad checksum"},
    };
    // For every case but the password nothing is masked, so hiddenCount must stay 0.
    for (const auto& c : cases) {
        const RequestMeaning m = DescribeRequest(u8(c.frame), int(c.frame.size()));
        EXPECT_EQ(m.code, c.code) << c.text;
        EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.hiddenCount, 0) << c.text;
    }
    // The password never reaches the log: its bytes and the checksum are covered.
    const QByteArray password = BuildRequest(Cmd::Password, u8(QByteArray("secret\0\0\0", 9)), 9);
    // The nine-byte payload is "secret" padded with zeros, and the text counts only its six
    // characters. The mask starts after the four header bytes and covers ten bytes: the nine
    // payload bytes and the checksum.
    const RequestMeaning m = DescribeRequest(u8(password), int(password.size()));
    EXPECT_EQ(m.text, "password (6 characters, not shown)");
    EXPECT_EQ(m.hiddenFrom, 4);
    EXPECT_EQ(m.hiddenCount, 10);
}

// A reply is read in the light of the request that caused it, so each case names the request code.
// A reply naming another command gets its own wording instead of a decoding.
TEST(FrameMeaning, RepliesInWords)
{
    sim::SimEngine engine;
    const IdentityBlock id = engine.identityBlock();
    const QByteArray identity = BuildReply(Cmd::Identify, QByteArray(reinterpret_cast<const char*>(id.data()), kIdentitySize));
    // XOR with 0x33 always changes the last byte, so the checksum no longer matches while the body
    // stays readable.
    QByteArray badChecksum = BuildReply(Cmd::Apply, bytes({0}));
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x33);
    // Only the first eight bytes show up, as the hex key; the remaining four bytes are not part of
    // the expected text.
    QByteArray key = bytes({1, 2, 3, 4, 5, 6, 7, 8, 3, 0, 0, 0});
    const struct {
        int request;
        QByteArray reply;
        const char* text;
    } cases[] = {
        {17, BuildReply(17, bytes({2})), "status 2 (refused without the password)"},
        {15, BuildReply(15, bytes({0})), "status 0 (done)"},
        {16, BuildReply(16, bytes({1})), "status 1 (FLASH operation failed)"},
        {6, areaReply(6, 0x0100, 256, 0), "area 1 at 0x0100, 256 bytes stored, status 0 (done)"},
        {7, areaReply(7, 0x0400, 256), "area 1 at 0x0400, 256 bytes"},
        {5, identity, "identity ZEL470, KV-20M, hardware 14.03, firmware 01.04, IMEI 356938035643809"},
        {5, BuildReply(12, QByteArray(kIdentitySize, '\0')), "reply names command 12, not 5"},
        {15, badChecksum, "status 0 (done), bad checksum"},
        {14, BuildReply(14, key), "key 0102030405060708 presented"},
        {12, BuildReply(12, QByteArray(kStatusBlockSize, '\0')), "status block, 56 bytes"},
    };
    // The whole reply, checksum included, is handed over; the text must match exactly.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeReply(c.request, u8(c.reply), int(c.reply.size())), QString::fromUtf8(c.text));
}

// One line of the log taken apart.
struct Line {
    // The -1 defaults mark a line that did not parse, which the caller catches through ms.
    double ms = -1;
    QString direction;
    QString code;
    int length = -1;
    QString meaning;
    QString hex;
};

Line parse(const QString& text)
{
    // The time needs exactly three decimals, and fields are split by two spaces. The meaning is
    // matched non-greedily, so a trailing "  | hex" part goes to the last capture; a line without
    // hex leaves that capture empty.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d+\.\d{3})  (TX|RX|--)  (\S\S)  \s*(\d+)  (.*?)(?:  \| (.*))?$)"));
    const auto m = re.match(text);
    // An unmatched line comes back with ms -1.
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble(), m.captured(2), m.captured(3), m.captured(4).toInt(), m.captured(5), m.captured(6)};
}

// Upper-case hex with one space between bytes, the form of the log's hex column; n bytes give 3n-1
// characters, as checked at the reply lines.
QString hexOf(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

class TracedLink : public ::testing::Test {
protected:
    // Runs one link operation and keeps the latest report text, so a failing assertion can print
    // why the operation failed.
    int run(BytePort& port, LinkOperation op, void* buffer, int size, int area = 0)
    {
        LinkCallbacks cb;
        cb.report = [this](const QString& t, ReportColour) { last = t; };
        return RunLinkOperation(port, LinkRequest{int(op), area, static_cast<std::uint8_t*>(buffer), size, 0}, cb);
    }
    QTemporaryDir dir;
    QString last;
};

TEST_F(TracedLink, AReadOverAPseudoTerminalListsEveryFrameInOrder)
{
    sim::SimEngine engine;
    // start() gives the slave path of a pseudo-terminal served by the simulator; an empty path
    // means it could not be made.
    sim::SimHost host(engine);
    const QString path = host.start();
    ASSERT_FALSE(path.isEmpty());
    auto log = std::make_shared<TraceLog>();
    // Every byte written or read through the serial port also passes into the shared log.
    TracingPort port(std::make_unique<SerialBytePort>(path), log);

    // Not recorded: the log is off until it has a file.
    auto pw = PasswordPayload(QByteArray());
    // The password exchange happens with the log off, so no sequence number is used and
    // lastSequence() stays 0.
    ASSERT_EQ(run(port, LinkOperation::SendPassword, pw.data(), 9), 0) << last.toStdString();
    EXPECT_EQ(log->lastSequence(), 0);

    const QString file = dir.filePath("trace.txt");
    // Opening a file turns the log on; the failed open in the TraceLog test shows that failure
    // leaves it off.
    ASSERT_TRUE(log->openFile(file));
    QByteArray config(kConfigurationSize, '\0');
    // The configuration area is read in chunks of at most 256 bytes: 20 full chunks and a last one
    // of 172, 5292 bytes in all by the loop below.
    ASSERT_EQ(run(port, LinkOperation::ReadArea, config.data(), kConfigurationSize, 1), 0) << last.toStdString();

    const QStringList lines = log->lines();
    QList<Line> parsed;
    for (const QString& l : lines) {
        parsed << parse(l);
        // Every line must parse, otherwise the index arithmetic below would be off.
        ASSERT_GE(parsed.back().ms, 0) << l.toStdString();
    }
    // open, preamble, opening read, 21 request/reply pairs, close.
    ASSERT_EQ(parsed.size(), 3 + 2 * 21 + 1);
    EXPECT_EQ(parsed[0].meaning, "open " + path);
    EXPECT_EQ(parsed[1].direction, "TX");
    EXPECT_EQ(parsed[1].meaning, "preamble \"BINARY\\r\"");
    EXPECT_EQ(parsed[1].hex, "42 49 4E 41 52 59 0D");
    EXPECT_EQ(parsed[2].direction, "RX");
    EXPECT_TRUE(parsed[2].meaning.startsWith("opening read: no stray byte, waited")) << parsed[2].meaning.toStdString();
    for (int chunk = 0; chunk < 21; ++chunk) {
        const int count = chunk < 20 ? 256 : 172;
        // The hex digits are upper-cased and the "0X" prefix is turned back into "0x". For chunk
        // 10, 2560 becomes "0x0A00".
        const QString address = QStringLiteral("0x%1").arg(chunk * 256, 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
        const Line& tx = parsed[3 + 2 * chunk];
        const Line& rx = parsed[4 + 2 * chunk];
        SCOPED_TRACE(chunk);
        EXPECT_EQ(tx.direction, "TX");
        EXPECT_EQ(tx.code, "07");
        EXPECT_EQ(tx.length, kAreaReadRequestSize);
        EXPECT_EQ(tx.meaning, QStringLiteral("read area 1 at %1 for %2 bytes").arg(address).arg(count));
        std::uint8_t payload[8] = {};
        putU32(payload, std::uint32_t(chunk * 256));
        putU16(payload + 4, std::uint16_t(count));
        EXPECT_EQ(tx.hex, hexOf(BuildRequest(7, payload, 8)));
        EXPECT_EQ(rx.direction, "RX");
        EXPECT_EQ(rx.code, "07");
        EXPECT_EQ(rx.length, areaReadReplySize(count));
        EXPECT_EQ(rx.meaning, QStringLiteral("area 1 at %1, %2 bytes").arg(address).arg(count));
        // The hex column holds the whole reply, 3n-1 characters for n bytes.
        EXPECT_EQ(rx.hex.size(), areaReadReplySize(count) * 3 - 1);
        EXPECT_LE(tx.ms, rx.ms);
    }
    EXPECT_EQ(parsed.back().meaning, "close " + path);

    // The file holds a heading and then the same lines.
    log->flush();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final newline.
    QStringList written = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(written.isEmpty());
    // The heading is taken off before the rest is compared line for line with the kept lines.
    EXPECT_TRUE(written.takeFirst().startsWith("# ZEL470 link traffic"));
    EXPECT_EQ(written, lines);
}

TEST_F(TracedLink, TimeOutsArePlainAndThePasswordStaysOut)
{
    sim::SimEngine engine;
    auto log = std::make_shared<TraceLog>();
    // Enabled without a file, so lines are kept only in memory.
    log->setEnabled(true);
    TracingPort port(std::make_unique<sim::SimEnginePort>(engine), log);

    // With the engine silent toward identification, every attempt ends in a time-out.
    ASSERT_TRUE(engine.setFaults("silence@5"));
    IdentityBlock id{};
    EXPECT_NE(run(port, LinkOperation::Identify, id.data(), kIdentitySize), 0);
    int requests = 0;
    int timeOuts = 0;
    for (const QString& l : log->lines()) {
        const Line line = parse(l);
        requests += line.direction == "TX" && line.meaning == "identify";
        // A time-out line states how many bytes were awaited and that none came.
        timeOuts += line.direction == "RX" && line.meaning.startsWith("time-out: nothing of 93 bytes within");
    }
    // Each attempt is logged as a request of its own, followed by its own time-out line.
    EXPECT_EQ(requests, 3); // every attempt
    EXPECT_EQ(timeOuts, 3);

    engine.setFaults(QList<sim::Fault>{});
    // Earlier lines are dropped so the password check sees only the next exchange.
    log->clearKept();
    auto pw = PasswordPayload(QByteArray("secret"));
    // The result does not matter here, only what the log wrote.
    run(port, LinkOperation::SendPassword, pw.data(), int(pw.size()));
    const QString all = log->lines().join('\n');
    // The four header bytes stay visible, and the payload and checksum are starred, matching
    // hiddenFrom 4 and hiddenCount 10 above.
    EXPECT_TRUE(all.contains("password (6 characters, not shown)  | 05 11 09 00 ** ** ** ** ** ** ** ** ** **"))
        << all.toStdString();
    // left(8) is the hex of the first three password characters; even that fragment must not
    // appear.
    EXPECT_FALSE(all.contains(hexOf("secret").left(8)));
}

TEST(TraceLog, KeepsTheLastLinesAndTellsWhenSomethingCame)
{
    // Room for three lines: older lines fall out as new ones come.
    TraceLog log(3);
    int notices = 0;
    log.setNotifier([&notices] { ++notices; });
    for (int i = 1; i <= 5; ++i)
        log.addLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(log.lines(), (QStringList{"line 3", "line 4", "line 5"}));
    EXPECT_EQ(log.lastSequence(), 5);
    // The notifier fires once and then stays quiet until notified() is called, however many lines
    // arrive.
    EXPECT_EQ(notices, 1); // once until the reader has looked
    qint64 last = 0;
    // linesAfter gives the lines with a sequence number above the one passed and sets `last` to
    // the newest sequence.
    EXPECT_EQ(log.linesAfter(4, &last), QStringList{"line 5"});
    EXPECT_EQ(log.linesAfter(0, &last), (QStringList{"line 3", "line 4", "line 5"})); // older ones are gone
    EXPECT_EQ(last, 5);
    // Re-arms the notifier, so the next line fires it again.
    log.notified();
    log.addLine(QStringLiteral("line 6"));
    EXPECT_EQ(notices, 2);

    QTemporaryDir dir;
    ASSERT_TRUE(log.saveKept(dir.filePath("kept.txt")));
    QFile saved(dir.filePath("kept.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("line 4\nline 5\nline 6\n"));

    QString error;
    // A path that cannot be created fails with an error text and leaves the log disabled.
    EXPECT_FALSE(log.openFile(dir.filePath("no/such/dir/trace.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(log.enabled());
}

} // namespace
} // namespace zel
