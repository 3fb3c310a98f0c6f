// The window's port: choosing it at start-up and in the port dialog, probing it, and
// the built-in simulated controller behind the simulator entry.

#include "ui/window/main_window.h"

#include "files/program_settings.h"
#include "link/serial_port.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/comport_dialog.h"

namespace zel {

void TForm1::chooseStartPort()
{
    // The remembered port. --port and --simulator choose the port for this run only;
    // without usable settings the simulator becomes the remembered choice, so that a
    // first run on the simulator goes on with it next time.
    QString remembered;
    const bool settingsRead = ReadProgramSettings(startDirectory_ + QLatin1String(kSettingsFileName), remembered);
    if (!settingsRead)
        remembered = QString::fromLatin1(kDefaultPortName);
    settingsPortName_ = remembered;
    if (!options_.portName.isEmpty()) {
        portName_ = options_.portName;
    } else if (options_.simulator || remembered == QLatin1String(kSimulatorPortToken)) {
        if (!startSimulator())
            portName_ = remembered;
        if (options_.simulator && !settingsRead)
            settingsPortName_ = QString::fromLatin1(kSimulatorPortToken);
    } else {
        portName_ = remembered;
    }
}

bool TForm1::tryOpenPort()
{
    // Opening raises the modem lines; the panel then names the port.
    SerialBytePort port(portName_);
    if (!port.open())
        return false;
    setStatusText(1, portDisplayName());
    port.close();
    return true;
}

void TForm1::probePort()
{
    if (!tryOpenPort())
        setStatusText(1, QStringLiteral("NC"));
}

QString TForm1::portDisplayName() const
{
    return simulatorSelected_ ? TFormCOMPortConfig::simulatorEntry() : portName_;
}

void TForm1::selectPortName(const QString& name)
{
    if (name == TFormCOMPortConfig::simulatorEntry()) {
        if (startSimulator()) {
            settingsPortName_ = QString::fromLatin1(kSimulatorPortToken);
            return;
        }
    }
    simulatorSelected_ = false;
    portName_ = name;
    // The settings file has room for 7 characters. Platform names (COM3, ttyUSB0,
    // ttyACM0, ttyS0) fit; a longer name, such as a pseudo-terminal path, serves this
    // run but is not remembered, since a cut name would name another port next time.
    if (name.size() <= 7 && IsAcceptedPortName(name))
        settingsPortName_ = name;
}

void TForm1::ComPortConfigExecute()
{
    StopLiveMonitor();
    {
        TFormCOMPortConfig dialog(this);
        dialog.setWindowTitle(texts_.PortDialogCaption);
        dialog.setErrorText(texts_.PortOpenErrorText);
        dialog.setCurrentPort(portDisplayName());
        dialog.setLinkTexts(texts_.LinkStatusTexts);
        dialog.setPortFactory([log = traceLog_](const QString& name) {
            return TracedPort(std::make_unique<SerialBytePort>(name), log);
        });
        dialog.acceptPort = [this](const QString& name) {
            selectPortName(name);
            const bool open = tryOpenPort();
            if (!open)
                setStatusText(1, QStringLiteral("NC"));
            return open;
        };
        dialog.warn = [this](const QString& caption, const QString& text) { showWarning(caption, text); };
        emit comPortDialogOpened(&dialog);
        dialog.exec();
        // However the dialog ended, the panel tells whether the port opens now.
        probePort();
    }
    StartLiveMonitor();
}

// The built-in simulated controller: an engine behind a pseudo-terminal whose path
// serves as the port name.

bool TForm1::startSimulator()
{
    if (!simHost_ || !simHost_->running()) {
        stopSimulator();
        // ZEL_SIM_FAULTS: the fault list of `zelctl simulate --fault`, for demos and
        // training on a bad line; a malformed list is ignored.
        sim::SimOptions simOptions;
        sim::LineFaults line;
        if (const QString faults = qEnvironmentVariable("ZEL_SIM_FAULTS"); !faults.isEmpty()) {
            QList<sim::Fault> parsed;
            if (sim::ParseFaults(faults, &parsed, &line, nullptr))
                simOptions.faults = parsed;
            else
                line = {};
        }
        simEngine_ = std::make_unique<sim::SimEngine>(simOptions);
        simHost_ = std::make_unique<sim::SimHost>(*simEngine_);
        simHost_->setPacing(options_.simulatorPacing);
        simHost_->setLineFaults(line);
        if (simHost_->start().isEmpty()) {
            simHost_.reset();
            simEngine_.reset();
            return false;
        }
        // A little life on the inputs, so the device page shows a working controller.
        simDemoTimer_ = new QTimer(this);
        simDemoTimer_->setInterval(1000);
        connect(simDemoTimer_, &QTimer::timeout, this, [this, step = 0]() mutable {
            if (!simEngine_)
                return;
            const int bit = step++ % 4;
            simEngine_->setLive([bit](sim::LiveState& live) {
                live.inputs = std::uint16_t((live.inputs & ~0x000Fu) | (1u << bit));
            });
        });
        simDemoTimer_->start();
    }
    portName_ = simHost_->slavePath();
    simulatorSelected_ = true;
    return true;
}

void TForm1::stopSimulator()
{
    delete simDemoTimer_;
    simDemoTimer_ = nullptr;
    if (simHost_)
        simHost_->stop();
    simHost_.reset();
    simEngine_.reset();
}

} // namespace zel
