#pragma once
// Undo and redo of changes to the device image. A step keeps only the runs of bytes
// that changed, with their old and new contents, so that a hundred page edits cost
// little more than the bytes they touched and a whole-image change costs two images.

#include "image/device_image.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <vector>

namespace zel {

struct ImageByteRun {
    int offset = 0;
    QByteArray before;
    QByteArray after;
};

struct ImageStep {
    QString label; // what the step did, in the user's words
    std::vector<ImageByteRun> runs;
};

// Runs of bytes that differ between two images; equal bytes shorter than `gap`
// between two differing ones join them into one run (fewer, larger runs).
std::vector<ImageByteRun> imageByteRuns(const DeviceImage& before, const DeviceImage& after, int gap = 8);

class ImageHistory {
public:
    static constexpr int kDefaultLimit = 200;
    explicit ImageHistory(int limit = kDefaultLimit) : limit_(limit < 1 ? 1 : limit) {}

    // Records the change from `before` to `after` as one step and forgets the steps
    // that could be redone. Returns false (and records nothing) when they are equal.
    bool record(const QString& label, const DeviceImage& before, const DeviceImage& after);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    QString undoLabel() const { return undo_.empty() ? QString() : undo_.back().label; }
    QString redoLabel() const { return redo_.empty() ? QString() : redo_.back().label; }
    int undoCount() const { return int(undo_.size()); }
    int redoCount() const { return int(redo_.size()); }
    int limit() const { return limit_; }

    // Puts back the bytes of the last step; false when there is none.
    bool undo(DeviceImage& image);
    // Applies again the step undone last; false when there is none.
    bool redo(DeviceImage& image);
    void clear();
    // Bytes the steps hold (before and after contents).
    qint64 storedBytes() const;

private:
    int limit_;
    std::deque<ImageStep> undo_; // oldest first
    std::vector<ImageStep> redo_; // the next step to redo last
};

} // namespace zel
