// The page area, the image's undo steps and modified marks, the differences list and
// search, as the window composes them.

#include "ui/window/main_window.h"

#include "files/config_file.h"
#include "image/configuration.h"
#include "image/field_diff.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/window/differences_window.h"
#include "ui/window/image_steps.h"
#include "ui/window/page_area.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QScrollArea>
#include <QTreeWidget>

namespace zel {

namespace {

// Marks the window title while the image differs from its baseline. noteImageChange strips it
// before deciding again, so the title never carries it twice.
const QString kModifiedSuffix = QStringLiteral(" *");

// The undo step a page holds while its action runs.
class PageStepGuard : public ImageStepGuard {
public:
    // The guard owns an ImageStepScope member. The step opens when imageStep builds the guard and
    // closes when the returned unique_ptr destroys it.
    PageStepGuard(TForm1& window, const QString& label) : scope_(window, label) {}

private:
    TForm1::ImageStepScope scope_;
};

} // namespace

QString TForm1::pageTreeText()
{
    return PageArea::treeText();
}

int TForm1::pageIndex() const
{
    return pages_->shownPage();
}

int TForm1::currentPage() const
{
    // Unlike pageIndex, this checks pages_ and gives -1 while there is no page area.
    return pages_ ? pages_->currentPage() : -1;
}

QTreeWidget* TForm1::tree() const
{
    return pages_->tree();
}

QTreeWidgetItem* TForm1::node(int index) const
{
    return pages_->node(index);
}

void TForm1::selectPage(int index)
{
    pages_->selectPage(index);
}

SectionPanel* TForm1::panelOfPage(int page) const
{
    return pages_->panelOfPage(page);
}

QString TForm1::pageCaption(int page) const
{
    return pages_->pageCaption(page);
}

void TForm1::PackPage(int index)
{
    // For a page that is not packed, or has no panel, nothing is recorded and pagePacked is not
    // emitted.
    if (!pages_->pack(image_, index))
        return;
    // The packed values become an undo step named after the page caption; pageTouched tells the
    // recorder whether they came from the user's edits.
    recordImageChange(pageCaption(index), pageTouched());
    emit pagePacked(index);
}

void TForm1::UnpackPage(int index)
{
    if (pages_->unpack(image_, index))
        emit pageUnpacked(index);
}

void TForm1::ShowPage()
{
    // Leave the old page.
    if (pages_->shownPage() == kSystemParametersPage)
        setSixActionsEnabled(true);
    // The outgoing page is packed first, so its edits are in the image and recorded before another
    // page unpacks from it.
    PackPage(pages_->shownPage());

    const int index = currentPage();
    // With no node selected, the old page has been packed but stays on screen.
    if (index < 0)
        return;
    // prepareEntry readies the panel and titles it for the page. Its result says whether the page
    // is filled from the image on entry.
    if (pages_->prepareEntry(index))
        UnpackPage(index);
    // The system parameters page turns the six actions off while it is shown; leaving it turns
    // them back on at the top of ShowPage.
    if (index == kSystemParametersPage)
        setSixActionsEnabled(false);
    pages_->showPanelOf(index);
    if (steps_)
        steps_->setPageTouched(false); // the page shows the image
    pages_->refreshReadouts();
}

void TForm1::showImageAgain()
{
    UnpackPage(currentPage());
    pages_->refreshReadouts();
    // steps_ is used unchecked here. undoStep and redoStep check it first, and takeDifferences
    // calls this only after recordImageChange returned true, which needs steps_.
    steps_->setPageTouched(false);
}

std::unique_ptr<ImageStepGuard> TForm1::imageStep(const QString& label)
{
    return std::make_unique<PageStepGuard>(*this, label);
}

bool TForm1::transferArea(AreaTransfer kind, const AreaTransferTarget& target)
{
    return workflows_->transferArea(kind, target);
}

// --- Undo steps and modified marks ---

TForm1::ImageStepScope::ImageStepScope(TForm1& window, QString label) : window_(window), label_(std::move(label))
{
    // Whatever reached the image outside any step so far is not this action's.
    window_.recordImageChange(QString(), false);
    // Without the steps part no scope is opened, and the record above returns false.
    if (window_.steps_)
        window_.steps_->openScope();
}

TForm1::ImageStepScope::~ImageStepScope()
{
    if (window_.steps_)
        window_.steps_->closeScope();
    // The actions that change the image show it on the page afterwards, so the page
    // holds no edits of its own any more.
    if (window_.recordImageChange(label_, true) && window_.steps_)
        window_.steps_->setPageTouched(false);
}

bool TForm1::recordImageChange(const QString& label, bool userEdit)
{
    // Gives false without the steps part, so callers treat the change as not recorded.
    return steps_ && steps_->record(label, userEdit);
}

bool TForm1::pageTouched() const
{
    return steps_ && steps_->pageTouched();
}

void TForm1::settleCurrentPage()
{
    // Only a page the user has touched needs settling.
    if (!pageTouched())
        return;
    const int page = currentPage();
    // Packing records the edits as their own step; unpacking right after shows the image as it now
    // stands. A page that is not packed only loses its touched flag.
    if (pageIsPacked(page)) {
        PackPage(page); // records the page's step
        UnpackPage(page);
    }
    steps_->setPageTouched(false);
}

bool TForm1::canUndo() const
{
    return steps_ && steps_->canUndo();
}

bool TForm1::canRedo() const
{
    return steps_ && steps_->canRedo();
}

void TForm1::undoStep()
{
    if (!steps_)
        return;
    // Pending page edits become a step first, so the undo takes back those edits rather than
    // dropping them.
    settleCurrentPage();
    // When there is nothing to undo, the page, marks and title stay as they are.
    if (!steps_->undo())
        return;
    showImageAgain();
    noteImageChange();
}

void TForm1::redoStep()
{
    if (!steps_)
        return;
    settleCurrentPage();
    if (!steps_->redo())
        return;
    showImageAgain();
    noteImageChange();
}

const DeviceImage& TForm1::baselineImage() const
{
    // Requires steps_: it is dereferenced without a check.
    return steps_->baseline();
}

void TForm1::setBaselineArea(int area)
{
    if (steps_)
        steps_->setBaselineArea(area);
}

bool TForm1::imageModified() const
{
    // titleMarked_ follows whether noteImageChange last put the suffix on the title.
    return steps_ && titleMarked_;
}

bool TForm1::pageMarkedModified(int page) const
{
    return steps_ && pages_->marked(page);
}

void TForm1::noteImageChange()
{
    if (!steps_)
        return;
    // changedPages gives one flag per page; setMarks bolds those nodes and their parents.
    pages_->setMarks(steps_->changedPages());
    const bool differs = steps_->differsFromBaseline();
    QString title = windowTitle();
    // The suffix is removed only when this code added it, so a title that ends in " *" by itself
    // keeps it. Example: "cfg *" with titleMarked_ set becomes "cfg", then "cfg *" again if the
    // image still differs.
    if (title.endsWith(kModifiedSuffix) && titleMarked_)
        title.chop(kModifiedSuffix.size());
    titleMarked_ = differs;
    setWindowTitle(differs ? title + kModifiedSuffix : title);
    updateUndoActions();
    emit imageChanged();
}

void TForm1::updateUndoActions()
{
    auto named = [](const QString& verb, const QString& what) {
        // Example: an empty label gives the bare verb; the label "Inputs" gives the verb followed
        // by «Inputs».
        return what.isEmpty() ? verb : verb + QStringLiteral(" «") + what + QStringLiteral("»");
    };
    EditUndo->setEnabled(steps_->canUndo());
    EditUndo->setText(named(QCoreApplication::translate("MainWindowPages", "Отменить"), steps_->undoLabel()));
    EditRedo->setEnabled(steps_->canRedo());
    EditRedo->setText(named(QCoreApplication::translate("MainWindowPages", "Повторить"), steps_->redoLabel()));
}

// --- Differences ---

DifferencesWindow& TForm1::differences()
{
    // Built on first use and kept, so later calls return the same window and its actions.
    if (!differences_) {
        DifferencesActions actions;
        actions.pageCaption = [this](int page) { return pageCaption(page); };
        actions.take = [this](const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                              const DeviceImage& other, const QString& label) {
            takeDifferences(entries, offsets, other, label);
        };
        actions.goTo = [this](const FieldEntry& entry) {
            // The hit's page is the entry's own page, so the tree moves there before the control
            // is looked up.
            goToSearchHit({entry.page, &entry});
            // The list is docked: where it leaves the page too little room, the page
            // scrolls to the control.
            if (QWidget* control = controlOfField(entry)) {
                pages_->scrollArea()->ensureWidgetVisible(control);
                // A dock just shown takes its room with the next layout: look again then.
                QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(control)] {
                    if (shown && shown->isVisible())
                        pages_->scrollArea()->ensureWidgetVisible(shown);
                });
            }
        };
        differences_ = new DifferencesWindow(image_, std::move(actions), this);
    }
    return *differences_;
}

