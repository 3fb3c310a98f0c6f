#pragma once
// The main window: a shell that owns the device image, the actions, the menu, the tool
// bar and the status bar, and composes the parts that do the work: the page area, the
// image's undo steps, the device workflows, the port, the live monitor, search, the
// differences list and the edit checks. The parts know nothing of the window or of
// each other; the slots here hand each request to its part in a line or two.

#include "image/device_image.h"
#include "link/byte_port.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "ui/interface_texts.h"
#include "ui/window/device_workflows.h"
#include "ui/window/field_search.h"
#include "ui/pages/page_host.h"
#include "ui/window/start_options.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class QToolBar;

namespace zel {

namespace sim {
class SimEngine;
} // namespace sim

class DifferencesWindow;
struct ProvisionRecord;
class EditChecker;
class ImageSteps;
class LiveMonitorControl;
class ObservationDocks;
class PageArea;
class PortChoice;
class SectionPanel;
class TFormClearConfig;
class TFormCOMPortConfig;
class TMainPanelControl;
class TraceDock;
class RegistryDock;
class WindowRegistry;
class TraceLog;
class TrendsDock;
struct FieldEntry;

class TForm1 : public QMainWindow, private PageHost, private WorkflowHost {
    Q_OBJECT
public:
    explicit TForm1(const StartOptions& options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    DeviceImage& image() override { return image_; }
    const InterfaceTexts& interfaceTexts() const { return texts_; }
    // The page the stack shows.
    int pageIndex() const;
    int currentPage() const override;
    QTreeWidget* tree() const;
    QTreeWidgetItem* node(int index) const;
    void selectPage(int index) override;
    SectionPanel* panelOfPage(int page) const;
    QString statusText(int panel) const override;
    void setStatusText(int panel, const QString& text) override;
    // The port's name, what status panel 1 calls it, and what ZELConfig.cfg gets at close.
    QString portName() const;
    QString portDisplayName() const;
    QString rememberedPortName() const;
    bool simulatorSelected() const;
    // The built-in simulated controller, once it has been started (else nullptr).
    sim::SimEngine* simulatorEngine() const;
    const QString& startDirectory() const { return startDirectory_; }
    // The link traffic log every port of the window writes into while it is enabled.
    const std::shared_ptr<TraceLog>& traceLog() const { return traceLog_; }
    // The traffic log and live plots docks.
    ObservationDocks* observationDocks() const { return docks_; }
    // The size the window opens at without a remembered one: every tree caption, the
    // whole page, the tool bar with a usable search field and the status bar.
    QSize defaultSize() const;
    // Where the window's size, splitter and docks are kept between runs.
    static QString layoutOrganisation() { return QStringLiteral("zelconfigurator"); }
    static QString layoutApplication() { return QStringLiteral("window"); }
    // The registry of units the window records into, and its dock once opened.
    WindowRegistry* windowRegistry() const { return registry_; }
    RegistryDock* registryDock() const { return registryDock_; }

    // A port on the window's current port name. Every successful opening sets status
    // panel 1 to the port's name, from whatever thread opens it. Tests replace it to
    // give the workflows a port that fails in a chosen way.
    std::unique_ptr<BytePort> makePort() override;
    // Runs one link operation on a worker and waits for it in a local event loop that
    // keeps repainting but takes no user input.
    int runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks);

    // Device page widgets the workflows report into (found by object name).
    QLabel* actionLabel() const;
    QProgressBar* transferProgress() const;
    QCheckBox* clearSaveAreaBox() const;
    // Text of the hidden label that takes the reports not meant for ActionName.
    QString hiddenReportText() const;
    // ActionName := text in the report colour.
    void reportAction(const QString& text, ReportColour colour);
    // Fills the identity labels of the device page and status panel 2.
    void ShowIdentity(const IdentityTexts& identity);
    // "Файл > Паспорт конфигурации...": the current configuration as a document.
    void showPassport();
    // False when a live monitor runs and its last cycle got no answer from the controller.
    bool liveMonitorAnswered() const;

