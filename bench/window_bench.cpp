// How long the window's everyday work takes (a benchmark, not a test): a page switch
// (the page left is packed, the page entered unpacked) for each of the 51 pages, undo
// and redo of a step that changed the whole image, the differences of two images
// that differ everywhere, and a search over every field.
//
// Usage: zel_window_bench [ROUNDS]   (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "image/configuration.h"
#include "image/field_diff.h"
#include "image/field_meaning.h"
#include "image/image_history.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

template <typename F>
double timeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

zel::DeviceImage randomImage(unsigned seed)
{
    zel::DeviceImage image;
    std::mt19937 rng(seed);
    for (int i = 0; i < zel::kImageSize; ++i)
        image.data()[i] = std::uint8_t(rng());
    return image;
}

void line(const char* what, const std::vector<double>& v)
{
    std::printf("%-52s median %8.3f ms   worst %8.3f ms   (%zu runs)\n", what, median(v), worst(v), v.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    // The window keeps default.cnt and its settings in the working directory.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    zel::StartOptions options;
    options.portName = QStringLiteral("/nonexistent/port");
    options.startTimer = false;
    zel::TForm1 window(options);
    window.show();
    QCoreApplication::processEvents();

    // Page switches. Entering page p from page 0 unpacks it, going back packs it; page
    // 0 itself is neither packed nor unpacked, so the pair is p's pack and unpack.
    std::printf("Page switch, pack + unpack, %d rounds per page:\n", rounds);
    std::vector<double> all;
    double worstPageMedian = 0;
    int slowestPage = -1;
    for (int page = 0; page < zel::kPageCount; ++page) {
        std::vector<double> times;
        for (int r = 0; r < rounds; ++r) {
            window.selectPage(0);
            times.push_back(timeMs([&] {
                window.selectPage(page);
                window.selectPage(0);
            }));
        }
        all.insert(all.end(), times.begin(), times.end());
        const double m = median(times);
        if (m > worstPageMedian) {
            worstPageMedian = m;
            slowestPage = page;
        }
        std::printf("  page %2d %s median %7.3f ms  worst %7.3f ms\n", page,
                    window.pageCaption(page).left(44).leftJustified(44).toUtf8().constData(), m, worst(times));
    }
    line("all 51 pages", all);
    std::printf("slowest page by median: %d (%.3f ms)\n\n", slowestPage, worstPageMedian);

    // Undo and redo of a step that changed every byte, with a page on screen that must
    // show the result.
    window.selectPage(2);
    std::vector<double> undo, redo;
    for (int r = 0; r < rounds; ++r) {
        {
            zel::TForm1::ImageStepScope step(window, QStringLiteral("bench"));
            zel::DeviceImage changed = randomImage(unsigned(r) + 1);
            window.image() = changed;
        }
        const zel::DeviceImage changed = window.image();
        undo.push_back(timeMs([&] { window.undoStep(); }));
        const bool undone = !(window.image() == changed);
        redo.push_back(timeMs([&] { window.redoStep(); }));
        if (!undone || !(window.image() == changed)) {
            std::printf("undo or redo did not take place\n");
            return 1;
        }
    }
    line("window undo of a whole-image step", undo);
    line("window redo of a whole-image step", redo);

    zel::ImageHistory history;
    zel::DeviceImage a = randomImage(100), b = randomImage(200);
    std::vector<double> record, rawUndo, rawRedo;
    for (int r = 0; r < rounds; ++r) {
        zel::DeviceImage image = b;
        record.push_back(timeMs([&] { history.record(QStringLiteral("all"), a, b); }));
        rawUndo.push_back(timeMs([&] { history.undo(image); }));
        rawRedo.push_back(timeMs([&] { history.redo(image); }));
    }
    line("history: record a whole-image step", record);
    line("history: undo it", rawUndo);
    line("history: redo it", rawRedo);
    std::printf("\n");

    // Differences of two images that differ in every byte.
    std::vector<double> diff1, diffAll;
    size_t rows1 = 0, rowsAll = 0;
    for (int r = 0; r < rounds; ++r) {
        diff1.push_back(timeMs([&] { rows1 = zel::diffImages(a, b, 1).size(); }));
        diffAll.push_back(timeMs([&] {
            rowsAll = 0;
            for (const auto& area : zel::memoryAreas())
                if (area.held)
                    rowsAll += zel::diffImages(a, b, area.number).size();
        }));
    }
    line("differences, configuration area", diff1);
    std::printf("  %zu rows\n", rows1);
    line("differences, every area the image holds", diffAll);
    std::printf("  %zu rows\n", rowsAll);

    zel::DeviceImage factory;
    zel::BuildDefaultImage(factory);
    std::vector<double> diffFactory;
    for (int r = 0; r < rounds; ++r)
        diffFactory.push_back(timeMs([&] { zel::diffImages(factory, b, 1); }));
    line("differences, factory against random", diffFactory);
    std::printf("\n");

    // A search that matches only by value walks every field's text.
    std::printf("fields in the catalogue, all records: %zu\n", zel::fieldEntries().size());
    std::vector<double> search;
    for (int r = 0; r < rounds; ++r)
        search.push_back(timeMs([&] { window.searchFields(QStringLiteral("qzqzqz")); }));
    line("search with no match (every value looked at)", search);
    return 0;
}
