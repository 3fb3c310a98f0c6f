/*
 * Finds the runs of bytes that differ between two images and keeps them as undo and redo steps.
 * record turns a before/after pair into one step on the undo deque, drops the oldest steps past
 * the limit and empties redo. undo writes each run's before bytes and moves the step to redo; redo
 * writes the after bytes and moves it back. Only a step's bytes are rewritten, so an image must
 * still hold that step's result for undo to give back the earlier image.
 */
#include "image/image_history.h"

#include <cstring>

namespace zel {

std::vector<ImageByteRun> imageByteRuns(const DeviceImage& before, const DeviceImage& after, int gap)
{
    std::vector<ImageByteRun> runs;
    const std::uint8_t* a = before.data();
    const std::uint8_t* b = after.data();
    const int size = DeviceImage::size();
    int i = 0;
    while (i < size) {
        // Skip equal bytes a word at a time where the images agree.
        while (i + 8 <= size && std::memcmp(a + i, b + i, 8) == 0)
            i += 8;
        while (i < size && a[i] == b[i])
            ++i;
        if (i >= size)
            break;
        const int start = i;
        int end = i + 1; // one past the last differing byte
        int j = end;
        // With gap 8, differences at bytes 10 and 15 make one run of bytes 10 to 15; differences
        // at 10 and 19 make two runs, because the scan stops at byte 18.
        while (j < size && j - end < gap) {
            if (a[j] != b[j])
                end = j + 1;
            ++j;
        }
        const auto* from = reinterpret_cast<const char*>(a + start);
        const auto* to = reinterpret_cast<const char*>(b + start);
        runs.push_back({start, QByteArray(from, end - start), QByteArray(to, end - start)});
        // The equal bytes scanned past end are read again by the skip loops.
        i = end;
    }
    return runs;
}

bool ImageHistory::record(const QString& label, const DeviceImage& before, const DeviceImage& after)
{
    std::vector<ImageByteRun> runs = imageByteRuns(before, after);
    if (runs.empty())
        return false;
    undo_.push_back({label, std::move(runs)});
    // Evicts from the front, so the oldest steps are lost first.
    while (int(undo_.size()) > limit_)
        undo_.pop_front();
    redo_.clear();
    return true;
}

bool ImageHistory::undo(DeviceImage& image)
{
    if (undo_.empty())
        return false;
    ImageStep step = std::move(undo_.back());
    undo_.pop_back();
    for (const ImageByteRun& run : step.runs)
        image.setSlice(run.offset, run.before);
    redo_.push_back(std::move(step));
    return true;
}

bool ImageHistory::redo(DeviceImage& image)
{
    if (redo_.empty())
        return false;
    ImageStep step = std::move(redo_.back());
    redo_.pop_back();
    for (const ImageByteRun& run : step.runs)
        image.setSlice(run.offset, run.after);
    undo_.push_back(std::move(step));
    return true;
}

void ImageHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

qint64 ImageHistory::storedBytes() const
{
    qint64 total = 0;
    auto add = [&total](const ImageStep& s) {
        for (const ImageByteRun& r : s.runs)
            total += r.before.size() + r.after.size();
    };
    for (const ImageStep& s : undo_)
        add(s);
    for (const ImageStep& s : redo_)
        add(s);
    return total;
}

} // namespace zel
