// The main window's construction, start-up (language, last configuration, port, start
// timer), its status bar and close.

#include "ui/window/main_window.h"

#include "files/config_file.h"
#include "files/language_file.h"
#include "files/program_settings.h"
#include "image/configuration.h"
#include "link/trace.h"
#include "monitor/main_panel_control.h"
#include "ui/docks/observation.h"
#include "ui/docks/trace_dock.h"
#include "ui/language.h"
#include "ui/pages/device/device_panel.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/mask_edit_cursor.h"
#include "ui/window/live_monitor_control.h"
#include "ui/window/page_area.h"
#include "ui/window/port_choice.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zel {

namespace {
// The search field keeps room for a word or two of a caption.
constexpr int kSearchFieldWidth = 180;
const char* const kGeometryKey = "geometry";
const char* const kStateKey = "state";
const char* const kSplitterKey = "splitter";
constexpr int kLayoutVersion = 1;
} // namespace

TForm1::TForm1(const StartOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options), traceLog_(std::make_shared<TraceLog>())
{
    setObjectName("Form1");
    // Construction.
    BuildDefaultImage(image_);
    texts_ = InterfaceTexts::defaults();
    // Every mask edit of the window and its dialogs takes a click at its first free place.
    MaskEditCursor::install();

    // The pages are laid out for a narrow 8 pt sans serif; where the classic face is
    // missing, a condensed one keeps the captions inside their controls.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow")});
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);

    buildActions();
    buildMenu();
    docks_ = new ObservationDocks(*this, traceLog_, [this] { return liveMonitor(); });
    docks_->install(menuBar()->findChild<QMenu*>("N8"), menuBar()->findChild<QMenu*>("N9"));
    docks_->openTraceFile(options_.traceFile);
    buildToolBar();
    buildStatusBar();

    auto* central = new QWidget(this);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    pages_ = new PageArea(texts_, this, central);
    vbox->addWidget(pages_->splitter());
    setCentralWidget(central);

    // Window creation.
    startDirectory_ = QDir::currentPath();
    if (!startDirectory_.isEmpty() && !startDirectory_.endsWith('/'))
        startDirectory_ += '/';
    setWindowTitle(QCoreApplication::translate("InterfaceTexts", texts::kMainCaption));
    pages_->buildTree();
    for (SectionPanel* p : pages_->panels())
        p->setUpOnce();
    pages_->tree()->expandAll();
    connect(pages_, &PageArea::selectionChanged, this, [this] { ShowPage(); });
    pages_->selectPage(0);

    // Another language, when lng.txt is there and complete; then the device page takes
    // the (possibly translated) output and reaction names.
    const QStringList language = ReadLanguageFile(QDir::current().filePath(QString::fromLatin1(kLanguageFileName)));
    TraceDock::setRussianMeanings(language.isEmpty());
    if (!language.isEmpty()) {
        ApplyLanguageLines(*this, *pages_->tree(), texts_, language);
        panelOfPage(0)->prepare(0);
        // The language file's window is the English one: its files take a decimal point.
        docks_->setCsvLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The tree is narrower than its longest captions: each node shows its whole text as a tip.
    for (QTreeWidgetItem* node : pages_->nodes())
        node->setToolTip(0, node->text(0));

    // The configuration the program ran with last time; anything wrong means factory defaults.
    if (ReadConfigurationFile(image_, QString::fromLatin1(kDefaultConfigFileName)) != ConfigLoaded)
        ResetConfigurationArea(image_);
    UnpackPage(currentPage());
    setStatusText(0, QString::fromLatin1(kDefaultConfigFileName));

    ports_ = new PortChoice(options_, startDirectory_, this);
    connect(ports_, &PortChoice::portStatus, this, [this](const QString& text) { setStatusText(1, text); });
    connect(ports_, &PortChoice::searchFinished, this, [this](bool found) {
        if (!found) {
            // Nothing to fix yet: no controller is plugged in, or the port is not chosen.
            setStatusText(3, PortChoice::notFoundText());
            return;
        }
        setStatusText(3, QString());
        // The monitor waits for a port; outside a workflow it starts on the one found.
        if (!Timer2->isActive() && ComPortConfig->isEnabled())
            StartLiveMonitor();
    });
    ports_->chooseStartPort();
    ports_->probe();

    MonitorSources sources;
    sources.portName = [this] { return ports_->portName(); };
    sources.displayName = [this] { return ports_->displayName(); };
    sources.log = traceLog_;
    sources.setStatusText = [this](int panel, const QString& text) { setStatusText(panel, text); };
    monitor_ = new LiveMonitorControl(std::move(sources), texts_, *pages_, image_, this);
    connect(monitor_, &LiveMonitorControl::started, this,
            [this](TMainPanelControl* monitor) { docks_->attachMonitor(monitor); });

    auto* device = qobject_cast<DevicePanel*>(panelOfPage(0));
    workflows_ = new DeviceWorkflows(image_, texts_, *device, *this, options_.factoryCountdownSeconds, this);
    wireDeviceCommands();
    installRegistry();
    DisableDeviceActions();
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setSingleShot(true);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    if (options_.startTimer)
        Timer2->start();

    installWindowTools();
    if (QLineEdit* field = searchField())
        field->setMinimumWidth(kSearchFieldWidth);
    applyLayout();
}

