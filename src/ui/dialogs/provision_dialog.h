#pragma once
// Batch programming: one base configuration, per-unit values by IMEI, a journal, and
// several ports served at once. The station runs on worker threads; what they report
// reaches the dialog through queued signals, so the window keeps repainting and
// answering while controllers are written.

#include "provision/provision_station.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <map>
#include <memory>

namespace zel {

class ProvisionDialog : public QDialog {
    Q_OBJECT
public:
    // Columns of the units table.
    enum Column { ColumnImei, ColumnPort, ColumnState, ColumnDetails, ColumnCount };

    explicit ProvisionDialog(QWidget* parent = nullptr);
    ~ProvisionDialog() override;

    // Ports offered for ticking: the text shown and the name the port is opened by.
    void addPort(const QString& shown, const QString& name, bool ticked = false);
    void setLinkTexts(const QStringList& texts) { linkTexts_ = texts; }
    // Station-mode identification polls (tests shorten them).
    void setPollInterval(int ms) { pollIntervalMs_ = ms; }
    bool running() const { return station_ != nullptr; }

    // Before a run starts and after it has ended (the window stops and restarts its
    // live monitor, which would otherwise poll a port being written).
    std::function<void()> runStarting;
    std::function<void()> runEnded;
    // Each controller's result, on the dialog's thread.
    std::function<void(const ProvisionRecord&)> unitRecorded;
    // Shows a warning; a message box over the dialog unless replaced.
    std::function<void(const QString& caption, const QString& text)> warn;

    QLineEdit* EditBaseFile = nullptr;
    QPushButton* ButtonBaseFile = nullptr;
    QLineEdit* EditUnitsFile = nullptr;
    QPushButton* ButtonUnitsFile = nullptr;
    QLineEdit* EditJournalFile = nullptr;
    QPushButton* ButtonJournalFile = nullptr;
    QLineEdit* EditPassword = nullptr;
    QListWidget* ListPorts = nullptr;
    QLineEdit* EditPortPath = nullptr;
    QPushButton* ButtonAddPort = nullptr;
    QCheckBox* CheckBoxWait = nullptr;
    QCheckBox* CheckBoxRestart = nullptr;
    QTableWidget* TableUnits = nullptr;
    QLabel* LabelStatus = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonStop = nullptr;
    QPushButton* ButtonClose = nullptr;

    // The state text of a table row ("Ожидание", "Программирование 40 %", "Готово",
    // "Ошибка") and its details.
    QString stateText(int row) const;
    QString detailsText(int row) const;
    // The row of an IMEI, or -1.
    int rowOfImei(const QString& imei) const;

public slots:
    void Start();
    void Stop();
    // Closing is refused while controllers are being written.
    void reject() override;

signals:
    // A run has ended and the window's monitor runs again.
    void runFinished();

    // From the worker threads (queued to the dialog's thread).
    void workerReport(const QString& port, const QString& text);
    void workerProgress(const QString& port, int position, int maximum);
    void workerPortState(const QString& port, int state);
    void workerUnitStarted(const QString& port, const QString& imei, const QString& version);
    void workerUnitFinished(const QString& port, const QString& imei, const QString& version, bool ok,
                            const QString& result, const QString& journalError);
    void workerAllEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void browseBase();
    void browseUnits();
    void browseJournal();
    void addPortPath();
    void setInputsEnabled(bool on);
    void showWarning(const QString& text);
    int addRow(const QString& imei, const QString& port);
    void setRowState(int row, const QString& state, const QString& details, bool failed = false);
    void onReport(const QString& port, const QString& text);
    void onProgress(const QString& port, int position, int maximum);
    void onPortState(const QString& port, int state);
    void onUnitStarted(const QString& port, const QString& imei, const QString& version);
    void onUnitFinished(const QString& port, const QString& imei, const QString& version, bool ok,
                        const QString& result, const QString& journalError);
    void onAllEnded();
    void showStatus();

    QStringList linkTexts_ = DefaultLinkStatusTexts();
    int pollIntervalMs_ = 1000;
    std::unique_ptr<ProvisionPlan> plan_;
    std::unique_ptr<ProvisionJournal> journal_;
    std::unique_ptr<ProvisionStation> station_;
    QString shownPort(const QString& name) const;

    std::map<QString, QString> portShown_; // port name -> the text the list shows for it
    std::map<QString, int> portRow_;       // the row a port is programming
    std::map<QString, QString> portText_;  // what each port does now
    QStringList journalErrors_;
    int done_ = 0;
    int failed_ = 0;
    bool stopping_ = false;
};

// What the dialog takes from the window it is opened over.
struct ProvisionContext {
    QStringList linkTexts;
    // The built-in simulated controller's port when it is in use: the list's entry for
    // it and the path it is opened by; both empty when it is not.
    QString simulatorEntry;
    QString simulatorPath;
    // Before a run starts and after it has ended (the window stops and restarts its
    // live monitor).
    std::function<void()> runStarting;
    std::function<void()> runEnded;
    // Each controller's result, on the window's thread (the registry of units).
    std::function<void(const ProvisionRecord&)> unitFinished;
};

// "Контроллер > Пакетное программирование...": the dialog over `parent`, with the
// platform's ports (and the built-in simulated controller when it is in use).
void RunProvisionDialog(QWidget* parent, const ProvisionContext& context);

} // namespace zel
