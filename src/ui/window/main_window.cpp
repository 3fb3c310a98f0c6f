// The main window's construction, start-up (language, last configuration, port, start
// timer) and close.

#include "ui/window/main_window.h"

#include "files/config_file.h"
#include "files/language_file.h"
#include "files/program_settings.h"
#include "image/configuration.h"
#include "sim/sim_engine.h" // complete types for the owned simulator
#include "sim/sim_host.h"
#include "ui/widgets/elided_label.h"
#include "ui/language.h"
#include "ui/window/live_monitor_control.h"
#include "ui/widgets/mask_edit_cursor.h"
#include "ui/docks/observation.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/window/window_tools.h"

#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>

namespace zel {

namespace {
constexpr int kClientWidth = 925;
constexpr int kClientHeight = 554;
} // namespace

TForm1::TForm1(const StartOptions& options, QWidget* parent)
    : QMainWindow(parent), options_(options)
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
    docks_ = new ObservationDocks(*this, traceLog_, [this] { return liveMonitor(*this); });
    docks_->install(menuBar()->findChild<QMenu*>("N8"), menuBar()->findChild<QMenu*>("N9"));
    docks_->openTraceFile(options_.traceFile);
    buildToolBar();
    buildStatusBar();
    buildPageArea();

    // Window creation.
    startDirectory_ = QDir::currentPath();
    if (!startDirectory_.isEmpty() && !startDirectory_.endsWith('/'))
        startDirectory_ += '/';
    setWindowTitle(texts::kMainCaption);
    buildTree();
    for (SectionPanel* p : panels_)
        p->setUpOnce();
    TreeView1->expandAll();
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ShowPage(); });
    TreeView1->setCurrentItem(nodes_.at(0));

    // Another language, when lng.txt is there and complete; then the device page takes
    // the (possibly translated) output and reaction names.
    const QStringList language = ReadLanguageFile(QDir::current().filePath(QString::fromLatin1(kLanguageFileName)));
    if (!language.isEmpty()) {
        ApplyLanguageLines(*this, *TreeView1, texts_, language);
        panelOfPage(0)->prepare(0);
    }
    // The tree is narrower than its longest captions: each node shows its whole text as a tip.
    for (QTreeWidgetItem* node : nodes_)
        node->setToolTip(0, node->text(0));

    // The configuration the program ran with last time; anything wrong means factory defaults.
    if (ReadConfigurationFile(image_, QString::fromLatin1(kDefaultConfigFileName)) != ConfigLoaded)
        ResetConfigurationArea(image_);
    UnpackPage(currentPage());
    setStatusText(0, QString::fromLatin1(kDefaultConfigFileName));

    chooseStartPort();
    probePort();

    wireDeviceCommands();
    DisableDeviceActions();
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setSingleShot(true);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    if (options_.startTimer)
        Timer2->start();

    installWindowTools();

    // Fixed client area (the menu bar comes on top of it).
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(kClientWidth, kClientHeight + menuHeight);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
}

TForm1::~TForm1()
{
    StopLiveMonitor();
    stopSimulator();
}

void TForm1::StartLiveMonitor()
{
    startLiveMonitor(*this);
}

void TForm1::StopLiveMonitor()
{
    stopLiveMonitor(*this);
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
        l->setFixedWidth(widths[i]);
        l->setAlignment(align[i] | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(l);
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
    const QString settingsPath = startDirectory_ + QLatin1String(kSettingsFileName);
    QString reason;
    if (!WriteProgramSettings(settingsPath, settingsPortName_, &reason))
        showWarning(QStringLiteral("Сохранение конфигурации"),
                    QStringLiteral("Невозможно сохранить файл\n%1: %2").arg(settingsPath, reason));
    PackPage(currentPage());
    const QString defaultPath = QString::fromLatin1(kDefaultConfigFileName);
    if (WriteConfigurationFile(image_, defaultPath, &reason) != 0)
        showWarning(QStringLiteral("Сохранение конфигурации"),
                    QStringLiteral("Невозможно сохранить файл\n%1: %2").arg(defaultPath, reason));
    event->accept();
}

TraceDock* traceDock(TForm1& window) { return window.observationDocks()->traceDock(); }
TrendsDock* trendsDock(TForm1& window) { return window.observationDocks()->trendsDock(); }

} // namespace zel
