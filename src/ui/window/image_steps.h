#pragma once
// The window image's history: every change the user makes becomes one undo step, and
// the baseline (what the image was after the last read, open, save or program) tells
// which pages and which title show changes. Only the image is touched here; showing it
// on the page again is the window's business.

#include "image/device_image.h"
#include "image/image_history.h"

#include <QObject>
#include <QPointer>
#include <array>

class QWidget;

namespace zel {

struct LinkRequest;

class ImageSteps : public QObject {
    Q_OBJECT
public:
    // Input inside `pageArea` marks the page on show as touched.
    ImageSteps(DeviceImage& image, QWidget* pageArea, QObject* parent);
    ~ImageSteps() override;

    // Takes the image's change since the last step: a step named `label` when the
    // user made it, else it only becomes the starting point of the next step.
    // Returns true when a step was recorded.
    bool record(const QString& label, bool userEdit);
    // An action's step is open (see TForm1::ImageStepScope).
    void openScope() { ++openScopes_; }
    void closeScope() { --openScopes_; }

    // The page on show holds edits not yet packed (the user typed or clicked on it).
    bool pageTouched() const { return pageTouched_; }
    void setPageTouched(bool touched) { pageTouched_ = touched; }

    // Move the image one step back or forth; false when there is none.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    QString undoLabel() const { return history_.undoLabel(); }
    QString redoLabel() const { return history_.redoLabel(); }

    const DeviceImage& baseline() const { return baseline_; }
    // The area is now the same on both sides.
    void setBaselineArea(int area);
    // A successful read or write of an area of the image sets its baseline.
    void noteAreaTransfer(const LinkRequest& request, int result);
    // Pages whose fields differ from the baseline.
    std::array<bool, 51> changedPages() const;
    bool differsFromBaseline() const { return !(image_ == baseline_); }

signals:
    // The image changed: a step, undo, redo or a baseline change.
    void changed();

private:
    DeviceImage& image_;
    ImageHistory history_;
    DeviceImage stepBase_; // the image as the last step (or adopted change) left it
    DeviceImage baseline_; // after the last read, open, save or program
    bool pageTouched_ = false;
    int openScopes_ = 0;
    QPointer<QObject> watcher_;
};

} // namespace zel
