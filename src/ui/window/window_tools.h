#pragma once
// What the main window keeps for undo, the modified marks, the differences window and
// the search field. The window's own code reaches it through TForm1's members; the
// pieces live in window_undo.cpp, window_differences.cpp and window_search.cpp.

#include "image/device_image.h"
#include "image/field_diff.h"
#include "image/image_history.h"

#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zel {

class TForm1;
struct FieldEntry;

// Notes user input on the page area: only then does a page hold edits of its own.
class PageInputWatcher : public QObject {
public:
    PageInputWatcher(QWidget* pageArea, bool& touched, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> pageArea_;
    bool& touched_;
};

// The list of differences between the window's image and another configuration
// (the controller's, a file's, the factory one), with the way to take values over.
class DifferencesWindow : public QDialog {
    Q_OBJECT
public:
    enum class Source { Controller, File, Factory };

    explicit DifferencesWindow(TForm1& window);

    // Shows the differences of memory area `area` against `other`.
    void showFor(Source source, const DeviceImage& other, const QString& title, int area = 1);
    // Lists the differences anew.
    void refresh();
    // The window's image changed: the list follows once the change is on screen, so
    // that a page switch does not wait for a long list.
    void scheduleRefresh();
    Source source() const { return source_; }
    // The rows as they are now (a pending refresh is done first).
    const std::vector<FieldDifference>& rows();

    void takeSelected();
    void takeAll();
    void goToRow(int row);

    QTableWidget* Table = nullptr;
    QLabel* Summary = nullptr;
    QPushButton* TakeSelected = nullptr;
    QPushButton* TakeAll = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    void take(const std::vector<int>& rows);
    void placeBesideWindow();
    QString takeLabel() const;

    TForm1& window_;
    Source source_ = Source::Controller;
    DeviceImage other_;
    int area_ = 1;
    std::vector<FieldDifference> rows_;
    bool refreshPending_ = false;
};

// Marks an edit of the page on screen at once, while the user types, when leaving
// the page would store something other than what the edit shows (a number over its
// range clamped, letters read as 0, an address group over 255, a time's minutes
// masked): a red frame, and a tip naming what is accepted and what will be stored.
// It only looks: what the page stores is left to the page.
class EditChecker : public QObject {
public:
    explicit EditChecker(TForm1& window);

    // Checks the edit's text against what leaving the page would store.
    void check(QLineEdit* edit);
    // The same for an editor of the scheduler's time cells ("hh:mm").
    void checkTimeCell(QLineEdit* editor);
    // Every edit shows the image again: no frame is left.
    void clearAll();
    static bool isFramed(const QLineEdit* edit);

private:
    void watchPanels();
    const FieldEntry* entryOf(const QLineEdit* edit, int page) const;
    void frame(QLineEdit* edit, const QString& tip);
    void unframe(QLineEdit* edit);

    TForm1& window_;
    // The records a page edit may show, by field name.
    QHash<QString, std::vector<const FieldEntry*>> entries_;
    std::vector<QPointer<QLineEdit>> framed_;
};

// The search results under the tool bar's search field.
class SearchResults : public QListWidget {
public:
    explicit SearchResults(QWidget* parent);
};

struct WindowTools {
    WindowTools() = default;
    WindowTools(const WindowTools&) = delete;
    WindowTools& operator=(const WindowTools&) = delete;
    // The watcher refers to pageTouched: it goes first.
    ~WindowTools() { delete watcher; }

    ImageHistory history;
    DeviceImage stepBase;  // the image as the last step (or adopted change) left it
    DeviceImage baseline;  // after the last read, open, save or program
    bool pageTouched = false;
    int openScopes = 0; // ImageStepScopes running now
    std::array<bool, 51> marked{};
    bool titleMarked = false;
    PageInputWatcher* watcher = nullptr;
    QPointer<DifferencesWindow> differences;
    EditChecker* checker = nullptr; // owned by the window
    QLineEdit* searchField = nullptr;
    SearchResults* searchResults = nullptr;
    // Texts on the pages that name each field's control (labels, group titles), by
    // field name; gathered at the first search, since a language file may change them.
    QHash<QString, QStringList> visibleCaptions;
    bool visibleCaptionsReady = false;
};

} // namespace zel
