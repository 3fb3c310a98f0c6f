// zelctl's link commands end to end: a `zelctl simulate` process on a pseudo-terminal
// and the device commands against it, as a provisioning script would run them.
#include "cli_harness.h"
#include "files/config_file.h"
#include "image/configuration.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel {
namespace {

using namespace cli_test;

// A trace written by --trace, for a failure message.
std::string traceText(const QString& path)
{
    // An unopenable trace yields an empty string, so a failure message can append it whether or
    // not the command got as far as writing a trace.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return "\n--- " + path.toStdString() + "\n" + f.readAll().toStdString();
}

// Runs `zelctl simulate` as a child process on the given link and waits for it to announce itself;
// the destructor stops it, so each test ends its simulator even when an assertion returns early.
class Simulator {
public:
    Simulator(const QString& link, const QStringList& extra = {})
    {
        // Reading from stderr makes waitForReadyRead wake on stderr output, where the announcement
        // is printed.
        process_.setReadChannel(QProcess::StandardError);
        process_.start(QStringLiteral(ZEL_ZELCTL), QStringList{"simulate", "--link", link} + extra);
        // The simulator announces itself once the link is in place.
        while (process_.state() != QProcess::NotRunning && !announced_) {
            // Each wait lasts up to 5 s; a timeout or the process ending leaves announced_ false,
            // which ready() reports and the tests assert.
            if (process_.waitForReadyRead(5000))
                announced_ = process_.readAllStandardError().contains("simulated on");
            else
                break;
        }
    }
    ~Simulator() { stop(); }
    bool ready() const { return announced_; }
    // Terminates the child only if it still runs and waits up to 5 s; a second call just returns
    // the exit code already known, so the destructor after an explicit stop does nothing more.
    int stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
        return process_.exitCode();
    }

private:
    QProcess process_;
    bool announced_ = false;
};

