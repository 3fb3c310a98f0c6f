// The serial port on a terminal device: the settings it sets and gives back, that it
// keeps the line to itself, and how reads and writes end. A pseudo-terminal stands in for
// the adapter; the termios calls on its master side act on the slave the port opens.
#include "link/serial_port.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace zel {
namespace {

class SerialLine : public ::testing::Test {
protected:
    int master = -1;
    int slave = -1;
    QString path;

    void SetUp() override
    {
        char name[256] = {};
        ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = QString::fromLocal8Bit(name);
        // Settings another program might have left: cooked 9600 with echo.
        termios tio {};
        ASSERT_EQ(::tcgetattr(master, &tio), 0);
        tio.c_lflag |= ICANON | ECHO;
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ASSERT_EQ(::tcsetattr(master, TCSANOW, &tio), 0);
    }
    void TearDown() override
    {
        ::close(slave);
        ::close(master);
    }
    termios settings() const
    {
        termios tio {};
        EXPECT_EQ(::tcgetattr(master, &tio), 0);
        return tio;
    }
};

TEST_F(SerialLine, OpenSetsTheLineAndCloseGivesBackWhatWasThere)
{
    SerialBytePort port(path);
    ASSERT_TRUE(port.open()) << port.openErrorText().toStdString();
    const termios on = settings();
    EXPECT_EQ(::cfgetospeed(&on), speed_t(B19200));
    EXPECT_EQ(::cfgetispeed(&on), speed_t(B19200));
    EXPECT_EQ(on.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(on.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(on.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(on.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(on.c_iflag & (IXON | IXOFF | ICRNL), 0u);
    EXPECT_EQ(on.c_oflag & OPOST, 0u);
    EXPECT_EQ(on.c_cc[VMIN], 0);
    EXPECT_EQ(on.c_cc[VTIME], 0);

    port.close();
    const termios off = settings();
    EXPECT_EQ(::cfgetospeed(&off), speed_t(B9600));
    EXPECT_NE(off.c_lflag & ICANON, 0u);
    EXPECT_NE(off.c_lflag & ECHO, 0u);
}

TEST_F(SerialLine, SecondPortObjectOnTheSameLineIsRefused)
{
    SerialBytePort first(path);
    ASSERT_TRUE(first.open());
    SerialBytePort second(path);
    EXPECT_FALSE(second.open());
    EXPECT_FALSE(second.openErrorText().isEmpty());
    first.close();
    EXPECT_TRUE(second.open()) << second.openErrorText().toStdString();
}

TEST_F(SerialLine, ReadTakesWhatArrivesUntilItsDeadline)
{
    SerialBytePort port(path);
    ASSERT_TRUE(port.open());
    std::uint8_t buf[16] = {};

    // Nothing at all: the read ends at its deadline with nothing.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(port.read(buf, 10), 0);
    EXPECT_GE(timer.elapsed(), readTimeoutMs(10) - 5);
    EXPECT_LT(timer.elapsed(), readTimeoutMs(10) + 200);

    // Part of the reply: what came is returned at the deadline.
    ASSERT_EQ(::write(master, "\x01\x02\x03", 3), 3);
    EXPECT_EQ(port.read(buf, 10), 3);
    EXPECT_EQ(buf[2], 0x03);

    // Bytes already waiting and bytes still coming make one read.
    ASSERT_EQ(::write(master, "abcd", 4), 4);
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        (void)!::write(master, "efgh", 4);
    });
    EXPECT_EQ(port.read(buf, 8), 8);
    later.join();
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 8), QByteArray("abcdefgh"));

    // clear() drops what came unasked.
    ASSERT_EQ(::write(master, "zz", 2), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(port.clear());
    EXPECT_EQ(port.read(buf, 1), 0);
}

TEST_F(SerialLine, WriteEndsWhenTheBytesWouldHaveLeftTheLine)
{
    SerialBytePort port(path);
    ASSERT_TRUE(port.open());
    const QByteArray request(192, '\x55');
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(port.write(reinterpret_cast<const std::uint8_t*>(request.constData()), int(request.size())));
    EXPECT_GE(timer.elapsed(), 192 * 10 * 1000 / kLineBaudRate - 1); // 100 ms at 19200 baud
    char got[256];
    EXPECT_EQ(::read(master, got, sizeof got), 192);
}

} // namespace
} // namespace zel
#endif