    void PackPage(int index);
    void UnpackPage(int index);
    void EnableDeviceActions();
    void DisableDeviceActions();
    void StartLiveMonitor();
    void StopLiveMonitor();
    // The live monitor while it runs, or nullptr.
    QObject*& liveMonitorHandle();
    TMainPanelControl* liveMonitor() const;

    // The page text the tree is built from: one node per line, tabs give the level.
    static QString pageTreeText();

    // Actions (member names are the action names).
    QAction* FileNew1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileSave1 = nullptr;
    QAction* Programm = nullptr;
    QAction* ReadConf = nullptr;
    QAction* CompareConf = nullptr;
    QAction* Reconfigurate = nullptr;
    QAction* Reset = nullptr;
    QAction* ReadIMEICode = nullptr;
    QAction* FactoryConfig = nullptr;
    QAction* ComPortConfig = nullptr;
    QAction* Abaut = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditRedo = nullptr;
    QAction* FileCompare = nullptr;
    QAction* FactoryDifferences = nullptr;
    QAction* FindField = nullptr;

    QTimer* Timer2 = nullptr;

public slots:
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileSave1Execute();
    void AbautExecute();
    // Device workflows.
    void ReadConfExecute();
    void ProgrammExecute();
    void ReconfigurateExecute();
    void CompareConfExecute();
    void ResetExecute();
    void FactoryConfigExecute();
    void ReadIMEICodeExecute();
    void ComPortConfigExecute();
    void CompareWithFileExecute();
    void FactoryDifferencesExecute();
    // Timer2: 500 ms after start-up and 3000 ms after a restart it starts the live
    // monitor and enables the device actions.
    void Timer2Timer();
    void StartTimerElapsed() { Timer2Timer(); }
    // Device commands: stop the monitor, identify, (password,) one command, status
    // panel 3 := its result text, restart the monitor. Payloads as the link sends them.
    void RunDeviceControl(const QByteArray& payload);
    // Returns true when the clock command was sent (the page then forgets its pending text).
    bool RunSetClock(const QByteArray& payload);

public:
    // An action that changes the image becomes one undo step named `label`: what the
    // image holds when the scope opens is taken as it is, and the change made inside
    // the scope is the step when it closes.
    class ImageStepScope {
    public:
        ImageStepScope(TForm1& window, QString label);
        ~ImageStepScope();
        ImageStepScope(const ImageStepScope&) = delete;
        ImageStepScope& operator=(const ImageStepScope&) = delete;

    private:
        TForm1& window_;
        QString label_;
    };
    // Takes the image's change since the last step: a step named `label` when the
    // user made it, else it only becomes the starting point of the next step.
    // Returns true when a step was recorded.
    bool recordImageChange(const QString& label, bool userEdit);
    // The page on screen holds edits not yet packed (the user typed or clicked on it).
    bool pageTouched() const;
    // Packs the page on screen when it holds edits; they become their own step.
    void settleCurrentPage();
    void undoStep();
    void redoStep();
    bool canUndo() const;
    bool canRedo() const;
    // The image as it was after the last read, open, save or program.
    const DeviceImage& baselineImage() const;
    void setBaselineArea(int area);
    bool imageModified() const;
    // Bold in the tree: the page shows fields that differ from the baseline.
    bool pageMarkedModified(int page) const;
    // The node's caption (as the language file left it).
    QString pageCaption(int page) const;

    // Reads the memory area from the controller into a copy of the window's image,
    // without reports in ActionName; nullopt when the read failed.
    std::optional<DeviceImage> readControllerCopy(BytePort& port, int area);
    // Opens the differences window for `controller` against the window's image.
    void showControllerDifferences(const DeviceImage& controller);
    DifferencesWindow* differencesWindow() const;
    // Writes the records' values (and the bytes without a field) of `other` into the
    // window's image through the field layer, as one undo step, then shows the page
    // on screen anew. Nothing is sent to the controller.
    void takeDifferences(const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                         const DeviceImage& other, const QString& label);

    using SearchHit = zel::SearchHit;
    // Fields matching a search text, best first.
    std::vector<SearchHit> searchFields(const QString& text) const;
    // Selects the hit's page and gives its control the focus, highlighted for a moment.
    void goToSearchHit(const SearchHit& hit);
    // The control that shows a field record on its page (the grid for grid fields).
    QWidget* controlOfField(const FieldEntry& entry) const;
    QLineEdit* searchField() const;

signals:
    // The image changed (a step, undo, redo or a baseline change).
    void imageChanged();
    void pagePacked(int index);
    void pageUnpacked(int index);
    // Right before a modal dialog of a workflow runs (tests answer it through these).
    void clearConfigDialogOpened(TFormClearConfig* dialog);
    void comPortDialogOpened(TFormCOMPortConfig* dialog);

protected:
    void closeEvent(QCloseEvent* event) override;

    // Dialog hooks, replaceable in tests: return an empty string when cancelled.
    // askOpenFileName() titles its dialog with openFileCaption() (the compare sets its own).
    virtual QString askOpenFileName();
    QString openFileCaption() const;
    virtual QString askSaveFileName(const QString& preset);
    virtual bool askOverwrite(const QString& path);
    void showWarning(const QString& caption, const QString& text) override;
    // The question before the factory configuration erases the controller's; true = Yes.
    virtual bool askFactoryConfig();

private:
    // What the pages ask of the window (image() and currentPage() above serve it too).
    void packPage(int page) override { PackPage(page); }
    void unpackPage(int page) override { UnpackPage(page); }
    std::unique_ptr<ImageStepGuard> imageStep(const QString& label) override;
    bool transferArea(AreaTransfer kind, const AreaTransferTarget& target) override;
    // What the device workflows ask of the window.
    void pauseMonitor() override { StopLiveMonitor(); }
    void resumeMonitor() override { StartLiveMonitor(); }
    bool monitorAnswered() const override { return liveMonitorAnswered(); }
    void setDeviceActionsEnabled(bool on) override;
    void awaitRestart() override;
    void clearConfigDialogShown(TFormClearConfig* dialog) override { emit clearConfigDialogOpened(dialog); }
    void noteAreaTransfer(const LinkRequest& request, int result) override;

    void buildActions();
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    // The default size and tree width, then what the last run left (when remembered).
    void applyLayout();
    void saveLayout();
    // The Edit menu, the comparisons, search and the edit checks.
    void installWindowTools();
    // "Журнал контроллеров": menu items, dock, and the site name in the status bar.
    void installRegistry();
    void showRegistryUnit(const QString& imei);
    void recordProvision(const ProvisionRecord& record);
    void ShowPage();
    void setSixActionsEnabled(bool on) override;
    void wireDeviceCommands();
    void noteImageChange();
    void updateUndoActions();
    // The image changed by other means than the page: the page shows it anew.
    void showImageAgain();
    DifferencesWindow& differences();

    DeviceImage image_;
    InterfaceTexts texts_;
    QString startDirectory_;
    StartOptions options_;
    std::shared_ptr<TraceLog> traceLog_;

    QToolBar* ToolBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanels_[4] = {};
    bool titleMarked_ = false;
    QString openCaption_; // while set, the open dialog's title

    PageArea* pages_ = nullptr;
    PortChoice* ports_ = nullptr;
    DeviceWorkflows* workflows_ = nullptr;
    LiveMonitorControl* monitor_ = nullptr;
    ImageSteps* steps_ = nullptr; // from installWindowTools on
    FieldSearch* search_ = nullptr;
    EditChecker* checker_ = nullptr;
    QPointer<DifferencesWindow> differences_;
    ObservationDocks* docks_ = nullptr;
    WindowRegistry* registry_ = nullptr;
    RegistryDock* registryDock_ = nullptr;
    QLabel* registryUnitLabel_ = nullptr;
};

// The window's live monitor and its docks, for tests and tools.
void startLiveMonitor(TForm1& window);
void stopLiveMonitor(TForm1& window);
TMainPanelControl* liveMonitor(TForm1& window);
bool liveMonitorAnswered(TForm1& window);
TraceDock* traceDock(TForm1& window);
TrendsDock* trendsDock(TForm1& window);

} // namespace zel
