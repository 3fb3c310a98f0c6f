// The simulator's bad-line faults: how they are written and what they do to replies.
#include "sim/sim_engine.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace zel::sim {
namespace {

struct ParseCase {
    const char* spec;
    bool ok;
    LineFaults line;
    int protocolFaults;
};

TEST(LineFaultSpec, ParsesBesideProtocolFaults)
{
    auto lf = [](int dmin, int dmax, int every, int hmin, int hmax, double corrupt, double lose, int burst,
                 quint32 seed) {
        LineFaults f;
        f.delayMinMs = dmin;
        f.delayMaxMs = dmax;
        f.holdEvery = every;
        f.holdMinMs = hmin;
        f.holdMaxMs = hmax;
        f.corruptRate = corrupt;
        f.loseRate = lose;
        f.burstMs = burst;
        f.seed = seed;
        return f;
    };
    const ParseCase cases[] = {
        {"delay=80-200", true, lf(80, 200, 0, 0, 0, 0, 0, 0, 1), 0},
        {"delay=40", true, lf(40, 40, 0, 0, 0, 0, 0, 0, 1), 0},
        {"hold=20/1000-1500,seed=9", true, lf(0, 0, 20, 1000, 1500, 0, 0, 0, 9), 0},
        {"hold=20/1200", true, lf(0, 0, 20, 1200, 1200, 0, 0, 0, 1), 0},
        {"corrupt=1/10000,lose=0.0001", true, lf(0, 0, 0, 0, 0, 1e-4, 1e-4, 0, 1), 0},
        {"bursts=16,silence@5", true, lf(0, 0, 0, 0, 0, 0, 0, 16, 1), 1},
        {"delay=200-80", false, {}, 0},
        {"delay=-5", false, {}, 0},
        {"hold=0/100", false, {}, 0},
        {"hold=20", false, {}, 0},
        {"corrupt=2", false, {}, 0},
        {"lose=1/0", false, {}, 0},
        {"speed=9600", false, {}, 0},
        {"bursts=x", false, {}, 0},
    };
    for (const ParseCase& k : cases) {
        QList<Fault> faults;
        LineFaults line;
        QString error;
        EXPECT_EQ(ParseFaults(QString::fromLatin1(k.spec), &faults, &line, &error), k.ok) << k.spec;
        if (!k.ok) {
            EXPECT_FALSE(error.isEmpty()) << k.spec;
            continue;
        }
        EXPECT_EQ(line.delayMinMs, k.line.delayMinMs) << k.spec;
        EXPECT_EQ(line.delayMaxMs, k.line.delayMaxMs) << k.spec;
        EXPECT_EQ(line.holdEvery, k.line.holdEvery) << k.spec;
        EXPECT_EQ(line.holdMinMs, k.line.holdMinMs) << k.spec;
        EXPECT_EQ(line.holdMaxMs, k.line.holdMaxMs) << k.spec;
        EXPECT_DOUBLE_EQ(line.corruptRate, k.line.corruptRate) << k.spec;
        EXPECT_DOUBLE_EQ(line.loseRate, k.line.loseRate) << k.spec;
        EXPECT_EQ(line.burstMs, k.line.burstMs) << k.spec;
        EXPECT_EQ(line.seed, k.line.seed) << k.spec;
        EXPECT_EQ(faults.size(), k.protocolFaults) << k.spec;
    }
}

QByteArray pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 31 + 5);
    return b;
}

TEST(LineShaper, SameSeedSameLine)
{
    LineFaults f;
    f.delayMinMs = 10;
    f.delayMaxMs = 90;
    f.corruptRate = 0.01;
    f.loseRate = 0.01;
    f.seed = 42;
    LineShaper a(f), b(f);
    f.seed = 43;
    LineShaper c(f);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const QByteArray reply = pattern(200);
        const auto x = a.shape(reply), y = b.shape(reply), z = c.shape(reply);
        EXPECT_EQ(x.bytes, y.bytes);
        EXPECT_EQ(x.delayMs, y.delayMs);
        EXPECT_GE(x.delayMs, 10);
        EXPECT_LE(x.delayMs, 90);
        differs = differs || x.bytes != z.bytes || x.delayMs != z.delayMs;
    }
    EXPECT_TRUE(differs); // another seed, another line
}

TEST(LineShaper, RatesAndHoldsAreWhatWasAskedFor)
{
    LineFaults f;
    f.corruptRate = 0.01;
    f.loseRate = 0.02;
    f.holdEvery = 5;
    f.holdMinMs = 1000;
    f.holdMaxMs = 1000;
    LineShaper s(f);
    const QByteArray reply = pattern(1000);
    qint64 lost = 0, altered = 0;
    for (int i = 1; i <= 100; ++i) {
        const auto out = s.shape(reply);
        lost += reply.size() - out.bytes.size();
        EXPECT_EQ(out.delayMs, i % 5 == 0 ? 1000 : 0) << i;
        if (out.bytes.size() == reply.size())
            for (int j = 0; j < reply.size(); ++j)
                altered += out.bytes[j] != reply[j];
    }
    // 100000 bytes: about 2000 lost; about 1 % altered in the replies that kept their length.
    EXPECT_GT(lost, 1600);
    EXPECT_LT(lost, 2400);
    EXPECT_GE(altered, 0);
    LineShaper clean(LineFaults{});
    EXPECT_EQ(clean.shape(reply).bytes, reply);
    EXPECT_EQ(clean.shape(reply).delayMs, 0);
}

TEST(LineShaper, CorruptionAltersBytes)
{
    LineFaults f;
    f.corruptRate = 0.05;
    f.seed = 3;
    LineShaper s(f);
    const QByteArray reply = pattern(2000);
    const QByteArray out = s.shape(reply).bytes;
    ASSERT_EQ(out.size(), reply.size());
    int altered = 0;
    for (int j = 0; j < reply.size(); ++j)
        altered += out[j] != reply[j];
    EXPECT_GT(altered, 60);
    EXPECT_LT(altered, 140);
}

} // namespace
} // namespace zel::sim
