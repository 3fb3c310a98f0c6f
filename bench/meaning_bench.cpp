// How long the field-meaning layer takes for what zelctl show and diff do: the text of
// a whole configuration (every field record) and the differences of two full images.
// Prints the median and the worst of ROUNDS runs in milliseconds.
//
// Usage: zel_meaning_bench [ROUNDS]

#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_diff.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

zel::DeviceImage randomConfiguration(unsigned seed)
{
    zel::DeviceImage image;
    zel::BuildDefaultImage(image);
    std::mt19937 rng(seed);
    for (int i = 0; i < zel::kConfigurationSize; ++i)
        image.setByte(i, static_cast<std::uint8_t>(rng()));
    return image;
}

template <class Work>
void measure(const char* what, int rounds, Work work)
{
    std::vector<double> ms;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.2f ms   worst %7.2f ms   (%d rounds)\n", what, ms[ms.size() / 2], ms.back(), rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    zel::DeviceImage factory;
    zel::BuildDefaultImage(factory);
    const zel::DeviceImage a = randomConfiguration(1);
    const zel::DeviceImage b = randomConfiguration(2);
    zel::fieldEntries(); // the tables are built once per process
    std::size_t sink = 0;
    measure("show: text of a factory configuration", rounds, [&] { sink += zel::ConfigurationToText(factory).size(); });
    measure("show: text of a random configuration", rounds, [&] { sink += zel::ConfigurationToText(a).size(); });
    measure("show --changed: random configuration", rounds,
            [&] { sink += zel::ConfigurationToText(a, {true, 1}).size(); });
    measure("diff: two random configurations", rounds, [&] { sink += zel::diffImages(a, b, 1).size(); });
    measure("diff: factory against random", rounds, [&] { sink += zel::diffImages(factory, a, 1).size(); });
    return sink == 0 ? 1 : 0;
}
