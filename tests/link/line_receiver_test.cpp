// The frame receiver on a line with timed deliveries: late, joined, stale, broken and
// noisy replies, and stalls against the attempts' windows.
#include "link/exchange.h"
#include "link/frame.h"
#include "timed_port.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using test::TimedPort;
using Deliveries = QList<TimedPort::Delivery>;

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// The query of these cases: status code 12 with 4 data bytes, a 9-byte reply whose
// window is 100 + 3 * 9 = 127 ms.
constexpr int kSize = 4;
constexpr int kWindow = 127;
const QByteArray kData = hex("0a0b0c0d");
const QByteArray kAnswer = BuildReply(Cmd::Status, kData);
const QByteArray kStale = BuildReply(Cmd::Identify, hex("11223344")); // answers an identify

QByteArray corrupt(QByteArray f, int at)
{
    f[at] = char(f[at] ^ 0x40);
    return f;
}

struct Case {
    const char* name;
    // Deliveries for request 0, 1, 2; a request past the list gets none.
    QList<Deliveries> script;
    int result;      // 0 taken, 1 failed
    int text;        // the failure text, -1 on success
    int attempts;
    LineHealth health; // longestWaitMs: -1 to leave unchecked
};

std::vector<Case> cases()
{
    const QByteArray dropped = kAnswer.left(5) + kAnswer.mid(6);
    return {
        {"clean", {{{4, kAnswer}}}, 0, -1, 1, {0, 0, 0, 0, 4}},
        // Arrives after the window, while the line is watched for quiet.
        {"lateWithinQuietWait", {{{200, kAnswer}}}, 0, -1, 1, {0, 0, 0, 0, 200}},
        // Arrives after the request went out again: the same request, so it is the answer.
        {"lateAcrossRetry", {{{300, kAnswer}}, {{300, kAnswer}}}, 0, -1, 2, {1, 0, 0, 0, 300}},
        {"joinedWithStale", {{{4, kStale + kAnswer}}}, 0, -1, 1, {0, 0, 1, 0, 4}},
        {"staleThenAnswer", {{{4, kStale}, {60, kAnswer}}}, 0, -1, 1, {0, 0, 1, 0, 60}},
        {"garbageBeforeStart", {{{4, hex("ff0013") + kAnswer}}}, 0, -1, 1, {0, 3, 0, 0, 4}},
        // A start byte in the noise whose length field promises a long frame.
        {"falseStartInNoise", {{{4, hex("05ff00") + kAnswer}}}, 0, -1, 1, {0, 3, 0, 0, 4}},
        {"badChecksumRetried", {{{4, corrupt(kAnswer, 6)}}, {{4, kAnswer}}}, 0, -1, 2, {1, 9, 0, 1, -1}},
        {"droppedByteRetried", {{{4, dropped}}, {{4, kAnswer}}}, 0, -1, 2, {1, 8, 0, 0, -1}},
        // Part of the frame, a stall past the window, the rest while waiting for quiet.
        {"stallInsideFrame", {{{4, kAnswer.left(3)}, {180, kAnswer.mid(3)}}}, 0, -1, 1, {0, 0, 0, 0, 180}},
        // Held back until the last attempt's longer window.
        {"stallWithinLastWindow", {{{1400, kAnswer}}}, 0, -1, 3, {2, 0, 0, 0, 1400}},
        {"stallBeyondLastWindow", {{{2500, kAnswer}}}, 1, TextNoReply, 3, {2, 0, 0, 0, -1}},
        {"silent", {}, 1, TextNoReply, 3, {2, 0, 0, 0, 3 * kWindow + 2 * kQuietLineMs + kLastChanceMs}},
        {"alwaysCorrupt", {{{4, corrupt(kAnswer, 6)}}, {{4, corrupt(kAnswer, 6)}}, {{4, corrupt(kAnswer, 6)}}},
         1, TextTransferError2, 3, {2, 27, 0, 3, -1}},
        {"alwaysStale", {{{4, kStale}}, {{4, kStale}}, {{4, kStale}}}, 1, TextTransferError3, 3, {2, 0, 3, 0, -1}},
        {"alwaysShort", {{{4, kAnswer.left(7)}}, {{4, kAnswer.left(7)}}, {{4, kAnswer.left(7)}}}, 1, TextBadReply, 3,
         {2, 21, 0, 0, -1}},
    };
}

class LineReceiver : public ::testing::TestWithParam<Case> {};

