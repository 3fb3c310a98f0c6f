// The real serial binding against the simulated controller on a pseudo-terminal.
#include "link/frame.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "link/readdata.h"
#include "link/sequences.h"
#include "link/serial_port.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include "qt_print.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace zel {
namespace {

// Each test gets a fresh simulated controller served by SimHost on a pseudo-terminal; SetUp stops
// the test at once, printing the host's error text, when start gives back an empty path.
class PtyLink : public ::testing::Test {
protected:
    sim::SimEngine engine;
    sim::SimHost host{engine};
    QString path;
    QStringList reports;

    void SetUp() override
    {
        QString error;
        path = host.start(&error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    }
    // Packs the operation, area, buffer and size into a LinkRequest with 0 as its last field, and
    // collects every report text, so that last() can print the final message when an assertion
    // fails.
    int run(BytePort& port, LinkOperation op, void* buf, int size, int area = 0)
    {
        LinkCallbacks cb;
        cb.report = [this](const QString& t, ReportColour) { reports << t; };
        return RunLinkOperation(port, LinkRequest{int(op), area, static_cast<std::uint8_t*>(buf), size, 0}, cb);
    }
    // Empty when nothing was reported, so failure messages can always print it.
    QString last() const { return reports.isEmpty() ? QString() : reports.back(); }
};

TEST_F(PtyLink, IdentifyReadAndProgramOverSerialPort)
{
    SerialBytePort port(path);
    std::uint8_t id[kIdentitySize] = {};
    ASSERT_EQ(run(port, LinkOperation::Identify, id, kIdentitySize), 0) << last().toStdString();
    EXPECT_EQ(IdentityLabelTexts(id).version, "KV-20M.01.04");

    // An empty password; each run passes 9 bytes of the payload as the operation's size.
    auto pw = PasswordPayload(QByteArray());
    ASSERT_EQ(run(port, LinkOperation::SendPassword, pw.data(), 9), 0) << last().toStdString();
    QByteArray config(kConfigurationSize, '\0');
    // The area read and the programming in this test come after SendPassword on the same port
    // object.
    ASSERT_EQ(run(port, LinkOperation::ReadArea, config.data(), kConfigurationSize, 1), 0) << last().toStdString();
    EXPECT_EQ(config, engine.area(1));

    // Two bytes far apart are changed, offset 5000 included, so programming must carry both into
    // engine.area(1); kConfigurationSize has to exceed 5000 for this.
    config[12] = 0x5C;
    config[5000] = 0x01;
    ASSERT_EQ(run(port, LinkOperation::ProgramArea, config.data(), kConfigurationSize, 1), 0) << last().toStdString();
    EXPECT_EQ(engine.area(1), config);
    // The port is closed again once the runs end.
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PtyLink, WorkerThreadOwnsTheSerialPortForOneRun)
{
    SerialBytePort port(path);
    auto pw = PasswordPayload(QByteArray());
    // TReadData is driven directly rather than through RunLinkOperation, first for the password
    // and then for a 24-byte write of 0x31 bytes into area 5.
    TReadData password(port, int(pw.size()), pw.data(), int(LinkOperation::SendPassword));
    ASSERT_EQ(password.execute(), 0);
    QByteArray sys(24, '\x31');
    TReadData write(port, 0, 24, reinterpret_cast<std::uint8_t*>(sys.data()), 5, int(LinkOperation::ProgramArea));
    QStringList texts;
    write.setReporter([&](const QString& t, ReportColour) { texts << t; });
    EXPECT_EQ(write.execute(), 0);
    // The last report of the write must be the success text, and afterwards the port is closed, so
    // the object does not hold the line past its run.
    EXPECT_EQ(texts.back(), QStringLiteral("Программирование завершено успешно"));
    EXPECT_EQ(engine.area(5), sys);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PtyLink, PortThatDoesNotExist)
{
    // Appending "-missing" gives a path that does not exist; the run fails with 1, the report
    // names that path, and accessGroup stays empty.
    SerialBytePort port(path + "-missing");
    std::uint8_t id[kIdentitySize];
    EXPECT_EQ(run(port, LinkOperation::Identify, id, kIdentitySize), 1);
    EXPECT_EQ(last(), QStringLiteral("Невозможно открыть ") + path + "-missing");
    EXPECT_EQ(port.accessGroup(), QString()); // no group to join would help
}

#ifdef Q_OS_UNIX
// The group named to a user who may not open a port is the one its device file has.
TEST(SerialPortAccess, DeviceGroupIsTheDeviceFilesGroup)
{
    // The test skips rather than fails when the system has no dialout group, or when the file
    // cannot be given to that group.
    const group* dialout = ::getgrnam("dialout");
    if (!dialout)
        GTEST_SKIP() << "this system has no dialout group";
    const gid_t gid = dialout->gr_gid;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = dir.filePath("ttyFAKE0");
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Passing uid_t(-1) to chown leaves the owner unchanged and sets only the group.
    if (::chown(QFile::encodeName(device).constData(), uid_t(-1), gid) != 0)
        GTEST_SKIP() << "cannot give a file to the dialout group here";
    EXPECT_EQ(DeviceGroupName(device), QStringLiteral("dialout"));
    // A file that does not exist yields an empty group name.
    EXPECT_EQ(DeviceGroupName(dir.filePath("ttyMISSING")), QString());
    // A bare port name is a device under /dev, as QSerialPort reads it.
    struct stat st {};
    // The expected group is read from /dev/null's own group id, so the check holds whatever group
    // the system gives that device.
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    const group* null = ::getgrgid(st.st_gid);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(DeviceGroupName(QStringLiteral("null")), QString::fromLocal8Bit(null->gr_name));
}
#endif

TEST_F(PtyLink, LineVanishingMidTransferIsAPortError)
{
    SerialBytePort port(path);
    auto pw = PasswordPayload(QByteArray());
    ASSERT_EQ(run(port, LinkOperation::SendPassword, pw.data(), 9), 0);
    // setFaults returns true when it accepts the fault text; from here on, the line fails during
    // the area read.
    ASSERT_TRUE(engine.setFaults("hangup:4"));
    // The buffer is prefilled with 0x22 so that any bytes written into it by the failed read would
    // show.
    QByteArray config(kConfigurationSize, '\x22');
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(run(port, LinkOperation::ReadArea, config.data(), kConfigurationSize, 1), 1);
    // The failure must come within 3 s rather than after a long run of retries.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(last(), QStringLiteral("Ошибка порта ") + path)
        << last().toStdString();
    EXPECT_EQ(config, QByteArray(kConfigurationSize, '\x22'));
    // Later operations fail cleanly as well.
    std::uint8_t id[kIdentitySize];
    // A further operation on the same port object still fails with 1.
    EXPECT_EQ(run(port, LinkOperation::Identify, id, kIdentitySize), 1);
}

TEST_F(PtyLink, PacedLineTakesItsTime)
{
    // The host is restarted with pacing on, so start gives a new path and the port is built on
    // that path.
    host.stop();
    host.setPacing(true);
    path = host.start();
    SerialBytePort port(path);
    auto pw = PasswordPayload(QByteArray());
    ASSERT_EQ(run(port, LinkOperation::SendPassword, pw.data(), 9), 0);
    QByteArray phones(2560, '\0');
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run(port, LinkOperation::ReadArea, phones.data(), 2560, 6), 0) << last().toStdString();
    // 10 chunks: 13-byte requests and 267-byte replies at 10 bits per byte.
    const double lineMs = (7 + 10 * (13 + 267)) * 10.0 / 19.2;
    EXPECT_GE(double(timer.elapsed()), lineMs);
    // Only the first 2560 bytes of area 6 were read, so only those are compared.
    EXPECT_EQ(phones, engine.area(6).left(2560));
}


// Bad lines: every fault kind of the simulator's line, with the real serial binding.
// Writing with verification, comparing and reading all succeed with the right bytes.
struct BadLineCase {
    const char* name;
    // The text handed to sim::ParseFaults; only its line part is applied to the host.
    const char* faults;
    int area;          // small areas where every reply is slow, to keep the case short
    bool expectTrouble; // the line must have cost retries, dropped bytes or stale frames
};

class PtyBadLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(PtyBadLine, ReadWriteCompareGetThrough)
{
    const BadLineCase& k = GetParam();
    sim::SimEngine engine;
    sim::SimHost host(engine);
    QList<sim::Fault> faults;
    sim::LineFaults line;
    QString error;
    ASSERT_TRUE(sim::ParseFaults(QString::fromLatin1(k.faults), &faults, &line, &error)) << error.toStdString();
    // The line faults are set before start, so the host serves its first session with them.
    host.setLineFaults(line);
    const QString path = host.start(&error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();

    SerialBytePort port(path);
    QStringList reports;
    LineHealth health;
    // Besides collecting reports, each run adds its operation's health through the finished
    // callback, so troubled() judges the whole sequence of operations.
    auto run = [&](LinkOperation op, void* buf, int size, int area = 0) {
        LinkCallbacks cb;
        cb.report = [&](const QString& t, ReportColour) { reports << t; };
        cb.finished = [&](const LinkOutcome& o) { health.add(o.health); };
        return RunLinkOperation(port, LinkRequest{int(op), area, static_cast<std::uint8_t*>(buf), size, 0}, cb);
    };
    auto last = [&] { return reports.isEmpty() ? std::string() : reports.back().toStdString(); };

    std::uint8_t id[kIdentitySize] = {};
    ASSERT_EQ(run(LinkOperation::Identify, id, kIdentitySize), 0) << last();
    EXPECT_EQ(IdentityLabelTexts(id).version, "KV-20M.01.04");
    auto pw = PasswordPayload(QByteArray());
    ASSERT_EQ(run(LinkOperation::SendPassword, pw.data(), 9), 0) << last();

    const int size = sim::SimEngine::areaSize(k.area);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 29 + 7);
    ASSERT_EQ(run(LinkOperation::ProgramArea, data.data(), size, k.area), 0) << last();
    EXPECT_EQ(reports.back(), QStringLiteral("Программирование завершено успешно"));
    EXPECT_EQ(engine.area(k.area), data);
    ASSERT_EQ(run(LinkOperation::CompareArea, data.data(), size, k.area), 0) << last();
    QByteArray back(size, '\0');
    ASSERT_EQ(run(LinkOperation::ReadArea, back.data(), size, k.area), 0) << last();
    EXPECT_EQ(back, data);
    // Only the heldBack, corrupted and lost cases require the line to show trouble; the others may
    // pass without any retries.
    if (k.expectTrouble) {
        EXPECT_TRUE(health.troubled()) << LineHealthSummary(health).toStdString();
    }
    host.stop();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PtyBadLine,
    ::testing::Values(BadLineCase{"bursts", "bursts=16", 1, false},
                      BadLineCase{"slowController", "delay=80-200,seed=3", 5, false},
                      BadLineCase{"jitter", "delay=0-120,bursts=16,seed=4", 4, false},
                      BadLineCase{"heldBack", "hold=3/1200-1500,seed=5", 4, true},
                      BadLineCase{"corrupted", "corrupt=1/100,seed=3", 5, true},
                      BadLineCase{"lost", "lose=1/150,seed=3", 5, true},
                      BadLineCase{"everything", "delay=0-60,bursts=16,corrupt=1/500,lose=1/800,seed=3", 5, false}),
    [](const ::testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zel
