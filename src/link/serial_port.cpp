#include "link/serial_port.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSerialPort>
#include <thread>

#ifdef Q_OS_UNIX
#include <QFile>
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>
#endif

namespace zel {

namespace {

#ifdef Q_OS_UNIX
// The file QSerialPort opens for a port name.
QByteArray devicePath(const QString& portName)
{
    const bool path = portName.startsWith(QLatin1Char('/')) || portName.startsWith(QLatin1String("./"))
        || portName.startsWith(QLatin1String("../"));
    return QFile::encodeName(path ? portName : QStringLiteral("/dev/") + portName);
}
#endif

// The group to join when opening failed for want of permission; empty for any other cause
// (a busy or locked port also reads as a permission error to QSerialPort).
QString deniedGroup(const QString& portName)
{
#ifdef Q_OS_UNIX
    const QByteArray path = devicePath(portName);
    if (::access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES)
        return {};
    return DeviceGroupName(portName);
#else
    Q_UNUSED(portName);
    return {};
#endif
}

} // namespace

QString DeviceGroupName(const QString& portName)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(devicePath(portName).constData(), &st) != 0)
        return {};
    // getgrgid_r: ports are opened on worker and monitor threads.
    const long hint = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(size_t(hint > 0 ? hint : 1024));
    struct group entry {};
    struct group* found = nullptr;
    int rc = 0;
    while ((rc = ::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(st.st_gid);
#else
    Q_UNUSED(portName);
    return {};
#endif
}

SerialBytePort::SerialBytePort(QString portName) : name_(std::move(portName)) {}

SerialBytePort::~SerialBytePort() { close(); }

void SerialBytePort::clearError()
{
    // Clearing an error that is not there still builds its text, a cost in every call.
    if (port_->error() != QSerialPort::NoError)
        port_->clearError();
}

bool SerialBytePort::open()
{
    close();
    accessGroup_.clear();
    openError_.clear();
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(name_);
    // Set before opening, the line settings go to the driver in one step when the port
    // opens (after it, every setter is a round of its own); the live monitor opens the
    // port several times a second. Opening fails when the driver refuses them.
    port_->setBaudRate(kLineBaudRate);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        if (port_->error() == QSerialPort::PermissionError)
            accessGroup_ = deniedGroup(name_);
        openError_ = port_->errorString();
        port_.reset();
        return false;
    }
    // A pseudo-terminal has no modem lines; failing to raise them is not an error.
    port_->setDataTerminalReady(true);
    port_->setRequestToSend(true);
    clearError();
    port_->clear(QSerialPort::AllDirections);
    return true;
}

void SerialBytePort::close()
{
    if (port_) {
        if (port_->isOpen())
            port_->close();
        port_.reset();
    }
}

bool SerialBytePort::isOpen() const { return port_ && port_->isOpen(); }

bool SerialBytePort::failed() const
{
    const auto e = port_->error();
    return e != QSerialPort::NoError && e != QSerialPort::TimeoutError
        && e != QSerialPort::UnsupportedOperationError;
}

bool SerialBytePort::clear()
{
    if (!isOpen())
        return false;
    clearError();
    port_->clear(QSerialPort::AllDirections);
    port_->readAll(); // whatever the driver buffer still held
    return !failed();
}

bool SerialBytePort::write(const std::uint8_t* data, int n)
{
    if (!isOpen())
        return false;
    clearError();
    if (n <= 0)
        return true;
    QElapsedTimer sending;
    sending.start();
    if (port_->write(reinterpret_cast<const char*>(data), n) != n)
        return false;
    QDeadlineTimer deadline(writeTimeoutMs(n));
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(static_cast<int>(deadline.remainingTime())) || deadline.hasExpired()) {
            if (port_->bytesToWrite() != 0 || failed())
                return false;
        }
    }
    if (failed())
        return false;
    // The reply time-outs count from the end of the request, so a write ends when the
    // bytes have left the line, not when the driver took them.
#ifdef Q_OS_UNIX
    ::tcdrain(int(port_->handle()));
#endif
    // A pseudo-terminal drains at once; hold the write for the line time it would take.
    const qint64 lineNs = qint64(n) * 10 * 1'000'000'000 / kLineBaudRate;
    const qint64 left = lineNs - sending.nsecsElapsed();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    return true;
}

int SerialBytePort::read(std::uint8_t* data, int n)
{
    if (!isOpen())
        return -1;
    clearError();
    int got = 0;
    QDeadlineTimer total(readTimeoutMs(n));
    while (got < n) {
        const qint64 r = port_->read(reinterpret_cast<char*>(data) + got, n - got);
        if (r < 0)
            return -1;
        got += static_cast<int>(r);
        if (got >= n)
            break;
        const qint64 left = total.remainingTime();
        if (left <= 0)
            break;
        const int wait = static_cast<int>(std::min<qint64>(left, kInterByteTimeoutMs));
        if (!port_->waitForReadyRead(wait)) {
            if (failed())
                return -1;
            if (port_->bytesAvailable() == 0 && (wait == kInterByteTimeoutMs || total.hasExpired()))
                break;
        }
    }
    return got;
}

int SerialBytePort::readAvailable(std::uint8_t* data, int max, int waitMs)
{
    if (!isOpen())
        return -1;
    clearError();
    QDeadlineTimer deadline(std::max(0, waitMs));
    for (;;) {
        if (port_->bytesAvailable() > 0) {
            const qint64 r = port_->read(reinterpret_cast<char*>(data), max);
            if (r < 0)
                return -1;
            if (r > 0)
                return int(r);
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return 0;
        if (!port_->waitForReadyRead(int(left))) {
            if (failed())
                return -1;
            if (port_->bytesAvailable() == 0 && deadline.hasExpired())
                return 0;
        }
    }
}

} // namespace zel