TEST_P(LineReceiver, TakesTheAnswerOrSaysWhy)
{
    const Case& k = GetParam();
    TimedPort port([&](const QByteArray&, int index) { return index < k.script.size() ? k.script[index] : Deliveries{}; });
    ASSERT_TRUE(port.open());
    QStringList reports;
    LinkExchange link(port, BuiltInLinkStatusTexts(), [&](const QString& t, ReportColour) { reports << t; });
    std::uint8_t dest[kSize] = {0xEE, 0xEE, 0xEE, 0xEE};
    const qint64 began = port.now;
    EXPECT_EQ(link.QueryExchange(Cmd::Status, dest, kSize), k.result);
    EXPECT_EQ(port.frames().size(), k.attempts);
    for (const QByteArray& f : port.frames())
        EXPECT_EQ(f, BuildRequest(Cmd::Status)); // every attempt the same request
    if (k.result == 0) {
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dest), kSize), kData);
        EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
    } else {
        EXPECT_EQ(dest[0], 0xEE);
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.back(), BuiltInLinkStatusTexts().at(k.text));
    }
    const LineHealth& h = link.health();
    EXPECT_EQ(h.retries, k.health.retries);
    EXPECT_EQ(h.droppedBytes, k.health.droppedBytes);
    EXPECT_EQ(h.staleFrames, k.health.staleFrames);
    EXPECT_EQ(h.checksumErrors, k.health.checksumErrors);
    if (k.health.longestWaitMs >= 0) {
        EXPECT_EQ(h.longestWaitMs, k.health.longestWaitMs);
    }
    // Whatever the line does, a failure comes in bounded time: the opening read, three
    // windows, two quiet waits and the last chance.
    EXPECT_LE(port.now - began, 103 + 3 * kWindow + 2 * kQuietWaitCapMs + kLastChanceMs + kInterByteTimeoutMs);
}

INSTANTIATE_TEST_SUITE_P(Table, LineReceiver, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A read whose earlier chunk is answered again (a late duplicate) passes it over and
// takes the chunk it asked for.
TEST(LineReceiverArea, StaleChunkIsPassedOver)
{
    QByteArray memory(300, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char(i * 13 + 1);
    auto answer = [&](const QByteArray& request) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(request.constData());
        const int address = int(getU32(p + 4));
        const int count = getU16(p + 8);
        return BuildReply(7, request.mid(4, 6) + memory.mid(address, count));
    };
    QByteArray previous;
    TimedPort port([&](const QByteArray& request, int) {
        Deliveries d;
        if (!previous.isEmpty())
            d.append({2, answer(previous)});
        d.append({10, answer(request)});
        previous = request;
        return d;
    });
    ASSERT_TRUE(port.open());
    LinkExchange link(port, BuiltInLinkStatusTexts(), {});
    QByteArray dest(300, '\0');
    ASSERT_EQ(link.AreaReadExchange(1, 0, reinterpret_cast<std::uint8_t*>(dest.data()), 300), 0);
    EXPECT_EQ(dest, memory);
    EXPECT_EQ(port.frames().size(), 2);
    EXPECT_EQ(link.health().staleFrames, 1);
    EXPECT_EQ(link.health().retries, 0);
}

// A write whose answers come late on every chunk still writes every chunk once or
// twice, never skips one, and counts what it confirmed.
TEST(LineReceiverArea, SlowControllerWriteConfirmsEveryChunk)
{
    QByteArray memory(600, '\0');
    TimedPort port([&](const QByteArray& request, int) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(request.constData());
        const int address = int(getU32(p + 4));
        const int count = getU16(p + 8);
        memory.replace(address, count, request.mid(10, count));
        return Deliveries{{250, BuildReply(6, request.mid(4, 6) + QByteArray(2, '\0'))}};
    });
    ASSERT_TRUE(port.open());
    LinkExchange link(port, BuiltInLinkStatusTexts(), {});
    QByteArray src(600, '\0');
    for (int i = 0; i < src.size(); ++i)
        src[i] = char(i * 7 + 3);
    ASSERT_EQ(link.AreaWriteExchange(1, 0, reinterpret_cast<const std::uint8_t*>(src.constData()), 600), 0);
    EXPECT_EQ(memory, src);
    EXPECT_EQ(link.chunksWritten(), 3);
    EXPECT_GE(link.health().longestWaitMs, 250);
}

// The monitor gives the last attempt no extra time: a silent controller costs it three
// windows and two quiet waits only.
TEST(LineReceiverTiming, NoLastChanceKeepsSilenceShort)
{
    TimedPort port;
    ASSERT_TRUE(port.open());
    LinkExchange link(port, BuiltInLinkStatusTexts(), {});
    link.setLastChanceMs(0);
    std::uint8_t dest[kSize] = {};
    EXPECT_EQ(link.QueryExchange(Cmd::Status, dest, kSize), 1);
    EXPECT_EQ(link.health().longestWaitMs, 3 * kWindow + 2 * kQuietLineMs);
}

} // namespace
} // namespace zel
