// Reads and programs (with read-back) the configuration area against the simulated
// controller paced at the line rate, and compares the wall time with what the line
// itself allows: every byte on the wire at 10 bits per byte and 19200 baud, plus the
// waits the protocol imposes (the opening read of each primitive). Each case runs once
// plain and once with the traffic log writing every frame to a file, and the two medians
// are compared (the log must not slow a transfer by more than 2 %). Then the same
// transfers against a slow controller, beside what the line and its delay cost.
//
// Usage: zel_link_bench [ROUNDS]

#include "image/device_image.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the bytes that cross the line in both directions.
class CountingPort : public zel::BytePort {
public:
    explicit CountingPort(zel::BytePort& inner) : inner_(inner) {}
    QString name() const override { return inner_.name(); }
    bool open() override { return inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    bool clear() override { return inner_.clear(); }
    bool write(const std::uint8_t* d, int n) override
    {
        bytes += n;
        return inner_.write(d, n);
    }
    int read(std::uint8_t* d, int n) override
    {
        const int r = inner_.read(d, n);
        if (r > 0)
            bytes += r;
        return r;
    }
    int readAvailable(std::uint8_t* d, int max, int waitMs) override
    {
        const int r = inner_.readAvailable(d, max, waitMs);
        if (r > 0)
            bytes += r;
        return r;
    }
    qint64 clockMs() const override { return inner_.clockMs(); }
    void noteLine(zel::LineEvent e, int value, const std::uint8_t* b, int count, int expected) override
    {
        inner_.noteLine(e, value, b, count, expected);
    }
    void noteText(const QString& text) override { inner_.noteText(text); }
    qint64 bytes = 0;

private:
    zel::BytePort& inner_;
};

struct Result {
    double wallMs;
    double boundMs;
    zel::LineHealth health;
};

Result measure(CountingPort& port, zel::LinkOperation op, QByteArray& buffer, int primitives)
{
    port.bytes = 0;
    zel::LinkCallbacks cb;
    QString last;
    cb.report = [&](const QString& t, zel::ReportColour) { last = t; };
    zel::LineHealth health;
    cb.finished = [&](const zel::LinkOutcome& o) { health = o.health; };
    QElapsedTimer timer;
    timer.start();
    const int r = zel::RunLinkOperation(port, {int(op), 1, reinterpret_cast<std::uint8_t*>(buffer.data()), int(buffer.size()), 0}, cb);
    const double wall = double(timer.nsecsElapsed()) / 1e6;
    if (r != 0) {
        std::fprintf(stderr, "operation failed: %s\n", last.toUtf8().constData());
        std::exit(1);
    }
    const double line = double(port.bytes) * 10.0 * 1000.0 / zel::kLineBaudRate;
    const double protocolWaits = primitives * double(zel::readTimeoutMs(1));
    return {wall, line + protocolWaits, health};
}

// A controller that starts every reply 80 to 200 ms late, on a paced line: the transfer
// beside what the line and the controller's own delay cost (21 or 42 replies at the
// 140 ms mean delay), and what the receiver had to do.
void slowController(int rounds)
{
    zel::sim::SimEngine engine;
    zel::sim::SimHost host(engine);
    host.setPacing(true);
    zel::sim::LineFaults line;
    line.delayMinMs = 80;
    line.delayMaxMs = 200;
    line.seed = 11;
    host.setLineFaults(line);
    QString error;
    const QString path = host.start(&error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        std::exit(1);
    }
    zel::SerialBytePort serial(path);
    CountingPort port(serial);
    auto pw = zel::PasswordPayload(QByteArray());
    if (zel::RunLinkOperation(port, {int(zel::LinkOperation::SendPassword), 0, pw.data(), 9, 0}, {}) != 0) {
        std::fprintf(stderr, "password refused\n");
        std::exit(1);
    }
    QByteArray config = engine.area(1);
    const double meanDelay = (line.delayMinMs + line.delayMaxMs) / 2.0;
    struct Case {
        const char* name;
        zel::LinkOperation op;
        int primitives;
        int replies;
    };
    const Case cases[] = {{"slow controller: read area 1", zel::LinkOperation::ReadArea, 1, 21},
                          {"slow controller: program area 1", zel::LinkOperation::ProgramArea, 2, 42}};
    for (const Case& c : cases) {
        std::vector<double> ratios;
        for (int i = 0; i < rounds; ++i) {
            config[100] = char(i);
            const Result r = measure(port, c.op, config, c.primitives);
            const double lineCost = r.boundMs + c.replies * meanDelay;
            ratios.push_back(r.wallMs / lineCost);
            std::printf("%-34s wall %8.1f ms  line bound %8.1f ms  with the controller's delay %8.1f ms  ratio %.3f  (%s)\n",
                        c.name, r.wallMs, r.boundMs, lineCost, r.wallMs / lineCost,
                        zel::LineHealthSummary(r.health).toUtf8().constData());
        }
        std::sort(ratios.begin(), ratios.end());
        std::printf("%-34s median ratio to the line's own cost %.3f\n", c.name, ratios[ratios.size() / 2]);
    }
    host.stop();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    zel::sim::SimEngine engine;
    zel::sim::SimHost host(engine);
    host.setPacing(true);
    QString error;
    const QString path = host.start(&error);
    if (path.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    // The traced run: the log goes to a file through the same decorator the window and
    // zelctl use.
    QTemporaryDir dir;
    auto log = std::make_shared<zel::TraceLog>();
    if (!dir.isValid() || !log->openFile(dir.filePath(QStringLiteral("trace.txt")))) {
        std::fprintf(stderr, "cannot write the trace\n");
        return 1;
    }
    log->setEnabled(false);
    zel::TracingPort traced(std::make_unique<zel::SerialBytePort>(path), log);
    CountingPort port(traced);
    auto pw = zel::PasswordPayload(QByteArray());
    if (zel::RunLinkOperation(port, {int(zel::LinkOperation::SendPassword), 0, pw.data(), 9, 0}, {}) != 0) {
        std::fprintf(stderr, "password refused\n");
        return 1;
    }

    QByteArray config = engine.area(1);
    struct Case {
        const char* name;
        zel::LinkOperation op;
        int primitives;
    };
    const Case cases[] = {{"read area 1", zel::LinkOperation::ReadArea, 1},
                          {"program area 1 with read-back", zel::LinkOperation::ProgramArea, 2}};
    double worst = 0;
    double worstTraceCost = -100;
    for (const Case& c : cases) {
        double medians[2] = {};
        for (int tracing = 0; tracing < 2; ++tracing) {
            log->setEnabled(tracing == 1);
            const char* mode = tracing ? "traced" : "plain";
            std::vector<double> ratios;
            for (int i = 0; i < rounds; ++i) {
                config[100] = char(i); // a fresh byte each round
                const Result r = measure(port, c.op, config, c.primitives);
                ratios.push_back(r.wallMs / r.boundMs);
                std::printf("%-32s %-6s wall %8.1f ms  bound %8.1f ms  ratio %.3f\n", c.name, mode, r.wallMs, r.boundMs,
                            r.wallMs / r.boundMs);
            }
            std::sort(ratios.begin(), ratios.end());
            medians[tracing] = ratios[ratios.size() / 2];
            worst = std::max(worst, medians[tracing]);
            std::printf("%-32s %-6s median ratio %.3f\n", c.name, mode, medians[tracing]);
        }
        const double cost = (medians[1] / medians[0] - 1.0) * 100.0;
        worstTraceCost = std::max(worstTraceCost, cost);
        std::printf("%-32s tracing costs %+.2f %%\n", c.name, cost);
    }
    log->flush();
    host.stop();
    std::printf("worst median ratio %.3f (target <= 1.01)\n", worst);
    std::printf("worst cost of tracing %+.2f %% (target <= 2 %%), %lld lines written\n", worstTraceCost,
                static_cast<long long>(log->lastSequence()));
    slowController(rounds);
    return 0;
}
