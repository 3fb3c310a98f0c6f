// zelctl provision end to end: `zelctl simulate` processes with their own IMEIs on
// pseudo-terminals, and the bytes each of them holds afterwards.
#include "cli_harness.h"
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "provision/provision_plan.h"
#include "sim/sim_engine.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace zel {
namespace {

using namespace cli_test;

constexpr const char* kImeiA = "350000000000001";
constexpr const char* kImeiB = "350000000000002";
constexpr const char* kImeiC = "350000000000003";
constexpr const char* kImeiD = "350000000000004";

// The configuration area a stopped simulator left in its state file.
QByteArray heldConfiguration(const QString& stateFile)
{
    sim::SimEngine engine;
    if (!engine.loadState(stateFile))
        return {};
    return engine.area(1);
}

QString fieldOf(const QByteArray& area1, const char* key)
{
    DeviceImage image;
    BuildDefaultImage(image);
    image.setArea(1, area1);
    return fieldText(image, *findFieldEntry(QString::fromLatin1(key)));
}

QString sha256Of(const QByteArray& area1)
{
    DeviceImage image;
    image.setArea(1, area1);
    return ConfigurationSha256(image);
}

class ProvisionCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    std::unique_ptr<SimulatorProcess> simulator(const QString& name, const char* imei, const QStringList& extra = {})
    {
        auto s = std::make_unique<SimulatorProcess>(
            path(name), QStringList{"--imei", QString::fromLatin1(imei), "--state", path(name + ".state")} + extra);
        EXPECT_TRUE(s->ready());
        return s;
    }
    QStringList journal() const
    {
        QFile f(path("journal.csv"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Four controllers at once: two with rows, one without (refused), one whose line goes
// away mid-transfer. Each holds its own values; the exit code is the worst one.
TEST_F(ProvisionCli, RightRowsMissingRowAndAnUnpluggedUnit)
{
    const QString base = write("base.txt", "MaskEditPhone[1] = +70000000001\nMaskEditPassword = base\n");
    const QString units = write("units.csv", QStringLiteral("IMEI,MaskEditPhone[2],MaskEditPassword\r\n"
                                                            "%1,+71111111111,\r\n"
                                                            "%2,\"+72222222222\",sms2\r\n"
                                                            "%3,+74444444444,sms4\r\n")
                                                 .arg(kImeiA, kImeiB, kImeiD)
                                                 .toUtf8());
    auto a = simulator("a", kImeiA);
    auto b = simulator("b", kImeiB);
    auto c = simulator("c", kImeiC);
    auto d = simulator("d", kImeiD, {"--fault", "hangup:12"});

    const CliResult r = zelctl({"provision", "--port", path("a"), "--port", path("b"), "--port", path("c"), "--port",
                          path("d"), "--base", base, "--units", units, "--journal", path("journal.csv")});
    EXPECT_EQ(r.code, 9) << r.err.toStdString();
    for (auto* s : {a.get(), b.get(), c.get(), d.get()})
        s->stop();

    const QByteArray heldA = heldConfiguration(path("a.state"));
    const QByteArray heldB = heldConfiguration(path("b.state"));
    ASSERT_FALSE(heldA.isEmpty());
    ASSERT_FALSE(heldB.isEmpty());
    EXPECT_EQ(fieldOf(heldA, "MaskEditPhone[1]"), "+70000000001");
    EXPECT_EQ(fieldOf(heldA, "MaskEditPhone[2]"), "+71111111111");
    EXPECT_EQ(fieldOf(heldA, "MaskEditPassword"), "base");
    EXPECT_EQ(fieldOf(heldB, "MaskEditPhone[1]"), "+70000000001");
    EXPECT_EQ(fieldOf(heldB, "MaskEditPhone[2]"), "+72222222222");
    EXPECT_EQ(fieldOf(heldB, "MaskEditPassword"), "sms2");
    // The refused controller was never written.
    const QByteArray heldC = heldConfiguration(path("c.state"));
    if (!heldC.isEmpty()) {
        EXPECT_EQ(fieldOf(heldC, "MaskEditPhone[1]"), "");
    }

    // One result line per controller on stdout, the same lines in the journal.
    const QStringList out = r.out.split('\n', Qt::SkipEmptyParts);
    const QStringList lines = journal();
    ASSERT_EQ(out.size(), 4) << r.out.toStdString();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "time,port,imei,version,result,sha256");
    EXPECT_EQ(lines.mid(1), out);
    auto lineOf = [&](const char* imei) {
        for (const QString& l : out)
            if (l.contains(QLatin1Char(',') + QLatin1String(imei) + QLatin1Char(',')))
                return l.split(QLatin1Char(','));
        return QStringList();
    };
    EXPECT_EQ(lineOf(kImeiA).mid(1), QStringList({path("a"), kImeiA, "KV-20M.01.04", "ok", sha256Of(heldA)}));
    EXPECT_EQ(lineOf(kImeiB).mid(1), QStringList({path("b"), kImeiB, "KV-20M.01.04", "ok", sha256Of(heldB)}));
    EXPECT_EQ(lineOf(kImeiC).mid(1),
              QStringList({path("c"), kImeiC, "KV-20M.01.04",
                           QStringLiteral("нет строки для IMEI %1 в файле значений").arg(kImeiC), ""}));
    const QStringList failed = lineOf(kImeiD);
    ASSERT_EQ(failed.size(), 6);
    EXPECT_TRUE(failed[4].startsWith(QStringLiteral("Ошибка порта"))) << failed[4].toStdString();
    EXPECT_EQ(failed[5], QString()); // the line went mid-transfer: the controller holds no such configuration

    // Progress on stderr, each text with its port.
    EXPECT_TRUE(r.err.contains(path("a") + QStringLiteral(": Программирование завершено успешно")));
    EXPECT_TRUE(r.err.contains(path("b") + QStringLiteral(": Перезагрузка устройства инициированна")));
}

// Station mode: one port, a controller attached, provisioned and unplugged, then the
// next one; SIGTERM ends the station with 0 when both succeeded.
TEST_F(ProvisionCli, StationModeTwoControllersOneAfterTheOther)
{
    const QString units =
        write("units.csv", QStringLiteral("IMEI,MaskEditPhone[1]\n%1,+71\n%2,+72\n").arg(kImeiA, kImeiB).toUtf8());
    const QString base = write("base.txt", "# the factory configuration\n");
    const QString link = path("line");
    QProcess station;
    station.start(QStringLiteral(ZEL_ZELCTL), {"provision", "--wait", "--port", link, "--base", base, "--units", units,
                                                "--journal", path("journal.csv")});
    ASSERT_TRUE(station.waitForStarted());
    QString out;
    auto waitForLine = [&](const char* imei) {
        QDeadlineTimer deadline(60000);
        while (!out.contains(QLatin1String(imei)) && !deadline.hasExpired())
            if (station.waitForReadyRead(int(deadline.remainingTime())))
                out += QString::fromUtf8(station.readAllStandardOutput());
        return out.contains(QLatin1String(imei));
    };
    {
        SimulatorProcess first(link, {"--imei", kImeiA, "--state", path("first.state")});
        ASSERT_TRUE(first.ready());
        ASSERT_TRUE(waitForLine(kImeiA));
    } // unplugged
    {
        SimulatorProcess second(link, {"--imei", kImeiB, "--state", path("second.state")});
        ASSERT_TRUE(second.ready());
        ASSERT_TRUE(waitForLine(kImeiB));
    }
    station.terminate();
    ASSERT_TRUE(station.waitForFinished(30000));
    EXPECT_EQ(station.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station.exitCode(), 0) << station.readAllStandardError().toStdString();
    const QString err = QString::fromUtf8(station.readAllStandardError());
    EXPECT_TRUE(err.contains(link + QStringLiteral(": ожидание контроллера")));
    EXPECT_TRUE(err.contains(link + QStringLiteral(": ожидание отключения контроллера")));

    EXPECT_EQ(out.count('\n'), 2) << out.toStdString();
    EXPECT_EQ(fieldOf(heldConfiguration(path("first.state")), "MaskEditPhone[1]"), "+71");
    EXPECT_EQ(fieldOf(heldConfiguration(path("second.state")), "MaskEditPhone[1]"), "+72");
    const QStringList lines = journal();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",%1,KV-20M.01.04,ok,").arg(kImeiA)));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",%1,KV-20M.01.04,ok,").arg(kImeiB)));
}

