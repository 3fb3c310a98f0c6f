/*
 * Starts and stops the live monitor, which polls the controller on its own thread, and wires its
 * signals to the status bar and the pages. start() builds a TMainPanelControl around a traced
 * serial port, wires it, announces it and only then starts its thread. stop() waits for the thread
 * and deletes the monitor. Each feed is queued and guarded by a QPointer, so updates still pending
 * after stop() are dropped. The monitor follows the tree's selection for the page it reads and
 * takes the password from the image.
 */
#include "ui/window/live_monitor_control.h"

#include "link/identity.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "monitor/main_panel_control.h"
#include "ui/interface_texts.h"
#include "ui/pages/section_panel.h"
#include "ui/window/page_access.h"
#include "ui/pages/device/device_panel.h"
#include "ui/pages/inputs/arm_in_panel.h"
#include "ui/pages/inputs/input_page_panel.h"
#include "ui/pages/inputs/power_panel.h"
#include "ui/pages/outputs/clock_panel.h"

#include <QPointer>
#include <QTreeWidget>

namespace zel {

namespace {

// Status panel 1 shows this text as it comes; any other connection text is replaced by the port's
// display name.
constexpr char kNotConnected[] = "NC";

template <class Panel>
Panel* panelAs(PageAccess& pages, int page)
{
    // Null when the page has no panel of that type; wire() then makes no connections for that
    // page.
    return dynamic_cast<Panel*>(pages.panelOfPage(page));
}

// Connects `signal` to `slot` on `receiver`'s (the UI) thread. Updates still queued when
// the monitor is destroyed are dropped, so a stopped monitor never overwrites what the
// next user of the port shows.
template <class Signal, class Receiver, class Slot>
void feed(TMainPanelControl* monitor, Signal signal, Receiver* receiver, Slot slot)
{
    // A page without the expected panel makes no connection.
    if (!receiver)
        return;
    // Checked when the queued call runs on the receiver's thread: once stop() has deleted the
    // monitor, the pointer is null and the slot is skipped.
    QPointer<TMainPanelControl> alive(monitor);
    QObject::connect(monitor, signal, receiver, [alive, slot](auto&&... args) {
        if (alive)
            slot(std::forward<decltype(args)>(args)...);
    }, Qt::QueuedConnection);
}

} // namespace

LiveMonitorControl::LiveMonitorControl(MonitorSources sources, const InterfaceTexts& texts, PageAccess& pages,
                                       const DeviceImage& image, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), texts_(texts), pages_(pages), image_(image)
{
}

LiveMonitorControl::~LiveMonitorControl()
{
    stop();
}

void LiveMonitorControl::wire(TMainPanelControl* m)
{
    using M = TMainPanelControl;
    const MonitorSources& src = sources_;
    PageAccess* pages = &pages_;

    feed(m, &M::connectionText, this, [src](const QString& text) {
        // A connection text other than "NC" (for example a port name) shows the display name
        // instead.
        src.setStatusText(1, text == QLatin1String(kNotConnected) ? text : src.displayName());
    });
    feed(m, &M::identityShown, this, [src](const IdentityTexts& t) { src.setStatusText(2, t.version); });
    feed(m, &M::linkStatusText, this, [src](const QString& text) { src.setStatusText(3, text); });

    if (auto* device = panelAs<DevicePanel>(pages_, TMainPanelControl::kDevicePage)) {
        feed(m, &M::identityShown, device, [device](const IdentityTexts& t) { device->showIdentity(t); });
        feed(m, &M::linkStatusText, device, [device](const QString& text) { device->TMPLabel->setText(text); });
        feed(m, &M::actionText, device, [device](const QString& text, quint32 rgb) { device->showMonitorActionText(text, rgb); });
        feed(m, &M::deviceStatus, device, [device](const StatusBlock& s) { device->showDeviceStatus(s); });
        // Both the failed status read and the general unknown signal blank the live values the
        // same way.
        feed(m, &M::deviceStatusUnavailable, device, [device] { device->showLiveUnknown(); });
        feed(m, &M::liveValuesUnknown, device, [device] { device->showLiveUnknown(); });
    }
    if (auto* clock = panelAs<ClockSchedulerPanel>(pages_, TMainPanelControl::kClockPage)) {
        feed(m, &M::computerTime, clock, [clock](const QDateTime& now) { clock->showComputerTime(now); });
        feed(m, &M::controllerTime, clock, [clock](int y, int mo, int d, int h, int mi, int s) {
            clock->showControllerTime(y, mo, d, h, mi, s);
        });
        feed(m, &M::controllerTimeUnavailable, clock, [clock] { clock->showLiveUnknown(); });
        feed(m, &M::liveValuesUnknown, clock, [clock] { clock->showLiveUnknown(); });
        // The flag is an atomic of the clock page; reading it from the monitor is safe.
        m->setEditingProbe([clock] { return clock->isEditingControllerTime(); });
    }
    if (auto* power = panelAs<PowerPanel>(pages_, TMainPanelControl::kPowerPage)) {
        feed(m, &M::powerStatus, power, [power](int battery, int supply) {
            power->showBatteryCharge(battery);
            power->showMainSupply(supply);
        });
        feed(m, &M::powerStatusUnavailable, power, [power] { power->showLiveUnknown(); });
        feed(m, &M::liveValuesUnknown, power, [power] { power->showLiveUnknown(); });
        feed(m, &M::temperature, power, [power](bool available, int celsius) {
            power->showBoardTemperature(available, celsius);
        });
    }
    if (auto* armIn = panelAs<ArmInPanel>(pages_, TMainPanelControl::kArmInPage)) {
        feed(m, &M::keyPresented, armIn, [armIn](const QString& code) { armIn->showPresentedKey(code); });
        feed(m, &M::keyAbsent, armIn, [armIn] { armIn->showNoKeyPresented(); });
        feed(m, &M::keyReadingRefused, armIn, [armIn] { armIn->showKeyReadingRefused(); });
    }
    if (auto* input = panelAs<InputPagePanel>(pages_, TMainPanelControl::kFirstInputPage)) {
        // The page is compared when the queued reading arrives, not when it was taken.
        feed(m, &M::inputValue, input, [pages, input](int page, int raw, bool valid) {
            // A reading taken just before a page switch belongs to the page left.
            if (pages->currentPage() == page)
                input->ShowLiveInputValue(raw, valid);
        });
        // One panel serves all input pages: whichever page's read failed, the reading
        // on screen is not current any more.
        feed(m, &M::inputValueUnavailable, input, [input](int) { input->showLiveUnknown(); });
        feed(m, &M::liveValuesUnknown, input, [input] { input->showLiveUnknown(); });
    }

    // The page on screen: the monitor reads it at the start of each cycle. The
    // administrative password follows the image, which the page switch has just packed.
    auto follow = [pages, image = &image_, alive = QPointer<TMainPanelControl>(m)] {
        if (!alive)
            return;
        // Runs on the UI thread, so the monitor gets the page and password as they are after the
        // switch.
        alive->setPage(pages->currentPage());
        alive->setPassword(PasswordPayload(*image));
    };
    // The monitor is the context object, so the connection ends when the monitor is deleted; the
    // alive check covers the time between.
    QObject::connect(pages_.tree(), &QTreeWidget::currentItemChanged, m, follow);
    // Called once by hand so the first cycle reads the page already on screen.
    follow();
}

void LiveMonitorControl::start()
{
    // A second start() while one runs keeps the running monitor.
    if (monitor_)
        return;
    const QString name = sources_.portName();
    // The factory captures the port name as it is now; a later port change takes effect only after
    // stop() and start().
    auto* monitor = new TMainPanelControl(name, [name, log = sources_.log] {
        return TracedPort(std::make_unique<SerialBytePort>(name), log, QString(), true);
    });
    monitor->setLinkStatusTexts(texts_.LinkStatusTexts);
    wire(monitor);
    // Emitted before the thread starts, so the docks are attached before the first cycle.
    emit started(monitor);
    monitor_ = monitor;
    monitor->start(QThread::NormalPriority);
}

void LiveMonitorControl::stop()
{
    if (!monitor_)
        return;
    // qobject_cast gives null for any object that is not a monitor; that object is deleted without
    // waiting.
    if (auto* monitor = qobject_cast<TMainPanelControl*>(monitor_))
        monitor->stopAndWait();
    // Deleting the monitor nulls every feed's QPointer, so queued updates from it are dropped.
    delete monitor_;
    monitor_ = nullptr;
}

TMainPanelControl* LiveMonitorControl::monitor() const
{
    return qobject_cast<TMainPanelControl*>(monitor_);
}

bool LiveMonitorControl::lastCycleAnswered() const
{
    const TMainPanelControl* m = monitor();
    // With no monitor running this gives true, while answered() gives false.
    return !m || m->answered();
}

bool LiveMonitorControl::answered() const
{
    const TMainPanelControl* m = monitor();
    return m && m->answered();
}

} // namespace zel