TForm1::~TForm1()
{
    StopLiveMonitor();
    ports_->stopSimulator();
}

void TForm1::buildStatusBar()
{
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    const int widths[4] = {500, 60, 100, 250};
    const Qt::Alignment align[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    // File and port paths lose their middle, messages their end; the tip holds the whole text.
    const Qt::TextElideMode elide[4] = {Qt::ElideMiddle, Qt::ElideMiddle, Qt::ElideRight, Qt::ElideRight};
    for (int i = 0; i < 4; ++i) {
        auto* l = new ElidedLabel(elide[i], StatusBar1);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setTextFormat(Qt::PlainText);
        // Messages take the width a larger window gives; the others keep theirs.
        if (i == 3)
            l->setMinimumWidth(std::max(widths[i], l->fontMetrics().horizontalAdvance(PortChoice::notFoundText())
                                                       + 2 * l->frameWidth() + l->fontMetrics().horizontalAdvance('x')));
        else
            l->setFixedWidth(widths[i]);
        l->setAlignment(align[i] | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(l, i == 3 ? 1 : 0);
        statusPanels_[i] = l;
    }
    setStatusText(1, QStringLiteral("NC"));
}

QString TForm1::statusText(int panel) const
{
    return panel >= 0 && panel < 4 ? statusPanels_[panel]->text() : QString();
}

void TForm1::setStatusText(int panel, const QString& text)
{
    // The live monitor repeats the same texts every cycle; only a change is shown.
    if (panel >= 0 && panel < 4 && statusPanels_[panel]->text() != text) {
        statusPanels_[panel]->setText(text);
        statusPanels_[panel]->setToolTip(text);
    }
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    StartLiveMonitor();
    EnableDeviceActions();
    if (currentPage() == kSystemParametersPage)
        setSixActionsEnabled(false);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A running device workflow holds the actions disabled; it must end first.
    if (!ComPortConfig->isEnabled() && Timer2 && !Timer2->isActive()) {
        event->ignore();
        return;
    }
    // Neither file may be lost silently: a failure is shown (the old file is kept),
    // and the window still closes.
    // Without a port found or chosen there is nothing to remember: the next run searches again.
    const QString settingsPath = startDirectory_ + QLatin1String(kSettingsFileName);
    QString reason;
    if (!ports_->rememberedPortName().isEmpty()
        && !WriteProgramSettings(settingsPath, ports_->rememberedPortName(), &reason))
        showWarning(QCoreApplication::translate("MainWindow", "Сохранение конфигурации"),
                    QCoreApplication::translate("MainWindow", "Невозможно сохранить файл\n%1: %2").arg(settingsPath, reason));
    saveLayout();
    PackPage(currentPage());
    const QString defaultPath = QString::fromLatin1(kDefaultConfigFileName);
    if (WriteConfigurationFile(image_, defaultPath, &reason) != 0)
        showWarning(QCoreApplication::translate("MainWindow", "Сохранение конфигурации"),
                    QCoreApplication::translate("MainWindow", "Невозможно сохранить файл\n%1: %2").arg(defaultPath, reason));
    event->accept();
}

// --- The window's layout ---

QSize TForm1::defaultSize() const
{
    const int width = std::max({pages_->preferredWidth(), ToolBar1->sizeHint().width(),
                                StatusBar1->sizeHint().width()});
    const int height = menuBar()->sizeHint().height() + ToolBar1->sizeHint().height()
                       + PageArea::pageSize().height() + 2 * pages_->scrollArea()->frameWidth()
                       + StatusBar1->sizeHint().height();
    QSize size(width, height);
    // A small screen gets the window it can show; the page then scrolls.
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    return size;
}

void TForm1::applyLayout()
{
    resize(defaultSize());
    QSplitter* splitter = pages_->splitter();
    const int tree = pages_->treeWidthForCaptions();
    splitter->setSizes({tree, std::max(1, width() - tree - splitter->handleWidth())});
    if (!options_.rememberLayout)
        return;
    QSettings settings(layoutOrganisation(), layoutApplication());
    if (settings.contains(QLatin1String(kGeometryKey)))
        restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray());
    if (settings.contains(QLatin1String(kSplitterKey)))
        splitter->restoreState(settings.value(QLatin1String(kSplitterKey)).toByteArray());
    if (settings.contains(QLatin1String(kStateKey)))
        restoreState(settings.value(QLatin1String(kStateKey)).toByteArray(), kLayoutVersion);
    docks_->restoreOpen(settings);
}

void TForm1::saveLayout()
{
    if (!options_.rememberLayout)
        return;
    QSettings settings(layoutOrganisation(), layoutApplication());
    settings.setValue(QLatin1String(kGeometryKey), saveGeometry());
    settings.setValue(QLatin1String(kStateKey), saveState(kLayoutVersion));
    settings.setValue(QLatin1String(kSplitterKey), pages_->splitter()->saveState());
    docks_->saveOpen(settings);
}

// --- The live monitor ---

void TForm1::StartLiveMonitor()
{
    // No port yet (the start-up search runs or found none): nothing to watch.
    if (!ports_->portName().isEmpty())
        monitor_->start();
}

void TForm1::StopLiveMonitor()
{
    monitor_->stop();
}

QObject*& TForm1::liveMonitorHandle()
{
    return monitor_->handle();
}

TMainPanelControl* TForm1::liveMonitor() const
{
    return monitor_->monitor();
}

bool TForm1::liveMonitorAnswered() const
{
    return monitor_->lastCycleAnswered();
}

void startLiveMonitor(TForm1& window)
{
    window.StartLiveMonitor();
}

void stopLiveMonitor(TForm1& window)
{
    window.StopLiveMonitor();
}

TMainPanelControl* liveMonitor(TForm1& window)
{
    return window.liveMonitor();
}

bool liveMonitorAnswered(TForm1& window)
{
    const TMainPanelControl* m = window.liveMonitor();
    return m && m->answered();
}

TraceDock* traceDock(TForm1& window)
{
    return window.observationDocks()->traceDock();
}

TrendsDock* trendsDock(TForm1& window)
{
    return window.observationDocks()->trendsDock();
}

// --- The port ---

QString TForm1::portName() const
{
    return ports_->portName();
}

QString TForm1::portDisplayName() const
{
    return ports_->displayName();
}

QString TForm1::rememberedPortName() const
{
    return ports_->rememberedPortName();
}

bool TForm1::simulatorSelected() const
{
    return ports_->simulatorSelected();
}

sim::SimEngine* TForm1::simulatorEngine() const
{
    return ports_->simulatorEngine();
}

std::unique_ptr<BytePort> TForm1::makePort()
{
    return ports_->makePort(traceLog_);
}

void TForm1::ComPortConfigExecute()
{
    StopLiveMonitor();
    ports_->runDialog(
        this, texts_, traceLog_, [this](const QString& caption, const QString& text) { showWarning(caption, text); },
        [this](TFormCOMPortConfig* dialog) { emit comPortDialogOpened(dialog); });
    StartLiveMonitor();
}

} // namespace zel
