/*
 * Finds the controller on serial ports. ListSerialPorts copies what the platform reports about
 * each port. ProbePort runs one identify operation through a CancellablePort wrapper, then sorts
 * the answer into an outcome using the last reported text and the model and version found.
 * ControllerFinder::run starts one ProbePort per port name, each on its own thread, all sharing
 * the stop_ flag. Under mutex_ it records the first port found and a count of finished probes,
 * which the waiting caller checks through changed_.
 */
#include "link/port_probe.h"

#include "link/link_operation.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace zel {

namespace {

// Ends the exchange under way as soon as the prober is told to stop: every port call
// fails, which the link takes for a port error.
class CancellablePort : public BytePort {
public:
    CancellablePort(BytePort& inner, const std::atomic<bool>* cancel) : inner_(inner), cancel_(cancel) {}
    QString name() const override { return inner_.name(); }
    // Each call that would start traffic fails once the flag is set. close, isOpen and the note
    // calls pass through unchanged, so the link can still close the port.
    bool open() override { return !cancelled() && inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    bool clear() override { return !cancelled() && inner_.clear(); }
    bool write(const std::uint8_t* data, int n) override { return !cancelled() && inner_.write(data, n); }
    // When cancelled, the link receives -1 in place of the read.
    int read(std::uint8_t* data, int n) override { return cancelled() ? -1 : inner_.read(data, n); }
    int readAvailable(std::uint8_t* data, int max, int waitMs) override
    {
        return cancelled() ? -1 : inner_.readAvailable(data, max, waitMs);
    }
    qint64 clockMs() const override { return inner_.clockMs(); }
    void noteLine(LineEvent event, int value, const std::uint8_t* bytes, int count, int expected) override
    {
        inner_.noteLine(event, value, bytes, count, expected);
    }
    void noteText(const QString& text) override { inner_.noteText(text); }
    QString accessGroup() const override { return inner_.accessGroup(); }
    QString openErrorText() const override { return inner_.openErrorText(); }
    // A null flag never cancels.
    bool cancelled() const { return cancel_ && cancel_->load(); }

private:
    BytePort& inner_;
    const std::atomic<bool>* cancel_;
};

QString hex4(quint16 v) { return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QList<SerialPortDescription> ListSerialPorts()
{
    QList<SerialPortDescription> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortDescription d;
        d.name = info.portName();
        d.location = info.systemLocation();
        d.description = info.description();
        d.manufacturer = info.manufacturer();
        d.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier())
            d.vendorId = hex4(info.vendorIdentifier());
        if (info.hasProductIdentifier())
            d.productId = hex4(info.productIdentifier());
        ports << d;
    }
    // QString ordering compares character codes, so "COM10" sorts before "COM2".
    std::sort(ports.begin(), ports.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return ports;
}

QString IdentitySummary(const IdentityTexts& t)
{
    return QStringLiteral("%1, %2, %3, IMEI %4").arg(t.deviceName, t.modification, t.firmware, t.imei);
}

const char* ProbeOutcomeName(ProbeOutcome outcome)
{
    switch (outcome) {
    case ProbeOutcome::Found: return "found";
    case ProbeOutcome::Unsupported: return "unsupported";
    case ProbeOutcome::NoController: return "no-controller";
    case ProbeOutcome::CannotOpen: return "cannot-open";
    case ProbeOutcome::Cancelled: return "cancelled";
    }
    // Reached only with a value outside the enum's cases.
    return "no-controller";
}

ProbeResult ProbePort(BytePort& port, const std::atomic<bool>* cancel, const QStringList& linkTexts)
{
    ProbeResult result;
    CancellablePort guarded(port, cancel);
    QString last;
    LinkCallbacks callbacks;
    callbacks.texts = linkTexts;
    // Only the last reported text is kept; it is used below to tell why the operation failed.
    callbacks.report = [&last](const QString& text, ReportColour) { last = text; };
    IdentityBlock block{};
    const int r = RunLinkOperation(guarded, shortRequest(LinkOperation::Identify, block.data(), kIdentitySize), callbacks);
    // Tested before the result, so a probe stopped mid-exchange counts as cancelled rather than as
    // no controller.
    if (guarded.cancelled()) {
        result.outcome = ProbeOutcome::Cancelled;
        return result;
    }
    if (r != 0) {
        // RunLinkOperation reports exactly this text when the port will not open. Matching it
        // separates an open failure from a silent or broken line.
        if (last == linkText(linkTexts, TextCannotOpen) + port.name()) {
            result.outcome = ProbeOutcome::CannotOpen;
            QString why = port.openErrorText();
            if (!port.accessGroup().isEmpty())
                why += QStringLiteral(" (доступ у группы %1)").arg(port.accessGroup());
            // Trimmed so that an empty error text with no group leaves nothing, and the colon
            // below is then dropped.
            why = why.trimmed();
            result.text = why.isEmpty() ? last : last + QStringLiteral(": ") + why;
        } else {
            result.outcome = ProbeOutcome::NoController;
            result.text = last;
        }
        return result;
    }
    result.identity = IdentityLabelTexts(block.data());
    // The model is checked before the version, so an unknown model is reported without its
    // identity summary.
    if (!IsSupportedModel(result.identity.deviceName)) {
        result.outcome = ProbeOutcome::Unsupported;
        result.text = UnsupportedModelMessage(result.identity.deviceName);
    } else if (!IsSupportedVersion(result.identity.version)) {
        result.outcome = ProbeOutcome::Unsupported;
        result.text = IdentitySummary(result.identity) + QStringLiteral(": ") + UnsupportedVersionMessage(result.identity.version);
    } else {
        result.outcome = ProbeOutcome::Found;
        result.text = IdentitySummary(result.identity);
    }
    return result;
}

QString ControllerFinder::run(const QStringList& names, const PortFactory& factory, int budgetMs,
                              const QStringList& linkTexts)
{
    QString found;
    int done = 0;
    std::vector<std::thread> probes;
    probes.reserve(size_t(names.size()));
    for (const QString& name : names) {
        // The captured references stay valid because every thread is joined before run returns.
        probes.emplace_back([this, name, &factory, &linkTexts, &found, &done] {
            ProbeResult result;
            // A port the factory cannot create keeps the default outcome, NoController, and still
            // counts as done.
            if (std::unique_ptr<BytePort> port = factory(name))
                result = ProbePort(*port, &stop_, linkTexts);
            const std::lock_guard lock(mutex_);
            // Only the first Found seen under the lock is kept; later finds are ignored.
            if (result.outcome == ProbeOutcome::Found && found.isEmpty())
                found = name;
            ++done;
            changed_.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex_);
        // Wakes on whichever comes first: cancel was called, a port was found, every probe ended,
        // or the budget ran out.
        changed_.wait_for(lock, std::chrono::milliseconds(budgetMs), [&] {
            return cancelled_ || !found.isEmpty() || done == int(names.size());
        });
        // Set while still holding the lock, so the remaining probes fail at their next port call
        // and the joins below end quickly.
        stop_.store(true);
    }
    for (std::thread& t : probes)
        t.join();
    const std::lock_guard lock(mutex_);
    // After cancel the result is empty, even if a port was found.
    return cancelled_ ? QString() : found;
}

void ControllerFinder::cancel()
{
    const std::lock_guard lock(mutex_);
    // Set under the mutex so that the predicate in run sees it when woken.
    cancelled_ = true;
    stop_.store(true);
    changed_.notify_all();
}

} // namespace zel
