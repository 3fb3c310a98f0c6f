#pragma once
// BytePort over a real serial line (or anything QSerialPort opens: a pseudo-terminal,
// a symbolic link to one). The QSerialPort object is created in open() and destroyed
// in close(), so the port lives entirely on the thread that runs the operation.

#include "link/byte_port.h"

#include <memory>

class QSerialPort;

namespace zel {

class SerialBytePort : public BytePort {
public:
    explicit SerialBytePort(QString portName);
    ~SerialBytePort() override;

    QString name() const override { return name_; }
    bool open() override;
    void close() override;
    bool isOpen() const override;
    bool clear() override;
    bool write(const std::uint8_t* data, int n) override;
    int read(std::uint8_t* data, int n) override;
    int readAvailable(std::uint8_t* data, int max, int waitMs) override;
    QString accessGroup() const override { return accessGroup_; }
    QString openErrorText() const override { return openError_; }

private:
    bool failed() const;
    void clearError();

    QString name_;
    QString accessGroup_;
    QString openError_;
    std::unique_ptr<QSerialPort> port_;
};

// The name of the group that owns the device file of a port ("ttyUSB0" is looked up
// as /dev/ttyUSB0), or its number when it has no name; empty where there is no such
// file or no groups (Windows).
QString DeviceGroupName(const QString& portName);

} // namespace zel
