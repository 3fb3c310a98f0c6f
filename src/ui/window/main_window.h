#pragma once
// The main window: owns the device image, the page tree, the actions and the page
// switching. Page field logic lives in the page panels.

#include "image/device_image.h"
#include "link/byte_port.h"
#include "link/identity.h"
#include "link/link_operation.h"
#include "link/sequences.h"
#include "link/trace.h"
#include "ui/interface_texts.h"
#include "ui/pages/page_host.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace zel {

namespace sim {
class SimEngine;
class SimHost;
} // namespace sim

class ObservationDocks;
class SectionPanel;
class TFormClearConfig;
class TraceDock;
class TrendsDock;
class DifferencesWindow;
struct FieldEntry;
struct WindowTools;
class TFormCOMPortConfig;

struct StartOptions {
    QString portName;       // --port
    bool simulator = false; // --simulator
    bool startTimer = true; // the 500 ms start timer (tests may run it by hand)
    // The built-in simulated controller releases bytes at the line rate, as a real
    // line would; tests switch it off to stay fast.
    bool simulatorPacing = true;
    // Seconds the factory-reset countdown runs (tests shorten it).
    int factoryCountdownSeconds = 1800;
    // --trace: every frame on the link also goes to this file.
    QString traceFile;
};

class TForm1 : public QMainWindow, private PageHost {
    Q_OBJECT
public:
    explicit TForm1(const StartOptions& options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    DeviceImage& image() { return image_; }
    const InterfaceTexts& interfaceTexts() const { return texts_; }
    int pageIndex() const { return pageIndex_; }
    int currentPage() const;
    QTreeWidget* tree() const { return TreeView1; }
    QTreeWidgetItem* node(int index) const { return nodes_.at(index); }
    void selectPage(int index);
    SectionPanel* panelOfPage(int page) const;
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    // The name the port is opened by: a platform port name, or the pseudo-terminal
    // of the built-in simulated controller.
    QString portName() const { return portName_; }
    // What status panel 1 shows for the port: its name, or "Симулятор".
    QString portDisplayName() const;
    // What ZELConfig.cfg receives at close.
    QString rememberedPortName() const { return settingsPortName_; }
    bool simulatorSelected() const { return simulatorSelected_; }
    // The built-in simulated controller, once it has been started (else nullptr).
    sim::SimEngine* simulatorEngine() const { return simEngine_.get(); }
    const QString& startDirectory() const { return startDirectory_; }
    // The link traffic log every port of the window writes into while it is enabled.
    const std::shared_ptr<TraceLog>& traceLog() const { return traceLog_; }
    // The traffic log and live plots docks.
    ObservationDocks* observationDocks() const { return docks_; }

    // A port on the window's current port name. Every successful opening sets status
    // panel 1 to the port's name (the after-open rule), from whatever thread opens it.
    // Tests replace it to give the workflows a port that fails in a chosen way.
    virtual std::unique_ptr<BytePort> makePort();
    // Runs one link operation in a TReadData and waits for it in a local event loop
    // that keeps repainting but takes no user input. Reports and progress reach
    // callbacks on this (the UI) thread.
    int runLinkStep(BytePort& port, const LinkRequest& request, const LinkCallbacks& callbacks);

    // Device page widgets the workflows report into (found by object name).
    QLabel* actionLabel() const;
    QProgressBar* transferProgress() const;
    QCheckBox* clearSaveAreaBox() const;
    // Text of the hidden label that takes the reports not meant for ActionName.
    QString hiddenReportText() const { return tmpLabelText_; }
    // ActionName := text in the report colour.
    void reportAction(const QString& text, ReportColour colour);
    // Fills the identity labels of the device page and status panel 2.
    void ShowIdentity(const IdentityTexts& identity);
    // False when a live monitor runs and its last cycle got no answer from the controller.
    bool liveMonitorAnswered() const;

    void PackPage(int index);
    void UnpackPage(int index);
    void EnableDeviceActions();
    void DisableDeviceActions();
    void StartLiveMonitor();
    void StopLiveMonitor();
    // The live monitor (owned by the window while it runs), or nullptr.
    QObject*& liveMonitorHandle() { return liveMonitor_; }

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
    // --- Undo, modified marks, differences and search (window_*.cpp) ---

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

    // Reads the memory area from the controller into a copy of the image, without
    // reports in ActionName; nullopt when the read failed.
    std::optional<DeviceImage> readControllerCopy(BytePort& port, int area);
    // Opens the differences window for `other` against the window's image.
    void showControllerDifferences(const DeviceImage& controller);
    void CompareWithFileExecute();
    void FactoryDifferencesExecute();
    DifferencesWindow* differencesWindow() const;
    // Writes the records' values (and the bytes without a field) of `other` into the
    // window's image through the field layer, as one undo step, then shows the page
    // on screen anew. Nothing is sent to the controller.
    void takeDifferences(const std::vector<const FieldEntry*>& entries, const std::vector<int>& offsets,
                         const DeviceImage& other, const QString& label);

    // Fields matching a search text, best first.
    struct SearchHit {
        int page = -1;
        const FieldEntry* entry = nullptr; // nullptr: the page itself matched
    };
    std::vector<SearchHit> searchFields(const QString& text) const;
    // Selects the hit's page and gives its control the focus, highlighted for a moment.
    void goToSearchHit(const SearchHit& hit);
    // The control that shows a field record on its page (the grid for grid fields).
    QWidget* controlOfField(const FieldEntry& entry) const;
    QLineEdit* searchField() const;

    QAction* EditUndo = nullptr;
    QAction* EditRedo = nullptr;
    QAction* FileCompare = nullptr;
    QAction* FactoryDifferences = nullptr;
    QAction* FindField = nullptr;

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
    virtual QString askOpenFileName();
    virtual QString askSaveFileName(const QString& preset);
    virtual bool askOverwrite(const QString& path);
    virtual void showWarning(const QString& caption, const QString& text);
    // The question before the factory configuration erases the controller's; true = Yes.
    virtual bool askFactoryConfig();

private:
    // What the pages may ask of the window (image() and currentPage() above serve it too).
    void packPage(int page) override;
    void unpackPage(int page) override;
    std::unique_ptr<ImageStepGuard> imageStep(const QString& label) override;
    bool transferArea(AreaTransfer kind, const AreaTransferTarget& target) override;

    void installWindowTools();
    // A successful read or write of an area of the window's image: that area is now
    // the same on both sides.
    void noteAreaTransfer(const LinkRequest& request, int result);
    void wireSearch();
    void noteImageChange();
    void updateModifiedMarks();
    void updateUndoActions();
    void writeConfiguration(bool restart);
    void buildActions();
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    // The splitter with the page tree and the page stack, and the pages in it.
    void buildPageArea();
    void buildTree();
    void buildPages();
    void ShowPage();
    // The port of this run: --port, --simulator or the remembered one.
    void chooseStartPort();
    void probePort();
    bool tryOpenPort();
    void setSixActionsEnabled(bool on);
    void wireDeviceCommands();
    bool startSimulator();
    void stopSimulator();
    void selectPortName(const QString& name);
    // A workflow or command starts: the last one's text (a kept failure too) leaves
    // ActionName and ProgressBar1 returns to 0.
    void beginDeviceAction();
    // Under a failed write's text: the controller may now hold a partial configuration.
    void reportIncompleteWrite(int chunksWritten, int chunksPlanned);
    // Opening and closing shared by the workflows.
    void openWorkflow();
    void closeWorkflow();
    void restartEnding(BytePort& port);
    int sendAdministrativePassword(BytePort& port);
    // Identification and the model and version checks for device commands.
    bool identifyForCommand(BytePort& port);
    QWidget* devicePage() const;
    SequenceHooks workflowHooks(BytePort& port);
    // Runs one step; reports go to ActionName, or to the hidden label when hidden.
    int runStep(BytePort& port, LinkOperation op, int area, std::uint8_t* buffer, int size, bool hidden = false);
    void reportHidden(const QString& text);

    DeviceImage image_;
    InterfaceTexts texts_;
    QString startDirectory_;
    QString portName_;
    QString settingsPortName_; // what ZELConfig.cfg gets at close
    int pageIndex_ = -1;
    StartOptions options_;

    QToolBar* ToolBar1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QWidget* pageArea_ = nullptr;
    QLabel* statusPanels_[4] = {};
    std::vector<QTreeWidgetItem*> nodes_;
    std::vector<SectionPanel*> panels_; // one per row of the panel table
    QObject* liveMonitor_ = nullptr;
    QString tmpLabelText_;
    QString lastStepText_; // the text the last step ended with
    LinkOutcome lastOutcome_; // what the last step's line cost and wrote
    bool simulatorSelected_ = false;
    std::unique_ptr<sim::SimEngine> simEngine_;
    std::unique_ptr<sim::SimHost> simHost_;
    QTimer* simDemoTimer_ = nullptr;
    std::unique_ptr<WindowTools> tools_;
    std::shared_ptr<TraceLog> traceLog_ = std::make_shared<TraceLog>();
    ObservationDocks* docks_ = nullptr;
};

// The window's docks, made on first use.
TraceDock* traceDock(TForm1& window);
TrendsDock* trendsDock(TForm1& window);

} // namespace zel