struct BadRun {
    const char* name;
    const char* base;  // content of base.txt
    const char* units; // content of units.csv; nullptr: the file does not exist
    int exit;
    const char* error; // a line of stderr, after the file's path
};

class ProvisionCliRefusal : public ProvisionCli, public ::testing::WithParamInterface<BadRun> {};

// Bad inputs are refused before anything is sent: the port is never even opened (it
// does not exist, which would otherwise fail with "Невозможно открыть") and no
// journal is started.
TEST_P(ProvisionCliRefusal, BeforeAnythingIsSent)
{
    const BadRun& k = GetParam();
    const QString base = write("base.txt", k.base);
    const QString units = k.units ? write("units.csv", k.units) : path("units.csv");
    const CliResult r = zelctl({"provision", "--port", path("nowhere"), "--base", base, "--units", units, "--journal",
                          path("journal.csv")});
    EXPECT_EQ(r.code, k.exit);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    const QString file = QString::fromUtf8(k.error).startsWith("base") ? base : units;
    const QString expected = file + QLatin1Char(':') + QString::fromUtf8(k.error).section(QLatin1Char(':'), 1);
    EXPECT_TRUE(r.err.split('\n').contains(expected)) << r.err.toStdString() << "\nexpected: " << expected.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Невозможно открыть ") + path("nowhere")));
    EXPECT_FALSE(QFileInfo::exists(path("journal.csv")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProvisionCliRefusal,
    ::testing::Values(
        BadRun{"UnknownKey", "# factory\n", "IMEI,MaskEditPhone[1],Phone9\n350000000000001,+7,+7\n", 8,
               "units:1:23: неизвестный ключ Phone9"},
        BadRun{"RepeatedImei", "# factory\n", "IMEI,MaskEditPhone[1]\n350000000000001,+71\n350000000000001,+72\n", 8,
               "units:3:1: IMEI 350000000000001 повторяется (впервые в строке 2)"},
        BadRun{"BadValueInALaterRow", "# factory\n", "IMEI;MaskEditPhone[1]\n350000000000001;+71\n350000000000002;+7123456789012345\n",
               8, "units:3:17: MaskEditPhone[1]: допустимы только цифры, первым символом также «+» или «-», не более 15 символов"},
        BadRun{"BrokenQuote", "# factory\n", "IMEI,MaskEditPhone[1]\n350000000000001,\"+71\n", 8, "units:2:17: кавычка не закрыта"},
        BadRun{"BadBase", "MaskEditPhone[1] = +71\nMaskEditPhone[1] = +72\n", "IMEI\n", 8,
               "base:2:1: ключ MaskEditPhone[1] повторяется (впервые в строке 1)"},
        BadRun{"MissingUnits", "# factory\n", nullptr, 7, "units: невозможно открыть файл"},
        // An empty base would silently stand for the factory configuration.
        BadRun{"EmptyBase", "", "IMEI\n", 8, "base: файл пуст: в нём нет ни одной строки"}),
    [](const auto& info) { return std::string(info.param.name); });

// The events of one port in a provision trace: direction, command and byte count of
// every line (times and texts left out), with the line texts kept for other checks.
struct PortTrace {
    QStringList events;
    QStringList texts;
    bool timesInOrder = true;
};

// Splits a trace of several ports by the port each line starts with. Lines that start
// with none of them land under the empty name.
std::map<QString, PortTrace> tracesByPort(const QString& trace, const QStringList& ports)
{
    std::map<QString, PortTrace> out;
    std::map<QString, double> lastTime;
    for (const QString& line : trace.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        QString port;
        for (const QString& p : ports)
            if (line.startsWith(p + QLatin1Char(' ')))
                port = p;
        const QStringList cells = line.mid(port.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        PortTrace& t = out[port];
        t.texts << line;
        if (cells.size() < 4)
            continue;
        const double time = cells[0].toDouble();
        if (lastTime.count(port) && time < lastTime[port])
            t.timesInOrder = false;
        lastTime[port] = time;
        t.events << cells[1] + QLatin1Char(' ') + cells[2] + QLatin1Char(' ') + cells[3];
    }
    return out;
}

// Two controllers provisioned at once into one trace: every line names its port, and
// each port's lines hold that controller's whole exchange in order.
TEST_F(ProvisionCli, OneTraceForAllPortsWithEachLineNamingItsPort)
{
    const QString base = write("base.txt", "MaskEditPhone[1] = +70000000001\n");
    auto a = simulator("first", kImeiA);
    auto b = simulator("second-port", kImeiB);
    const QStringList ports{path("first"), path("second-port")};

    const CliResult r = zelctl({"provision", "--port", ports[0], "--port", ports[1], "--base", base, "--trace",
                                path("trace.txt")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile file(path("trace.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::map<QString, PortTrace> traces = tracesByPort(QString::fromUtf8(file.readAll()), ports);

    EXPECT_EQ(traces.count(QString()), 0u) << traces.at(QString()).texts.join('\n').toStdString();
    ASSERT_EQ(traces.count(ports[0]), 1u);
    ASSERT_EQ(traces.count(ports[1]), 1u);
    const struct {
        const char* imei;
        const char* otherImei;
    } owners[] = {{kImeiA, kImeiB}, {kImeiB, kImeiA}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ports[i].toStdString());
        const PortTrace& t = traces.at(ports[i]);
        EXPECT_TRUE(t.timesInOrder);
        ASSERT_FALSE(t.events.isEmpty());
        // Opened first, closed last; identified first, restarted last; the configuration
        // written and read back between.
        EXPECT_EQ(t.events.first(), QStringLiteral("-- -- 0"));
        EXPECT_TRUE(t.texts.first().endsWith(QStringLiteral("open ") + ports[i]));
        EXPECT_TRUE(t.texts.last().endsWith(QStringLiteral("close ") + ports[i]));
        const QStringList requests = t.events.filter(QRegularExpression(QStringLiteral("^TX [0-9A-F]{2} ")));
        ASSERT_GE(requests.size(), 3);
        EXPECT_TRUE(requests.first().startsWith(QStringLiteral("TX 05 ")));
        EXPECT_TRUE(requests.last().startsWith(QStringLiteral("TX 10 ")));
        EXPECT_FALSE(t.events.filter(QStringLiteral("TX 06 ")).isEmpty()); // area 1 written
        // Each request is answered by its own command before the next goes out.
        for (int k = 0; k + 1 < t.events.size(); ++k) {
            const QString& e = t.events[k];
            if (!e.startsWith(QStringLiteral("TX ")) || e.startsWith(QStringLiteral("TX --")))
                continue;
            EXPECT_TRUE(t.events[k + 1].startsWith(QStringLiteral("RX ") + e.mid(3, 2))) << e.toStdString();
        }
        // The controller behind the port, not its neighbour, answered.
        EXPECT_FALSE(t.texts.filter(QStringLiteral("IMEI ") + QLatin1String(owners[i].imei)).isEmpty());
        EXPECT_TRUE(t.texts.filter(QLatin1String(owners[i].otherImei)).isEmpty());
    }
    // Both controllers got the same base: their exchanges are the same frame for frame.
    EXPECT_EQ(traces.at(ports[0]).events, traces.at(ports[1]).events);

    // A trace that cannot be written stops the run before anything is sent.
    const CliResult bad = zelctl({"provision", "--port", ports[0], "--base", base, "--trace",
                                  path("missing-dir/trace.txt")});
    EXPECT_EQ(bad.code, 7);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("trace"))) << bad.err.toStdString();
    EXPECT_TRUE(zelctl({"provision", "--help"}).out.contains(QStringLiteral("--trace FILE")));
}

TEST_F(ProvisionCli, Usage)
{
    const QString base = write("base.txt", "# the factory configuration\n");
    EXPECT_EQ(zelctl({"provision", "--base", base}).code, 64);
    EXPECT_EQ(zelctl({"provision", "--port", path("p")}).code, 64);
    EXPECT_EQ(zelctl({"provision", "--port", path("p"), "--port", path("p"), "--base", base}).code, 64);
    EXPECT_EQ(zelctl({"provision", "--port", path("p"), "--base", base, "--password", "123456789"}).code, 64);
    const CliResult help = zelctl({"provision", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("9  the controller's IMEI has no row in UNITS"));
    EXPECT_TRUE(zelctl({"--help"}).out.contains("provision"));
}

} // namespace
} // namespace zel
