#pragma once
// "Журнал обмена": the link traffic, live, in a dock of the main window, as a table
// with headed columns (time, direction, command, length, meaning, bytes). It shows the
// last lines the trace log keeps (10,000), hides the live monitor's polling unless
// asked, filters by a text, and saves the lines as the log wrote them. Opening it
// switches the log on for the rest of the run, so what happened while it was closed is
// there when it opens again.

#include "link/trace.h"

#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace zel {

class TraceModel;
class TraceFilterModel;

class TraceDock : public QDockWidget {
    Q_OBJECT
public:
    explicit TraceDock(std::shared_ptr<TraceLog> log, QWidget* parent = nullptr);
    ~TraceDock() override;

    // Switches the log on and shows the dock.
    void open();
    // Shows what the log added since the last look (also called on its own after lines come).
    void pull();
    bool save(const QString& path, QString* error = nullptr) const;

    // The meanings in Russian (the window's language unless a language file says
    // otherwise); the log keeps the link's own words.
    static void setRussianMeanings(bool on);

    // The rows on show, after the polling switch and the filter, as text (tests).
    int shownRows() const;
    QString shownText(int row, int column) const;

    // The file name for Save; empty when the user cancelled. A file dialog unless replaced.
    std::function<QString()> askSavePath;
    std::function<void(const QString& caption, const QString& text)> warn;

    QTableView* TraceTable = nullptr;
    QCheckBox* ShowPolling = nullptr;
    QLineEdit* TraceFilter = nullptr;
    QLabel* StartLabel = nullptr;
    QLabel* TraceFileLabel = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* ClearButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void saveClicked();
    void reload();

    std::shared_ptr<TraceLog> log_;
    TraceModel* model_ = nullptr;
    TraceFilterModel* filter_ = nullptr;
    qint64 shown_ = 0; // number of the last line taken from the log
    QTimer pullTimer_;
};

// Tells that a save failed: through `warn` when set (tests), else a warning box with
// the system's reason below the text.
void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text, const QString& reason,
                     const std::function<void(const QString&, const QString&)>& warn);

} // namespace zel
