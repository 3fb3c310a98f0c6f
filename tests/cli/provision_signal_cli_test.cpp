// SIGINT/SIGTERM during `zelctl provision` without --wait: the first signal lets the
// transfers under way finish and journals them, a second one ends at once and
// journals the controllers still being written as interrupted.
#include "cli_harness.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

using namespace zel::cli_test;

namespace {

constexpr const char* kImeiA = "350000000000011";
constexpr const char* kImeiB = "350000000000012";

struct SignalCase {
    const char* name;
    int signalCount; // how many, one after the other
    int exitCode;
    const char* result; // the journal's result for both controllers
};

class ProvisionSignal : public ::testing::TestWithParam<SignalCase> {};

} // namespace

#ifdef Q_OS_UNIX
TEST_P(ProvisionSignal, TransfersUnderWayAreJournalled)
{
    const SignalCase& c = GetParam();
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    writeFile(path("base.txt"), "MaskEditPhone[1] = +70000000001\n");
    // At the line rate a transfer lasts seconds: time enough to signal in the middle.
    SimulatorProcess a(path("a"), {"--imei", kImeiA, "--pace"});
    SimulatorProcess b(path("b"), {"--imei", kImeiB, "--pace"});
    ASSERT_TRUE(a.ready() && b.ready());

    QProcess p;
    p.setReadChannel(QProcess::StandardError);
    p.start(QStringLiteral(ZEL_ZELCTL), {"provision", "--port", path("a"), "--port", path("b"), "--base",
                                         path("base.txt"), "--journal", path("journal.csv")});
    ASSERT_TRUE(p.waitForStarted());
    QString err;
    QDeadlineTimer deadline(60000);
    const QString writing = QStringLiteral("Передача данных в память контроллера...");
    while (!(err.contains(path("a") + ": " + writing) && err.contains(path("b") + ": " + writing))
           && !deadline.hasExpired() && p.waitForReadyRead(int(deadline.remainingTime())))
        err += QString::fromUtf8(p.readAllStandardError());
    ASSERT_TRUE(err.contains(path("b") + ": " + writing)) << err.toStdString();
    for (int i = 0; i < c.signalCount; ++i) {
        ::kill(pid_t(p.processId()), SIGTERM);
        if (i + 1 < c.signalCount) // the first is taken before the next is sent
            while (!err.contains(QStringLiteral("остановка")) && p.waitForReadyRead(10000))
                err += QString::fromUtf8(p.readAllStandardError());
    }
    ASSERT_TRUE(p.waitForFinished(60000));
    err += QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();

    const QStringList lines = QString::fromUtf8(readFile(path("journal.csv"))).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << err.toStdString();
    for (const char* imei : {kImeiA, kImeiB}) {
        bool found = false;
        for (const QString& line : lines.mid(1))
            if (line.contains(QStringLiteral(",%1,KV-20M.01.04,%2").arg(QLatin1String(imei), QString::fromUtf8(c.result))))
                found = true;
        EXPECT_TRUE(found) << imei << "\n" << lines.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProvisionSignal,
    ::testing::Values(SignalCase{"OneSignalFinishes", 1, 0, "ok,"},
                      SignalCase{"TwoSignalsStopAtOnce", 2, 128 + SIGTERM, "прервано сигналом 15 во время программирования,"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif
