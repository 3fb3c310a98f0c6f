#pragma once
// The list of differences between the window's image and another configuration (the
// controller's, a file's, the factory one), with the way to take values over. It is a
// dock of the window (below the page by default), so the page it leads to stays in view.

#include "image/device_image.h"
#include "image/field_diff.h"

#include <QDockWidget>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zel {

struct FieldEntry;

// What the list asks of the window.
struct DifferencesActions {
    // The page's name in the tree.
    std::function<QString(int page)> pageCaption;
    // Takes the records' values (and the bytes without a field) of `other` into the
    // window's image as one undo step named `label`.
    std::function<void(const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                       const DeviceImage& other, const QString& label)>
        take;
    // Shows the field's control on its page.
    std::function<void(const FieldEntry& entry)> goTo;
};

class DifferencesWindow : public QDockWidget {
    Q_OBJECT
public:
    enum class Source { Controller, File, Factory };

    // Lists the differences of `image` (the window's) against another one; docks in
    // `window` when it is a main window.
    DifferencesWindow(const DeviceImage& image, DifferencesActions actions, QWidget* window);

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
    QString takeLabel() const;

    const DeviceImage& image_;
    DifferencesActions actions_;
    Source source_ = Source::Controller;
    DeviceImage other_;
    int area_ = 1;
    std::vector<FieldDifference> rows_;
    bool refreshPending_ = false;
};

} // namespace zel