// Each test gets a fresh temporary directory, and the link the simulator creates lies inside it,
// so tests never share a device path.
class LinkCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString link;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        link = dir.filePath("zel");
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(LinkCli, IdentifyReadCompareWrite)
{
    Simulator sim(link, {"--state", file("sim.state")});
    ASSERT_TRUE(sim.ready());

    // The first two commands are traced: should one fail, the frames show why.
    CliResult r = zelctl({"identify", "--port", link, "--trace", file("identify.trace")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString() << traceText(file("identify.trace"));
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // identify prints eleven non-empty lines: the device first, the IMEI tenth and the firmware
    // string last.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Устройство: ZEL470"));
    EXPECT_EQ(lines[9], QStringLiteral("GSM IMEI: 356938035643809"));
    EXPECT_EQ(lines[10], "KV-20M.01.04");

    r = zelctl({"read", "--port", link, "-o", file("read.cnt"), "--trace", file("read.trace")});
    // The identify trace is printed too on failure, since a read that fails may be explained by
    // what identify left in the controller.
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << traceText(file("identify.trace")) << traceText(file("read.trace"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Данные считаны")));
    EXPECT_EQ(zelctl({"compare", "--port", link, file("read.cnt")}).code, 0);

    // A file that differs from the controller: the read configuration with some bits of one byte
    // flipped, so compare must exit 1.
    DeviceImage image;
    BuildDefaultImage(image);
    ASSERT_EQ(ReadConfigurationFile(image, file("read.cnt")), 0);
    image.setByte(2000, std::uint8_t(image.byte(2000) ^ 0x21));
    ASSERT_EQ(WriteConfigurationFile(image, file("changed.cnt")), 0);
    r = zelctl({"compare", "--port", link, file("changed.cnt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Данные в памяти контроллера отличаются от текущих")));

    // Writing the changed file must report success and a restart, and the compare that follows
    // proves the memory now matches it.
    r = zelctl({"write", "--port", link, file("changed.cnt"), "--clear-modes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Программирование завершено успешно")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Перезагрузка устройства инициированна")));
    EXPECT_EQ(zelctl({"compare", "--port", link, file("changed.cnt")}).code, 0);

    // The state file carries the memory into the next simulator run.
    EXPECT_EQ(sim.stop(), 0);
    // A clean stop removes the link, so the second simulator creates it afresh; both runs share
    // the state file, and compare shows the written memory survived the restart.
    EXPECT_FALSE(QFileInfo::exists(link));
    Simulator again(link, {"--state", file("sim.state")});
    ASSERT_TRUE(again.ready());
    EXPECT_EQ(zelctl({"compare", "--port", link, file("changed.cnt")}).code, 0);
    // Writing the original back without a restart must also take effect at once.
    EXPECT_EQ(zelctl({"write", "--port", link, file("read.cnt"), "--no-restart"}).code, 0);
    EXPECT_EQ(zelctl({"compare", "--port", link, file("read.cnt")}).code, 0);
}

// diff --port reads the controller (password step included) and names the field that differs.
TEST_F(LinkCli, DiffAgainstTheController)
{
    Simulator sim(link, {"--state", file("sim.state")});
    ASSERT_TRUE(sim.ready());
    const QString mine = file("mine.cnt");
    ASSERT_EQ(zelctl({"read", "--port", link, "-o", mine}).code, 0);
    // A file just read from the controller must diff to nothing: exit 0 and no output.
    CliResult r = zelctl({"diff", "--port", link, mine});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    // One changed phone number must give exactly one diff line and exit 1.
    ASSERT_EQ(zelctl({"set", mine, "MaskEditPhone[8]=+70000000008"}).code, 0);
    r = zelctl({"diff", "--port", link, mine});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_EQ(r.out.count('\n'), 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("(MaskEditPhone[8]):  -> +70000000008"))) << r.out.toStdString();

    sim.stop();
    // With the simulator stopped, diff against the port must fail with exit 2 rather than report a
    // difference.
    EXPECT_EQ(zelctl({"diff", "--port", link, mine}, -1, 60000).code, 2);
}

TEST_F(LinkCli, PasswordAndSupportRefusals)
{
    // The simulator demands a password: a read without it exits 4 and must not create the output
    // file; with it the read succeeds.
    Simulator sim(link, {"--password", "secret", "--hw", "12.02"});
    ASSERT_TRUE(sim.ready());
    CliResult r = zelctl({"read", "--port", link, "-o", file("x.cnt")});
    EXPECT_EQ(r.code, 4);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Взаимодействие запрещено без указания пароля")));
    EXPECT_FALSE(QFileInfo::exists(file("x.cnt")));
    r = zelctl({"read", "--port", link, "-o", file("x.cnt"), "--password", "secret"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    DeviceImage image;
    BuildDefaultImage(image);
    ASSERT_EQ(ReadConfigurationFile(image, file("x.cnt")), 0);
    image.setBits(88 + 36, 0, 2, 1); // connection 2 as PatrolBeacon
    ASSERT_EQ(WriteConfigurationFile(image, file("pb.cnt")), 0);
    // The configuration with connection 2 changed is refused with exit 5, the message naming that
    // connection.
    r = zelctl({"write", "--port", link, file("pb.cnt"), "--password", "secret"});
    EXPECT_EQ(r.code, 5);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"Соединение 2\"")));

    // Other exit codes: a missing file gives 7, read without -o gives 64, and a port that cannot
    // be opened gives 2 with its path in the message.
    EXPECT_EQ(zelctl({"compare", "--port", link, file("missing.cnt")}).code, 7);
    EXPECT_EQ(zelctl({"read", "--port", link}).code, 64);
    r = zelctl({"identify", "--port", dir.filePath("nowhere")});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Невозможно открыть ") + dir.filePath("nowhere")));
}

TEST_F(LinkCli, UnsupportedFirmware)
{
    // With this firmware identify still prints the version on stdout but exits 3 and says it is
    // not supported.
    Simulator sim(link, {"--fw", "01.05"});
    ASSERT_TRUE(sim.ready());
    const CliResult r = zelctl({"identify", "--port", link});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.out.endsWith("KV-20M.01.05\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Версия KV-20M.01.05 не поддерживается")));
}

// One row per simulator fault: the fault spec given to --fault, the command run against it, its
// expected exit code and a piece of its stderr.
struct FaultCase {
    const char* fault;
    const char* command; // identify, read or write
    int exit;
    const char* text;
};

class LinkCliFault : public LinkCli, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LinkCliFault, FailsWithItsText)
{
    const FaultCase& k = GetParam();
    Simulator sim(link, {"--fault", k.fault});
    ASSERT_TRUE(sim.ready());
    DeviceImage image;
    BuildDefaultImage(image);
    ASSERT_EQ(WriteConfigurationFile(image, file("f.cnt")), 0);
    const QString command = QString::fromLatin1(k.command);
    QStringList args{command, "--port", link};
    // read needs an output file and write needs a file to send; identify takes only the port.
    if (command == "read")
        args << "-o" << file("out.cnt");
    if (command == "write")
        args << file("f.cnt");
    const CliResult r = zelctl(args);
    EXPECT_EQ(r.code, k.exit) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.text))) << r.err.toStdString();
    // After any fault no output file may exist, so a read that fails never leaves a partial
    // configuration.
    EXPECT_FALSE(QFileInfo::exists(file("out.cnt")));
}

