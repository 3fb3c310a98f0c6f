/*
 * Tests writing and reading the configuration file: a 35-byte header text, the 5292-byte
 * configuration area, then one checksum byte. The fixture's write helper puts given bytes into a
 * temporary folder and returns the path. Each test starts from a factory image, then writes,
 * builds or reads a file. It checks the layout, the reader's result codes, and that a refused read
 * or a failed write leaves the image and any existing file as they were.
 */
#include "files/config_file.h"
#include "image/configuration.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

DeviceImage factoryImage()
{
    DeviceImage img;
    BuildDefaultImage(img);
    return img;
}

class ConfigFileTest : public ::testing::Test {
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ConfigFileTest, FactoryFileLayout)
{
    DeviceImage img = factoryImage();
    img.setText(20, 9, QStringLiteral("secret"));
    const QString p = dir.filePath("f.cnt");
    ASSERT_EQ(WriteConfigurationFile(img, p), 0);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // 35 header bytes plus 5292 area bytes plus 1 checksum byte make 5328.
    ASSERT_EQ(bytes.size(), 5328);
    EXPECT_TRUE(bytes.startsWith("[ZELControllerConfiguration_v01.02]"));
    // File byte 55 is area offset 20, the first byte of the password set above.
    EXPECT_EQ(bytes[55], '\0');
    // The working image loses its password too, every byte of it, and so does the file.
    EXPECT_EQ(img.slice(20, 9), QByteArray(9, '\0'));
    EXPECT_FALSE(bytes.contains("ecret"));
    std::uint8_t sum = 0;
    // XOR of the whole area, file bytes 35 to 5326; the last byte must bring the 8-bit sum of that
    // XOR and itself to zero.
    for (int i = 35; i < 5327; ++i)
        sum ^= static_cast<std::uint8_t>(bytes[i]);
    EXPECT_EQ(static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(bytes[5327])), 0);
    EXPECT_EQ(bytes.mid(35, 5292), img.area(1));
}

TEST_F(ConfigFileTest, VersionBytesWithANulShortenTheHeader)
{
    DeviceImage img = factoryImage();
    // The header copies the version text only up to the NUL, so it is 31 bytes and the area
    // follows at once.
    img.setByte(5, 0); // "01\0.2"
    const QByteArray file = BuildConfigurationFile(img);
    EXPECT_TRUE(file.startsWith("[ZELControllerConfiguration_v01"));
    EXPECT_EQ(file.size(), 31 + 5292 + 1);
}

TEST_F(ConfigFileTest, ReaderCodes)
{
    DeviceImage factory = factoryImage();
    const QByteArray good = BuildConfigurationFile(factory);
    QByteArray oneByte = good;
    // Flipping one bit inside the area breaks only the checksum.
    oneByte[1000] = static_cast<char>(oneByte[1000] ^ 0x10);
    QByteArray oldVersion = good;
    // Bytes 29 to 33 of the header hold the version text "01.02".
    oldVersion.replace(29, 5, "01.00");
    QByteArray foreign = good;
    foreign[3] = 'x';
    struct Case {
        const char* name;
        QByteArray bytes;
        int code;
    };
    // Code 0 is accepted, 2 a damaged file or foreign header, 3 another version or a file too
    // short to hold a full header.
    const Case cases[] = {
        {"good", good, 0},
        {"trailing bytes ignored", good + "tail", 0},
        {"one data byte changed", oneByte, 2},
        {"checksum missing", good.left(5327), 2},
        {"header only", good.left(35), 2},
        {"other version", oldVersion, 3},
        {"20 bytes of the header", good.left(20), 3},
        {"foreign header", foreign, 2},
        {"empty", QByteArray(), 3},
    };
    for (const Case& c : cases) {
        DeviceImage img = factoryImage();
        // A marker byte: an accepted file must overwrite it with the factory value, while a
        // refused one must leave it.
        img.setByte(700, 0xEE);
        const DeviceImage before = img;
        EXPECT_EQ(ReadConfigurationFile(img, write("x.cnt", c.bytes)), c.code) << c.name;
        if (c.code != 0) {
            EXPECT_TRUE(img == before) << c.name << ": a refused file must not change the image";
        } else {
            EXPECT_EQ(img.byte(700), factory.byte(700)) << c.name;
        }
    }
    DeviceImage img = factoryImage();
    EXPECT_EQ(ReadConfigurationFile(img, dir.filePath("missing.cnt")), 1);
    // A path that cannot be opened as a file, missing or a folder, gives code 1.
    EXPECT_EQ(ReadConfigurationFile(img, dir.path()), 1);
}

TEST_F(ConfigFileTest, ReadOnlyFileCanBeOpened)
{
    const QString p = write("ro.cnt", BuildConfigurationFile(factoryImage()));
    // With only owner-read permission, reading still succeeds.
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    DeviceImage img;
    EXPECT_EQ(ReadConfigurationFile(img, p), 0);
}

TEST_F(ConfigFileTest, FailedWriteLeavesTheExistingFile)
{
    const QString p = write("keep.cnt", "old contents");
    DeviceImage img = factoryImage();
    // The target folder does not exist, so the write fails before touching any file.
    EXPECT_NE(WriteConfigurationFile(img, dir.filePath("no/such/dir/x.cnt")), 0);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
}

// The area's own format byte and version text must agree with the header: a file
// whose area says otherwise is refused by every reader, as check refuses it.
TEST_F(ConfigFileTest, AnAreaWithAnotherVersionIsRefusedLikeTheHeader)
{
    struct Case {
        const char* name;
        int offset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"format byte", 0, 0x02},
        {"version digit the header repeats", 4, '9'},
        {"version text longer", 8, 'x'},
    };
    for (const Case& c : cases) {
        DeviceImage img = factoryImage();
        QByteArray bytes = BuildConfigurationFile(img);
        bytes[35 + c.offset] = char(c.value);
        // The checksum is recomputed so that only the version disagreement is left to refuse the
        // file.
        bytes[5327] = char(ConfigurationChecksum(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 35, 5292));
        DeviceImage loaded = factoryImage();
        // A marker that a refused read must leave in place.
        loaded.setByte(100, 0x5A);
        EXPECT_EQ(ReadConfigurationBytes(loaded, bytes), ConfigOtherVersion) << c.name;
        EXPECT_EQ(loaded.byte(100), 0x5A) << c.name << ": a refused file changes nothing";
    }
}
