// What the live plots cost while they move (a benchmark, not a test): ten minutes of
// samples are recorded, then for every simulated second three new samples arrive and
// the plots are redrawn and painted as the screen would show them. Prints the CPU
// time of the window thread per plotted second, which is its share of one core.
//
// Usage: zel_trends_bench [SECONDS]   (offscreen unless QT_QPA_PLATFORM says otherwise;
//                                      run under xvfb-run with QT_QPA_PLATFORM=xcb for X)

#include "monitor/status_block.h"
#include "ui/docks/trends_dock.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace {

double threadCpuMs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;

    qint64 now = 1'780'000'000'000;
    zel::TrendsDock dock(nullptr, [&now] { return now; });
    zel::StatusBlock s;
    s.mainSupply = 124;
    s.batteryCharge = 95;
    s.signalLevel = 20;
    s.temperatureAvailable = true;
    s.temperature = 23;
    s.balanceAvailable = true;
    s.balance = 150.5f;
    std::mt19937 rng(1);
    auto sample = [&] {
        now += 333;
        s.signalLevel = std::clamp(s.signalLevel + int(rng() % 3) - 1, 10, 31);
        s.inputValues[0] = std::clamp(s.inputValues[0] + int(rng() % 21) - 10, 0, 4095);
        dock.recorder().addSample(now, s);
    };
    dock.open();
    dock.resize(720, 760);
    for (int i = 0; i < 1800; ++i)
        sample();
    dock.refresh();
    QCoreApplication::processEvents();

    for (bool inputs : {false, true}) {
        dock.setInputShown(1, inputs);
        dock.refresh();
        QCoreApplication::processEvents();
        const double start = threadCpuMs();
        for (int i = 0; i < seconds; ++i) {
            for (int k = 0; k < 3; ++k)
                sample();
            now += 1;
            dock.refresh();
            // The scene tells the views in a queued call, the views then ask for a paint.
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
        }
        const double perSecond = (threadCpuMs() - start) / seconds;
        std::printf("plots moving, 10-minute span, %s: %.3f ms CPU per second (%.2f %% of a core)\n",
                    inputs ? "input 1 shown" : "no input shown", perSecond, perSecond / 10.0);
    }
    return 0;
}
