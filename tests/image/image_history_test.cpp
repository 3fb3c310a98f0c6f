/*
 * Checks two things: how image differences are cut into byte runs, and how the undo/redo history
 * walks between device images. imageByteRuns compares two images and returns runs of changed bytes
 * with their before and after contents. Changes separated by at most 7 unchanged bytes share one
 * run. ImageHistory records steps from a before and an after image. Undo and redo move through the
 * recorded steps, and recording a new step drops what could be redone. It keeps a bounded number
 * of steps, and a step's stored size follows the bytes it changed.
 */
#include "image/image_history.h"

#include <gtest/gtest.h>
#include <random>

using namespace zel;

namespace {

// Returns a copy of base with each listed offset set to its value. base stays as it is, so a test
// can build the next state from the current one.
DeviceImage withBytes(const DeviceImage& base, std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    DeviceImage out = base;
    for (auto [offset, value] : bytes)
        out.setByte(offset, value);
    return out;
}

} // namespace

TEST(ImageByteRuns, KeepOnlyWhatChangedJoiningCloseNeighbours)
{
    const DeviceImage zero;
    struct Case {
        const char* name;
        std::vector<int> changed;
        std::vector<std::pair<int, int>> runs; // offset, length
    };
    // "gap of 7 joins": offsets 100 and 108 leave bytes 101 to 107 unchanged (7 bytes), giving one
    // run of 9 bytes from 100. With 109 the gap is 8, which splits the change into two runs of 1.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"first byte", {0}, {{0, 1}}},
        {"last byte", {kImageSize - 1}, {{kImageSize - 1, 1}}},
        {"gap of 7 joins", {100, 108}, {{100, 9}}},
        {"gap of 8 splits", {100, 109}, {{100, 1}, {109, 1}}},
        {"three spread", {5, 5000, 23000}, {{5, 1}, {5000, 1}, {23000, 1}}},
    };
    for (const Case& c : cases) {
        DeviceImage changed = zero;
        for (int offset : c.changed)
            changed.setByte(offset, 0xA5);
        const auto runs = imageByteRuns(zero, changed);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].offset, c.runs[i].first) << c.name;
            EXPECT_EQ(runs[i].after.size(), c.runs[i].second) << c.name;
            // before and after cover the whole run, including unchanged bytes joined inside it.
            EXPECT_EQ(runs[i].before, zero.slice(runs[i].offset, c.runs[i].second)) << c.name;
            EXPECT_EQ(runs[i].after, changed.slice(runs[i].offset, c.runs[i].second)) << c.name;
        }
    }
}

TEST(ImageHistory, UndoAndRedoWalkBackAndForthThroughTheSteps)
{
    std::mt19937 rng(7);
    std::vector<DeviceImage> states(1);
    ImageHistory history;
    // Equal images are no step. record returns false and keeps nothing.
    EXPECT_FALSE(history.record("same", states[0], states[0]));
    for (int i = 1; i <= 20; ++i) {
        DeviceImage next = states.back();
        // Each step writes 1 + i % 5 random bytes. If the writes happen to leave the image equal,
        // the step is skipped, since record would refuse it.
        for (int n = 0; n < 1 + i % 5; ++n)
            next.setByte(int(rng() % kImageSize), std::uint8_t(rng()));
        if (next == states.back())
            continue;
        ASSERT_TRUE(history.record(QString::number(i), states.back(), next));
        states.push_back(next);
    }
    DeviceImage image = states.back();
    for (size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_TRUE(history.undo(image));
        EXPECT_TRUE(image == states[i - 1]) << i;
    }
    EXPECT_FALSE(history.undo(image));
    for (size_t i = 1; i < states.size(); ++i) {
        EXPECT_TRUE(history.redo(image));
        EXPECT_TRUE(image == states[i]) << i;
    }
    EXPECT_FALSE(history.redo(image));

    // A new step after an undo forgets what could be redone.
    history.undo(image);
    EXPECT_TRUE(history.canRedo());
    // Byte 1 is incremented (wrapping at 255), so this step always changes the image.
    history.record("new", image, withBytes(image, {{1, std::uint8_t(image.byte(1) + 1)}}));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoLabel(), "new");
}

TEST(ImageHistory, KeepsAtLeastAHundredStepsOfTheBytesTheyChanged)
{
    ImageHistory history;
    ASSERT_GE(history.limit(), 100);
    DeviceImage image;
    const DeviceImage start = image;
    // Thirty steps past the limit, so the oldest thirty must be dropped.
    const int steps = history.limit() + 30;
    for (int i = 0; i < steps; ++i) {
        const DeviceImage next = withBytes(image, {{(i * 97) % kImageSize, std::uint8_t(i + 1)}});
        history.record(QString::number(i), image, next);
        image = next;
    }
    EXPECT_EQ(history.undoCount(), history.limit());
    // One changed byte per step: a step costs its byte twice, not an image.
    EXPECT_LE(history.storedBytes(), 2 * history.limit());
    int undone = 0;
    while (history.undo(image))
        ++undone;
    EXPECT_EQ(undone, history.limit());
    // The oldest steps were dropped: their bytes stay as they were left.
    EXPECT_FALSE(image == start);
    EXPECT_EQ(history.undoLabel(), QString());

    // A whole-image step holds both images and nothing more.
    ImageHistory whole;
    DeviceImage ones;
    std::fill(ones.data(), ones.data() + kImageSize, 0xFF);
    whole.record("all", start, ones);
    // Every byte changes from zero to 0xFF, so the single run spans the image and is held once as
    // before and once as after.
    EXPECT_EQ(whole.storedBytes(), 2 * kImageSize);
}
