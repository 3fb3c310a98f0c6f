// Provisions one, two and four simulated controllers at once, each on its own
// pseudo-terminal and paced at the line rate, and compares the wall time of two and
// four ports with that of one: the ports run in parallel, so the ratio should stay
// near 1 (target at most 1.15). Four ports are then run once more with every port
// traced into one log file, as `zelctl provision --trace` does; the trace must not
// slow the batch by more than 2 %.
//
// Usage: zel_provision_bench [ROUNDS]

#include "link/serial_port.h"
#include "link/trace.h"
#include "provision/provision_station.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString imeiOf(int unit)
{
    return QStringLiteral("3569380356%1").arg(unit, 5, 10, QLatin1Char('0'));
}

struct Bench {
    std::vector<std::unique_ptr<zel::sim::SimEngine>> engines;
    std::vector<std::unique_ptr<zel::sim::SimHost>> hosts;
    QStringList ports;
};

bool startSimulators(Bench& b, int count)
{
    for (int i = 0; i < count; ++i) {
        zel::sim::SimOptions options;
        options.identity.imei = imeiOf(i);
        b.engines.push_back(std::make_unique<zel::sim::SimEngine>(options));
        b.hosts.push_back(std::make_unique<zel::sim::SimHost>(*b.engines.back()));
        b.hosts.back()->setPacing(true);
        QString error;
        const QString path = b.hosts.back()->start(&error);
        if (path.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return false;
        }
        b.ports << path;
    }
    return true;
}

// Wall time of one batch over the ports, in milliseconds; negative when a unit failed.
double provisionOnce(const zel::ProvisionPlan& plan, const QStringList& ports, zel::ProvisionSettings settings = {})
{
    zel::ProvisionStation station(plan, nullptr, std::move(settings), {});
    QElapsedTimer timer;
    timer.start();
    station.start(ports);
    station.wait();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (const zel::ProvisionRecord& r : station.records())
        if (!r.ok()) {
            std::fprintf(stderr, "%s: %s\n", r.port.toUtf8().constData(), r.failure.toUtf8().constData());
            return -1;
        }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    constexpr int kMaxPorts = 4;

    QString units = QStringLiteral("IMEI,MaskEditPhone[1],MaskEditPhone[2]\n");
    for (int i = 0; i < kMaxPorts; ++i)
        units += QStringLiteral("%1,+7900000%2,+7911000%2\n").arg(imeiOf(i)).arg(i, 4, 10, QLatin1Char('0'));
    zel::ProvisionPlan plan;
    std::vector<zel::ProvisionSourceError> errors;
    if (!plan.loadText(QString(), QStringLiteral("base"), units, QStringLiteral("units.csv"), &errors)) {
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 1;
    }

    Bench bench;
    if (!startSimulators(bench, kMaxPorts))
        return 1;

    double single = 0;
    double worst = 0;
    double fourPorts = 0;
    for (int ports : {1, 2, 4}) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            const double ms = provisionOnce(plan, bench.ports.mid(0, ports));
            if (ms < 0)
                return 1;
            times.push_back(ms);
            std::printf("%d port(s)  round %d  wall %8.1f ms\n", ports, i + 1, ms);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        if (ports == 1)
            single = median;
        if (ports == kMaxPorts)
            fourPorts = median;
        const double ratio = median / single;
        if (ports > 1)
            worst = std::max(worst, ratio);
        std::printf("%d port(s)  median %8.1f ms  ratio to one port %.3f\n", ports, median, ratio);
    }

    QTemporaryDir dir;
    std::vector<double> traced;
    for (int i = 0; i < rounds; ++i) {
        auto log = std::make_shared<zel::TraceLog>();
        QString error;
        if (!log->openFile(dir.filePath(QStringLiteral("trace-%1.txt").arg(i)), &error)) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        zel::ProvisionSettings settings;
        settings.portFactory = [log](const QString& name) {
            return zel::TracedPort(std::make_unique<zel::SerialBytePort>(name), log, name);
        };
        const double ms = provisionOnce(plan, bench.ports, std::move(settings));
        if (ms < 0)
            return 1;
        traced.push_back(ms);
        std::printf("%d ports traced  round %d  wall %8.1f ms\n", kMaxPorts, i + 1, ms);
    }
    std::sort(traced.begin(), traced.end());
    const double tracedMedian = traced[traced.size() / 2];
    for (auto& h : bench.hosts)
        h->stop();
    std::printf("worst ratio %.3f (target <= 1.15)\n", worst);
    std::printf("%d ports traced  median %8.1f ms  ratio to untraced %.3f (target <= 1.02)\n", kMaxPorts, tracedMedian,
                tracedMedian / fourPorts);
    return 0;
}
