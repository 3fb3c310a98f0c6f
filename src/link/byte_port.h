#pragma once
// The link talks to the controller through this small byte port. The product binds it
// to a serial port; tests bind it to scripted or simulated ports.

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace zel {

// Line time-outs of the controller link.
constexpr int kInterByteTimeoutMs = 500;
constexpr int readTimeoutMs(int n) { return 100 + 3 * n; }
constexpr int writeTimeoutMs(int n) { return 200 + 4 * n; }
constexpr int kLineBaudRate = 19200;
// What the last attempt of an exchange adds to the reply time-out, so one reply held
// back this long is still taken.
constexpr int kLastChanceMs = 1500;

enum class LineEvent {
    Answer,       // the frame that answers the request
    StaleFrame,   // a complete frame answering an earlier request, passed over
    BadChecksum,  // a frame whose checksum does not match
    DroppedBytes, // bytes that belong to no frame
    NoAnswer,     // an attempt's time ran out
    QuietLine,    // the line fell quiet before a request is sent again
    Retry,        // the request goes out again
};

class BytePort {
public:
    virtual ~BytePort() = default;

    virtual QString name() const = 0;
    // False when the port cannot be opened; never throws.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Discards pending input and output. False on a port error.
    virtual bool clear() = 0;
    // Writes all n bytes within the write time-out. False on a port error.
    virtual bool write(const std::uint8_t* data, int n) = 0;
    // Reads up to n bytes within the read time-outs: returns the count that arrived
    // (possibly fewer than n, possibly 0), or -1 on a port error.
    virtual int read(std::uint8_t* data, int n) = 0;
    // Waits until at least one byte has arrived or waitMs have passed, then returns what
    // has arrived, up to max bytes: the count, 0 when nothing came within waitMs, -1 on
    // a port error. The link's receiver reads replies this way, in blocks. Ports whose
    // read() never waits (in-memory ones) serve it with read() as it is.
    virtual int readAvailable(std::uint8_t* data, int max, int waitMs)
    {
        static_cast<void>(waitMs);
        return read(data, max);
    }
    // The monotonic clock the receiver measures its windows by; a scripted port may run
    // its own so that timed tests do not depend on the machine's speed.
    virtual qint64 clockMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // What the receiver made of the bytes; a traffic log shows it, other ports ignore it.
    // value: ms waited (Answer, NoAnswer, QuietLine), the attempt (Retry), the count
    // (DroppedBytes); bytes: the frame or the bytes concerned; expected: the length of
    // the answer waited for.
    virtual void noteLine(LineEvent event, int value, const std::uint8_t* bytes, int count, int expected)
    {
        static_cast<void>(event);
        static_cast<void>(expected);
        static_cast<void>(value);
        static_cast<void>(bytes);
        static_cast<void>(count);
    }
    // A line of its own for the traffic log (the line-health summary of an operation).
    virtual void noteText(const QString& text) { static_cast<void>(text); }
    // When the last open() failed because the user may not use the device: the group
    // that owns it, which the user has to join. Empty otherwise.
    virtual QString accessGroup() const { return {}; }
    // Why the last open() failed, in the platform's words; empty when it did not fail.
    virtual QString openErrorText() const { return {}; }
};

using BytePortFactory = std::function<std::unique_ptr<BytePort>()>;

} // namespace zel
