#pragma once
// What a page may ask of the window it sits in: the image it edits, the page on show,
// packing, one undo step around an action, and the transfer of a memory area. Pages get
// it at construction and never see the window itself.

#include <QString>
#include <memory>

class QLabel;
class QProgressBar;

namespace zel {

class DeviceImage;

// Held for the length of an action; the action's change to the image becomes one undo
// step when it goes.
class ImageStepGuard {
public:
    virtual ~ImageStepGuard() = default;
};

enum class AreaTransfer { Read, Program, Compare };

struct AreaTransferTarget {
    int area = 0;
    QLabel* statusLabel = nullptr; // the worker's texts, in their colours
    QProgressBar* progressBar = nullptr;
};

class PageHost {
public:
    virtual ~PageHost() = default;

    virtual DeviceImage& image() = 0;
    virtual int currentPage() const = 0;
    virtual void packPage(int page) = 0;
    virtual void unpackPage(int page) = 0;
    // One undo step named `label` until the guard goes.
    [[nodiscard]] virtual std::unique_ptr<ImageStepGuard> imageStep(const QString& label) = 0;
    // Identify, model and version checks, password, then the area operation, each step
    // on a link worker while the window keeps repainting. True when the area operation
    // itself succeeded (for Compare: the data are equal).
    virtual bool transferArea(AreaTransfer kind, const AreaTransferTarget& target) = 0;
};

} // namespace zel