DifferencesWindow* TForm1::differencesWindow() const
{
    // Null until differences() first builds the window.
    return differences_.data();
}

void TForm1::showControllerDifferences(const DeviceImage& controller)
{
    differences().showFor(DifferencesWindow::Source::Controller, controller,
                          QCoreApplication::translate("MainWindowPages", "Различия с контроллером"));
}

void TForm1::CompareWithFileExecute()
{
    // Edits on the page are recorded into image_ first, so the comparison includes them.
    settleCurrentPage();
    // The same file dialog as opening, titled for what the file is chosen for.
    openCaption_ = QCoreApplication::translate("MainWindowPages", "Выбор файла для сравнения");
    // openCaption_ is set only around this dialog call, so later open dialogs keep their usual
    // title.
    const QString path = askOpenFileName();
    openCaption_.clear();
    if (path.isEmpty())
        return;
    DeviceImage other = image_;
    // The file is read into `other`, not image_. On any result other than ConfigLoaded a warning
    // is shown and no differences are listed.
    const int result = ReadConfigurationFile(other, path);
    if (result != ConfigLoaded) {
        showWarning(QCoreApplication::translate("MainWindowPages", "Сравнение с файлом"), ConfigReadMessage(result));
        return;
    }
    differences().showFor(DifferencesWindow::Source::File, other,
                          QCoreApplication::translate("MainWindowPages", "Различия с файлом ") + QFileInfo(path).fileName());
}

