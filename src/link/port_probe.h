#pragma once
// Finding the controller: the serial ports the platform lists, with what it knows of
// each, and a probe that identifies whatever answers on a port.

#include "link/byte_port.h"
#include "link/identity.h"
#include "link/link_texts.h"

#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace zel {

struct SerialPortDescription {
    QString name;          // what the port is opened by (ttyUSB0, COM3, a path)
    QString location;      // the system's path of the device, when known
    QString description;
    QString manufacturer;
    QString serialNumber;
    QString vendorId;      // four hexadecimal digits, empty when unknown
    QString productId;
    bool operator==(const SerialPortDescription&) const = default;
};

// The ports present now, sorted by name.
QList<SerialPortDescription> ListSerialPorts();
// A source of the port list: the platform's by default, a fake one in tests.
using PortLister = std::function<QList<SerialPortDescription>()>;

enum class ProbeOutcome {
    Found,        // a ZEL470 with a supported firmware answered
    Unsupported,  // a device answered the identification but cannot be worked with
    NoController, // the port opened, nothing identified itself
    CannotOpen,
    Cancelled,
};

struct ProbeResult {
    ProbeOutcome outcome = ProbeOutcome::NoController;
    QString text;          // a line about the port: the device, or why none
    IdentityTexts identity; // when something identified itself
};

// Identifies the device on `port` (one identification with the link's own time-outs
// and attempts). `cancel`, when set during the exchange, ends it at the next port call.
ProbeResult ProbePort(BytePort& port, const std::atomic<bool>* cancel = nullptr,
                      const QStringList& linkTexts = DefaultLinkStatusTexts());

// Looks for the controller on several ports at once, each probed on a thread of its own.
class ControllerFinder {
public:
    using PortFactory = std::function<std::unique_ptr<BytePort>(const QString& name)>;
    // The first port of `names` on which a supported controller answered within
    // `budgetMs`, or an empty string; probes still under way then are cancelled and
    // waited for (one port call each). Blocks: run it off the UI thread.
    QString run(const QStringList& names, const PortFactory& factory, int budgetMs,
                const QStringList& linkTexts = DefaultLinkStatusTexts());
    // From any thread: run() ends promptly with an empty string.
    void cancel();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    bool cancelled_ = false;
};

// "ZEL470, KV-20M, 01.04, IMEI 356938035643809".
QString IdentitySummary(const IdentityTexts& identity);

// Stable names of the outcomes for scripts: found, unsupported, no-controller, cannot-open, cancelled.
const char* ProbeOutcomeName(ProbeOutcome outcome);

} // namespace zel