INSTANTIATE_TEST_SUITE_P(Table, LinkCliFault,
                         ::testing::Values(FaultCase{"silence@5", "identify", 2, "Нет ответа от устройства"},
                                           FaultCase{"drop-byte@5", "identify", 2, "Нет корректного ответа от устройства"},
                                           FaultCase{"bad-checksum@17", "read", 2, "Ошибка передачи данных, код 2"},
                                           FaultCase{"wrong-echo@7", "read", 2, "Ошибка передачи данных, код 3"},
                                           FaultCase{"status1@6", "write", 2, "Внутренняя ошибка взаимодействия с FLASH памятью"},
                                           FaultCase{"status2@17", "read", 4, "Взаимодействие запрещено без указания пароля"},
                                           FaultCase{"stall:3", "read", 2, "Ошибка передачи данных, код 1"},
                                           FaultCase{"hangup:4", "read", 2, "Ошибка порта "},
                                           // A write that breaks off says what the controller may hold.
                                           FaultCase{"stall:3", "write", 2,
                                                     "Конфигурация в контроллере могла остаться неполной (записано блоков: 3 из 21)"}));

// A noisy line still writes, verifies and compares, and zelctl says what it cost.
TEST_F(LinkCli, NoisyLineWritesAndSummarisesTheLine)
{
    // The fault spec makes the line corrupt and delay traffic, so the write must retry through
    // checksum errors.
    Simulator sim(link, {"--fault", "corrupt=1/2000,delay=0-30,seed=3"});
    ASSERT_TRUE(sim.ready());
    DeviceImage image;
    BuildDefaultImage(image);
    image.setByte(2000, std::uint8_t(image.byte(2000) ^ 0x21));
    ASSERT_EQ(WriteConfigurationFile(image, file("w.cnt")), 0);
    CliResult r = zelctl({"write", "--port", link, file("w.cnt"), "--no-restart", "--trace", file("w.trace")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << traceText(file("w.trace"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Программирование завершено успешно"))) << r.err.toStdString();
    // Multiline mode lets ^ match at the start of any stderr line, so the summary line beginning
    // "line:" with a count of retries and a checksum error is found wherever it is printed.
    EXPECT_TRUE(r.err.contains(QRegularExpression(QStringLiteral("^line: \\d+ retr.*checksum error"),
                                                  QRegularExpression::MultilineOption)))
        << r.err.toStdString();
    QFile trace(file("w.trace"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("checksum error")); // the trace shows each broken frame
    // After the noisy write the controller must hold exactly the file's contents.
    r = zelctl({"compare", "--port", link, file("w.cnt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

} // namespace
} // namespace zel
