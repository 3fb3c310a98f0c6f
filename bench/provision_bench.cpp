// Provisions one, two and four simulated controllers at once, each on its own
// pseudo-terminal and paced at the line rate, and compares the wall time of two and
// four ports with that of one: the ports run in parallel, so the ratio should stay
// near 1 (target at most 1.15). Four ports are then run once more with every port
// traced into one log file, as `zelctl provision --trace` does; the trace must not
// slow the batch by more than 2 %.
//
// Usage: zel_provision_bench [ROUNDS]
//        zel_provision_bench --units [ROWS]   (default 1,000,000)
// The second form loads a units file of ROWS rows as `zelctl provision --units` does
// and reports the time to check it (wall and processor), the time of a unit's lookup
// and the peak memory (target: under 200 MB and a few seconds for a million rows).

#include "link/serial_port.h"
#include "link/trace.h"
#include "provision/provision_station.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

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

long peakKiB()
{
#ifdef Q_OS_UNIX
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return -1;
#endif
}

int unitsBenchmark(int rows)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.txt"));
    const QString units = dir.filePath(QStringLiteral("units.csv"));
    {
        QFile b(base);
        QFile u(units);
        if (!b.open(QIODevice::WriteOnly) || !u.open(QIODevice::WriteOnly))
            return 1;
        b.write("MaskEditPhone[1] = +70000000001\n");
        u.write("IMEI,MaskEditPhone[2],MaskEditPassword\r\n");
        QByteArray chunk;
        for (int i = 0; i < rows; ++i) {
            chunk += QStringLiteral("35%1,+7%2,pw%3\r\n")
                         .arg(i, 13, 10, QLatin1Char('0'))
                         .arg(i, 10, 10, QLatin1Char('0'))
                         .arg(i % 10000)
                         .toLatin1();
            if (chunk.size() > (1 << 20)) {
                u.write(chunk);
                chunk.clear();
            }
        }
        u.write(chunk);
        std::printf("units file: %d rows, %.1f MB\n", rows, double(u.size()) / 1e6);
    }
    const long before = peakKiB();
    zel::ProvisionPlan plan;
    std::vector<zel::ProvisionSourceError> errors;
    QElapsedTimer timer;
    // Processor time beside the wall time: on a shared machine the wall time of the
    // load says as much about the other jobs as about the loading.
    const std::clock_t cpuStart = std::clock();
    timer.start();
    if (!plan.load(base, units, &errors)) {
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
        return 1;
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const double loadCpuMs = double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    timer.restart();
    int found = 0;
    constexpr int kLookups = 1000;
    for (int i = 0; i < kLookups; ++i) {
        const int row = int((qint64(i) * 7919) % rows);
        const auto unit = plan.unitFor(QStringLiteral("35%1").arg(row, 13, 10, QLatin1Char('0')));
        found += unit.has_value() ? 1 : 0;
    }
    const double lookupUs = double(timer.nsecsElapsed()) / 1e3 / kLookups;
    std::printf("load and check %.0f ms (%.0f ms of processor time); %d of %d lookups found, %.1f us each\n", loadMs,
                loadCpuMs, found, kLookups, lookupUs);
    std::printf("peak memory %.1f MB (%.1f MB before loading; target < 200 MB)\n", double(peakKiB()) / 1024,
                double(before) / 1024);
    return found == kLookups ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--units")
        return unitsBenchmark(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000);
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
