// Every change the user makes reaches the image either by packing a page or by an
// action; both end in record(), which keeps the change as one step. Undo and redo
// only rewrite the image; nothing goes to the controller.

#include "ui/window/image_steps.h"

#include "image/field_catalogue.h"
#include "image/field_diff.h"
#include "image/field_meaning.h"
#include "link/link_operation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace zel {

namespace {

// Notes user input on the page area: only then does a page hold edits of its own.
class PageInputWatcher : public QObject {
public:
    PageInputWatcher(QWidget* pageArea, bool& touched, QObject* parent)
        : QObject(parent), pageArea_(pageArea), touched_(touched)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::InputMethod:
            break;
        default:
            return false;
        }
        if (touched_ || !pageArea_)
            return false;
        // Parents, not parent widgets: the lists a drop-down opens are windows of their own.
        for (QObject* o = watched; o; o = o->parent())
            if (o == pageArea_) {
                touched_ = true;
                break;
            }
        return false;
    }

private:
    QPointer<QWidget> pageArea_;
    bool& touched_;
};

} // namespace

ImageSteps::ImageSteps(DeviceImage& image, QWidget* pageArea, QObject* parent)
    : QObject(parent), image_(image), stepBase_(image), baseline_(image)
{
    auto* watcher = new PageInputWatcher(pageArea, pageTouched_, this);
    qApp->installEventFilter(watcher);
    watcher_ = watcher;
}

ImageSteps::~ImageSteps()
{
    // The watcher refers to pageTouched_: it goes first.
    delete watcher_.data();
}

bool ImageSteps::record(const QString& label, bool userEdit)
{
    if (image_ == stepBase_)
        return false;
    // A page left without being touched can still rewrite what it showed (a value no
    // control can hold); that is no step of the user's, and must not cost the steps
    // that could be redone.
    const bool recorded = userEdit && history_.record(label, stepBase_, image_);
    stepBase_ = image_;
    emit changed();
    return recorded;
}

bool ImageSteps::undo()
{
    record(QString(), false);
    if (!history_.undo(image_))
        return false;
    stepBase_ = image_;
    return true;
}

bool ImageSteps::redo()
{
    record(QString(), false);
    if (!history_.redo(image_))
        return false;
    stepBase_ = image_;
    return true;
}

void ImageSteps::setBaselineArea(int area)
{
    const MemoryAreaInfo* info = findMemoryArea(area);
    if (!info || !info->held)
        return;
    baseline_.setArea(area, image_.area(area));
    // Outside an action's step, what the image went through on the way (saving
    // empties the administrative password) is no step of the user's.
    if (openScopes_ == 0)
        record(QString(), false);
    emit changed();
}

void ImageSteps::noteAreaTransfer(const LinkRequest& request, int result)
{
    if (result != 0)
        return;
    if (request.operation != int(LinkOperation::ReadArea) && request.operation != int(LinkOperation::ProgramArea))
        return;
    const MemoryAreaInfo* info = findMemoryArea(request.area);
    // Only transfers of the window's own image count; a scratch copy leaves it as it was.
    if (!info || !info->held || request.buffer != image_.data() + info->offset || request.size != info->size)
        return;
    setBaselineArea(request.area);
}

std::array<bool, 51> ImageSteps::changedPages() const
{
    std::array<bool, 51> changed{};
    if (!differsFromBaseline())
        return changed;
    // Only the fields whose bytes differ need the field-level comparison.
    for (const FieldEntry& e : fieldEntries()) {
        if (e.page < 0 || e.page >= kPageCount || changed[size_t(e.page)])
            continue;
        if (!sameFieldBits(image_, baseline_, e))
            changed[size_t(e.page)] = true;
    }
    // The control-phone list is a grid of page 50, not a set of fields.
    if (image_.area(6) != baseline_.area(6))
        changed[50] = true;
    return changed;
}

} // namespace zel
