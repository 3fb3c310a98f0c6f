// zelctl ports and --trace: finding the controller among pseudo-terminals and the
// traffic log of the device commands, as a script would run them.
#include "fake_line.h"

#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Result of one zelctl run; code stays -1 when the process did not finish in time.
struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

// Runs the zelctl binary with a 60 s limit; on timeout it kills the process and returns the
// default result, so every check on the exit code fails instead of the test hanging.
CliResult zelctl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEL_ZELCTL), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString readFile(const QString& path)
{
    QFile f(path);
    // An unopenable file reads as an empty string, so the contains() checks fail rather than the
    // test stopping.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test runs a simulated controller in process; start() returns the path it serves, empty when
// it could not start. engine is declared before host, so it is built first and host{engine}
// receives a constructed object.
class PortCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        controller = host.start();
        ASSERT_FALSE(controller.isEmpty());
    }
    QTemporaryDir dir;
    sim::SimEngine engine;
    sim::SimHost host{engine};
    QString controller;
};

TEST_F(PortCli, ProbeFindsTheControllerAmongSilentNoisyAndMissingPorts)
{
    test::FakeLine silent(test::FakeLine::Silent);
    test::FakeLine garbage(test::FakeLine::Garbage);
    const QString missing = dir.filePath("ttyGone");
    const QString trace = dir.filePath("probe.txt");
    // Four ports are probed in the order given: the JSON "ports" array follows that order, which
    // the loop below relies on when it indexes expected[] by position, and "found" names the
    // controller's port.
    const CliResult r = zelctl({"ports", "--probe", "--json", "--trace", trace, "--port", silent.path(), "--port", garbage.path(),
                          "--port", missing, "--port", controller});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject top = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(top.value("found").toString(), controller);
    const QJsonArray ports = top.value("ports").toArray();
    ASSERT_EQ(ports.size(), 4);
    const struct {
        QString name;
        const char* result;
        QString text;
    } expected[] = {
        {silent.path(), "no-controller", "Нет ответа от устройства"},
        {garbage.path(), "no-controller", "Нет корректного ответа от устройства"},
        {missing, "cannot-open", "Невозможно открыть " + missing},
        {controller, "found", "ZEL470, KV-20M, 01.04, IMEI 356938035643809"},
    };
    for (int i = 0; i < 4; ++i) {
        const QJsonObject port = ports[i].toObject();
        const QJsonObject probe = port.value("probe").toObject();
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(port.value("name").toString(), expected[i].name);
        EXPECT_EQ(probe.value("result").toString(), QLatin1String(expected[i].result));
        EXPECT_TRUE(probe.value("text").toString().startsWith(expected[i].text)) << probe.value("text").toString().toStdString();
    }
    // Only the answering port carries the identity fields model, modification, firmware and IMEI.
    const QJsonObject found = ports[3].toObject().value("probe").toObject();
    EXPECT_EQ(found.value("model").toString(), "ZEL470");
    EXPECT_EQ(found.value("modification").toString(), "KV-20M");
    EXPECT_EQ(found.value("firmware").toString(), "01.04");
    EXPECT_EQ(found.value("imei").toString(), "356938035643809");

    // The probe trace records each open, each port that could not be opened and the identity
    // reported by the controller.
    const QString log = readFile(trace);
    EXPECT_TRUE(log.contains("open " + silent.path()));
    EXPECT_TRUE(log.contains("cannot open " + missing));
    EXPECT_TRUE(log.contains("identity ZEL470, KV-20M, hardware 14.03, firmware 01.04"));
}

TEST_F(PortCli, ExitCodesAndThePlainList)
{
    test::FakeLine silent(test::FakeLine::Silent);
    // With no controller answering, ports --probe exits 2 and prints a tab-separated line with
    // empty columns and the result.
    CliResult r = zelctl({"ports", "--probe", "--port", silent.path()});
    EXPECT_EQ(r.code, 2) << "no controller answered";
    EXPECT_EQ(r.out, silent.path() + "\t\t\t\tno-controller: Нет ответа от устройства\n");

    // Without --probe the port is only listed, with empty columns, and the command exits 0.
    r = zelctl({"ports", "--port", controller});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, controller + "\t\t\t\n"); // listed, not asked

    // A second simulated controller with a different firmware value: a probe finding only it exits
    // 3.
    sim::SimOptions older;
    older.identity.firmware = 0x0101;
    sim::SimEngine oldEngine(older);
    sim::SimHost oldHost(oldEngine);
    const QString oldPath = oldHost.start();
    ASSERT_FALSE(oldPath.isEmpty());
    r = zelctl({"ports", "--probe", "--port", oldPath});
    EXPECT_EQ(r.code, 3) << "only an unsupported controller";

    // Each of these is bad usage with exit 64, --trace given to ports without --probe among them.
    for (const QStringList& bad : {QStringList{"ports", "--bogus"}, QStringList{"ports", "--port"},
                                   QStringList{"ports", "--trace", dir.filePath("t.txt")}})
        EXPECT_EQ(zelctl(bad).code, 64) << bad.join(' ').toStdString();
}

TEST_F(PortCli, DeviceCommandsWriteTheirTraffic)
{
    const QString identifyTrace = dir.filePath("identify.txt");
    CliResult r = zelctl({"identify", "--port", controller, "--trace", identifyTrace});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The trace starts with a header line; the preamble, the identify frame and its answer follow
    // at the checked positions.
    QStringList lines = readFile(identifyTrace).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("# ZEL470 link traffic"));
    EXPECT_TRUE(lines[2].contains("TX  --     7  preamble \"BINARY\\r\"")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].contains("TX  05     5  identify  | 05 05 00 00 FB")) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].contains("RX  05    93  identity ZEL470")) << lines[5].toStdString();

    const QString readTrace = dir.filePath("read.txt");
    r = zelctl({"read", "--port", controller, "-o", dir.filePath("c.cnt"), "--trace", readTrace});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A read sends exactly 21 area requests, each traced as one TX line.
    EXPECT_EQ(readFile(readTrace).count("TX  07    13  read area 1 at 0x"), 21);

    const QString diffTrace = dir.filePath("diff.txt");
    r = zelctl({"diff", "--port", controller, "--trace", diffTrace, dir.filePath("c.cnt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // diff's trace holds exactly 20 area answers of 267 bytes.
    EXPECT_EQ(readFile(diffTrace).count("RX  07   267  area 1 at 0x"), 20);

    // A log that cannot be written stops the command before anything is sent.
    r = zelctl({"identify", "--port", controller, "--trace", dir.filePath("no/such/dir/t.txt")});
    EXPECT_EQ(r.code, 7);
    EXPECT_TRUE(r.err.contains("cannot write the trace")) << r.err.toStdString();
}

} // namespace
} // namespace zel
