// --trace that cannot be written, or stops being writable, never stops or hangs the
// device operation: a FIFO nobody reads, a reader that goes away, a full disk.
#include "cli_harness.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace zel::cli_test;

namespace {

class TraceFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = std::make_unique<SimulatorProcess>(port, QStringList{"--state", dir.filePath("sim.state")});
        ASSERT_TRUE(sim->ready());
        const CliResult r = zelctl({"read", "--port", port, "-o", cnt});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }
    QTemporaryDir dir;
    const QString port = dir.filePath("port");
    const QString cnt = dir.filePath("c.cnt");
    std::unique_ptr<SimulatorProcess> sim;
};

} // namespace

#ifdef Q_OS_UNIX
TEST_F(TraceFailure, AFifoWithoutAReaderIsRefusedAtOnce)
{
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer timer;
    timer.start();
    const CliResult r = zelctl({"identify", "--port", port, "--trace", fifo}, -1, 20000);
    EXPECT_EQ(r.code, 7) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("cannot write the trace")) << r.err.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
}

// The trace goes to a pipe whose reader leaves after the first line (as `| head -1`):
// the controller is still written whole and the command says what became of the trace.
TEST_F(TraceFailure, AReaderThatLeavesStopsTheTraceNotTheWrite)
{
    ASSERT_EQ(zelctl({"set", cnt, "MaskEditPhone[1]=+70000000001"}).code, 0);
    // `zelctl write ... --trace /dev/stdout | head -c 100`, with zelctl's own exit code.
    QProcess p;
    p.start(QStringLiteral("bash"), {"-c", "\"$@\" | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}", "zelctl",
                                     QStringLiteral(ZEL_ZELCTL), "write", "--port", port, cnt, "--no-restart",
                                     "--trace", "/dev/stdout"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Программирование завершено успешно"))) << err.toStdString();
    EXPECT_TRUE(err.contains("warning: the trace /dev/stdout stopped: " + QString::fromLocal8Bit(std::strerror(EPIPE))))
        << err.toStdString();
    EXPECT_EQ(zelctl({"compare", "--port", port, cnt}).code, 0);
}

// A full disk (here a 4 KiB file size limit) cuts the trace at a line's end and says
// why; the comparison itself still runs to its end.
TEST_F(TraceFailure, AFullDiskStopsTheTraceAtALineEndWithTheReason)
{
    const QString trace = dir.filePath("trace.txt");
    const CliResult r = zelctl({"compare", "--port", port, cnt, "--trace", trace}, 4096);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Данные в памяти контроллера аналогичны текущим"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("warning: the trace " + trace + " stopped: " + QString::fromLocal8Bit(std::strerror(EFBIG))))
        << r.err.toStdString();
    const QByteArray written = readFile(trace);
    EXPECT_FALSE(written.isEmpty());
    EXPECT_LE(written.size(), 4096);
    EXPECT_TRUE(written.endsWith('\n'));
}
#endif
