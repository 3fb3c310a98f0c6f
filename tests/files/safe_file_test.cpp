// The shared writer under failing writes: the old file survives, no temporary file is
// left behind, the reason is the system's, and a stream line is whole or absent.
#include "files/config_file.h"
#include "files/pcl_file.h"
#include "files/program_settings.h"
#include "files/safe_file.h"
#include "image/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace zel;

namespace {

const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Clears the injected fault whatever way a test ends.
struct Fault {
    explicit Fault(const WriteFaultForTesting& f) { SetWriteFaultForTesting(f); }
    ~Fault() { SetWriteFaultForTesting({}); }
};

class SafeFileTest : public ::testing::Test {
protected:
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QTemporaryDir dir;
};

} // namespace

// Every way a replacing write can fail leaves the old bytes and nothing else.
TEST_F(SafeFileTest, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile)
{
    const QString path = dir.filePath("target.bin");
    const QByteArray old = "old contents\n";
    const QByteArray fresh(5328, 'x');
    struct Case {
        const char* name;
        WriteFaultForTesting fault;
        QString reason;
    };
    const Case cases[] = {
        {"no space at all", {0, false}, kNoSpace},
        {"space for one byte", {1, false}, kNoSpace},
        {"one byte short", {fresh.size() - 1, false}, kNoSpace},
        {"sync fails", {-1, true}, QString::fromLocal8Bit(std::strerror(EIO))},
    };
    for (const Case& c : cases) {
        writeRaw(path, old);
        {
            Fault f(c.fault);
            EXPECT_EQ(WriteFileReplacing(path, fresh), c.reason) << c.name;
        }
        EXPECT_EQ(readAll(path), old) << c.name;
        EXPECT_EQ(entries(), QStringList{"target.bin"}) << c.name;
    }
    {
        Fault f({fresh.size(), false}); // exactly enough
        EXPECT_EQ(WriteFileReplacing(path, fresh), QString());
    }
    EXPECT_EQ(readAll(path), fresh);
    EXPECT_EQ(entries(), QStringList{"target.bin"});
}

// The file formats' writers report the reason and keep the old file.
TEST_F(SafeFileTest, EveryFileWriterReportsTheReasonAndKeepsTheOldFile)
{
    DeviceImage image;
    BuildDefaultImage(image);
    struct Case {
        const char* name;
        std::function<QString(const QString&)> write;
    };
    const Case cases[] = {
        {"cnt", [&](const QString& p) { QString e; WriteConfigurationFile(image, p, &e); return e; }},
        {"pcl", [&](const QString& p) { QString e; WriteControlPhonesFile(image, p, &e); return e; }},
        {"cfg", [&](const QString& p) { QString e; WriteProgramSettings(p, "ttyS0", &e); return e; }},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeRaw(path, "old");
        {
            Fault f({3, false});
            EXPECT_EQ(c.write(path), kNoSpace) << c.name;
        }
        EXPECT_EQ(readAll(path), "old") << c.name;
        EXPECT_EQ(c.write(path), QString()) << c.name;
        EXPECT_NE(readAll(path), "old") << c.name;
    }
    EXPECT_EQ(entries().size(), 3);
    // A missing directory is a reason too, not a silent failure.
    EXPECT_FALSE(WriteFileReplacing(dir.filePath("no/such/dir/f.cnt"), "x").isEmpty());
}

#ifdef Q_OS_UNIX
TEST_F(SafeFileTest, ReplacingKeepsPermissionsAndWritesThroughASymbolicLink)
{
    const QString real = dir.filePath("real.cnt");
    const QString link = dir.filePath("link.cnt");
    writeRaw(real, "old");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(WriteFileReplacing(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), "new");
    EXPECT_EQ(QFile::permissions(real) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther),
              QFile::ReadGroup);
}
#endif

// A stream write is whole or absent, and a failed one says why.
TEST_F(SafeFileTest, AStreamLineIsWrittenWholeOrNotAtAll)
{
    const QString path = dir.filePath("journal.csv");
    writeRaw(path, "head\r\n");
    StreamFile file;
    ASSERT_EQ(file.open(path, StreamFile::Append), QString());
    EXPECT_EQ(file.lastByte(), '\n');
    {
        Fault f({4, false});
        EXPECT_EQ(file.write("a line longer than four bytes\r\n"), kNoSpace);
    }
    EXPECT_EQ(readAll(path), "head\r\n");
    EXPECT_EQ(file.write("next\r\n"), QString());
    EXPECT_EQ(file.sync(), QString());
    EXPECT_EQ(readAll(path), "head\r\nnext\r\n");
    {
        Fault f({-1, true});
        EXPECT_FALSE(file.sync().isEmpty());
    }
    file.close();

    StreamFile fresh;
    ASSERT_EQ(fresh.open(dir.filePath("new.csv"), StreamFile::Truncate), QString());
    EXPECT_EQ(fresh.lastByte(), -1);
    EXPECT_FALSE(StreamFile().open(dir.filePath("no/such/dir/x"), StreamFile::Append).isEmpty());
}

#ifdef Q_OS_UNIX
// A FIFO nobody reads is refused at once; a reader that goes away is a failed write,
// not the end of the program.
TEST_F(SafeFileTest, FifoWithoutReaderAndAReaderThatLeaves)
{
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    StreamFile noReader;
    EXPECT_FALSE(noReader.open(fifo, StreamFile::Truncate).isEmpty());

    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    StreamFile file;
    ASSERT_EQ(file.open(fifo, StreamFile::Truncate), QString());
    EXPECT_EQ(file.write("first\n"), QString());
    EXPECT_EQ(file.lastByte(), -2);
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 6);
    ::close(reader);
    EXPECT_EQ(file.write("second\n"), QString::fromLocal8Bit(std::strerror(EPIPE)));
    EXPECT_EQ(file.sync(), QString());
}
#endif
