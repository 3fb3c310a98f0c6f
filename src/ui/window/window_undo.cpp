// Undo and redo of the window's image. Every change the user makes reaches the image
// either by packing a page or by an action; both end in recordImageChange, which
// keeps the change as one step. Undo and redo only rewrite the window's image and
// show it on the page; nothing goes to the controller.

#include "ui/window/main_window.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/window/window_tools.h"

namespace zel {

TForm1::ImageStepScope::ImageStepScope(TForm1& window, QString label) : window_(window), label_(std::move(label))
{
    // Whatever reached the image outside any step so far is not this action's.
    window_.recordImageChange(QString(), false);
    if (window_.tools_)
        ++window_.tools_->openScopes;
}

TForm1::ImageStepScope::~ImageStepScope()
{
    if (window_.tools_)
        --window_.tools_->openScopes;
    // The actions that change the image show it on the page afterwards, so the page
    // holds no edits of its own any more.
    if (window_.recordImageChange(label_, true) && window_.tools_)
        window_.tools_->pageTouched = false;
}

bool TForm1::recordImageChange(const QString& label, bool userEdit)
{
    if (!tools_ || image_ == tools_->stepBase)
        return false;
    // A page left without being touched can still rewrite what it showed (a value no
    // control can hold); that is no step of the user's, and must not cost the steps
    // that could be redone.
    const bool recorded = userEdit && tools_->history.record(label, tools_->stepBase, image_);
    tools_->stepBase = image_;
    noteImageChange();
    return recorded;
}

bool TForm1::pageTouched() const
{
    return tools_ && tools_->pageTouched;
}

void TForm1::settleCurrentPage()
{
    if (!tools_ || !tools_->pageTouched)
        return;
    const int page = currentPage();
    if (pageIsPacked(page)) {
        PackPage(page); // records the page's step
        UnpackPage(page);
    }
    tools_->pageTouched = false;
}

bool TForm1::canUndo() const
{
    return tools_ && tools_->history.canUndo();
}

bool TForm1::canRedo() const
{
    return tools_ && tools_->history.canRedo();
}

void TForm1::undoStep()
{
    if (!tools_)
        return;
    settleCurrentPage();
    recordImageChange(QString(), false);
    if (!tools_->history.undo(image_))
        return;
    tools_->stepBase = image_;
    const int page = currentPage();
    UnpackPage(page);
    panelOfPage(18)->refreshReadouts();
    tools_->pageTouched = false;
    noteImageChange();
}

void TForm1::redoStep()
{
    if (!tools_)
        return;
    settleCurrentPage();
    recordImageChange(QString(), false);
    if (!tools_->history.redo(image_))
        return;
    tools_->stepBase = image_;
    UnpackPage(currentPage());
    panelOfPage(18)->refreshReadouts();
    tools_->pageTouched = false;
    noteImageChange();
}

void TForm1::updateUndoActions()
{
    const ImageHistory& h = tools_->history;
    auto named = [](const QString& verb, const QString& what) {
        return what.isEmpty() ? verb : verb + QStringLiteral(" «") + what + QStringLiteral("»");
    };
    EditUndo->setEnabled(h.canUndo());
    EditUndo->setText(named(QStringLiteral("Отменить"), h.undoLabel()));
    EditRedo->setEnabled(h.canRedo());
    EditRedo->setText(named(QStringLiteral("Повторить"), h.redoLabel()));
}

void TForm1::noteAreaTransfer(const LinkRequest& request, int result)
{
    if (result != 0 || !tools_)
        return;
    if (request.operation != int(LinkOperation::ReadArea) && request.operation != int(LinkOperation::ProgramArea))
        return;
    const MemoryAreaInfo* info = findMemoryArea(request.area);
    // Only transfers of the window's own image count; a scratch copy leaves it as it was.
    if (!info || !info->held || request.buffer != image_.data() + info->offset || request.size != info->size)
        return;
    setBaselineArea(request.area);
}

} // namespace zel