void TForm1::FactoryDifferencesExecute()
{
    settleCurrentPage();
    DeviceImage factory = image_;
    // The factory image starts from the window's image, and ResetConfigurationArea resets its
    // configuration area before the comparison.
    ResetConfigurationArea(factory);
    differences().showFor(DifferencesWindow::Source::Factory, factory,
                          QCoreApplication::translate("MainWindowPages", "Отличия от заводской конфигурации"));
}

void TForm1::takeDifferences(const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                             const DeviceImage& other, const QString& label)
{
    // Edits on the page on screen are their own step, taken before these values.
    settleCurrentPage();
    // The empty-label record files away anything pending outside a step, so the taken values alone
    // make up the step named `label`.
    recordImageChange(QString(), false);
    takeFieldValues(image_, entries, offsets, other);
    // The page is shown again only when taking the values recorded a change.
    if (recordImageChange(label, true))
        showImageAgain();
}

// --- Search ---

std::vector<SearchHit> TForm1::searchFields(const QString& text) const
{
    // Without the search part this gives an empty list; goToSearchHit and controlOfField use
    // search_ without a check.
    return search_ ? search_->search(text) : std::vector<SearchHit>{};
}

void TForm1::goToSearchHit(const SearchHit& hit)
{
    search_->goTo(hit);
}

QWidget* TForm1::controlOfField(const FieldEntry& entry) const
{
    return search_->controlOfField(entry);
}

QLineEdit* TForm1::searchField() const
{
    return search_ ? search_->field() : nullptr;
}

} // namespace zel
