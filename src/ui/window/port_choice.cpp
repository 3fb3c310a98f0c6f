#include "ui/window/port_choice.h"

#include "files/program_settings.h"
#include "link/port_probe.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/interface_texts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace zel {

namespace {

constexpr char kNotConnected[] = "NC";
const char* const kNoPortText = QT_TRANSLATE_NOOP("PortChoice", "(порт не выбран)");
const char* const kNotFoundText =
    QT_TRANSLATE_NOOP("PortChoice", "Контроллер не найден. Подключите его или выберите порт: Настройка > Порт");

// A serial port by name that names itself in status panel 1 once it opens.
class WindowPort : public BytePort {
public:
    WindowPort(PortChoice* choice, const QString& name, const QString& displayName)
        : choice_(choice), port_(name), displayName_(displayName)
    {
    }
    // Before a port is found or chosen the reports say so instead of naming nothing.
    QString name() const override
    {
        return port_.name().isEmpty() ? QCoreApplication::translate("PortChoice", kNoPortText) : port_.name();
    }
    bool open() override
    {
        if (!port_.open())
            return false;
        // Opened on a worker or monitor thread; the panel belongs to the UI thread.
        QMetaObject::invokeMethod(
            choice_, [c = choice_, text = displayName_] { emit c->portStatus(text); }, Qt::QueuedConnection);
        return true;
    }
    void close() override { port_.close(); }
    bool isOpen() const override { return port_.isOpen(); }
    bool clear() override { return port_.clear(); }
    bool write(const std::uint8_t* data, int n) override { return port_.write(data, n); }
    int read(std::uint8_t* data, int n) override { return port_.read(data, n); }
    int readAvailable(std::uint8_t* data, int max, int waitMs) override
    {
        return port_.readAvailable(data, max, waitMs);
    }
    QString accessGroup() const override { return port_.accessGroup(); }

private:
    PortChoice* choice_;
    SerialBytePort port_;
    QString displayName_;
};

} // namespace

PortChoice::PortChoice(const StartOptions& options, QString directory, QObject* parent)
    : QObject(parent), options_(options), directory_(std::move(directory))
{
}

PortChoice::~PortChoice()
{
    stopSearch();
    stopSimulator();
}

QString PortChoice::notFoundText()
{
    return QCoreApplication::translate("PortChoice", kNotFoundText);
}

bool PortChoice::remembered(const QString& name)
{
    // The settings file has room for 7 characters. Platform names (COM3, ttyUSB0,
    // ttyACM0, ttyS0) fit; a longer name, such as a pseudo-terminal path, serves this
    // run but is not remembered, since a cut name would name another port next time.
    return name == TFormCOMPortConfig::simulatorEntry() || (name.size() <= 7 && IsAcceptedPortName(name));
}

void PortChoice::chooseStartPort()
{
    // The remembered port. --port and --simulator choose the port for this run only;
    // without usable settings the simulator becomes the remembered choice, so that a
    // first run on the simulator goes on with it next time.
    // Without settings nothing is remembered until a port is found or chosen: a made-up
    // default would name a port this platform may not have, next time too.
    QString remembered;
    const bool settingsRead = ReadProgramSettings(directory_ + QLatin1String(kSettingsFileName), remembered);
    if (!settingsRead)
        remembered.clear();
    settingsPortName_ = remembered;
    if (!settingsRead && options_.portName.isEmpty() && !options_.simulator) {
        searchWanted_ = true;
        portName_.clear();
    } else if (!options_.portName.isEmpty()) {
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

bool PortChoice::tryOpen()
{
    // Opening raises the modem lines; the panel then names the port.
    SerialBytePort port(portName_);
    if (!port.open())
        return false;
    emit portStatus(displayName());
    port.close();
    return true;
}

void PortChoice::probe()
{
    if (searchWanted_) {
        searchWanted_ = false;
        emit portStatus(QString::fromLatin1(kNotConnected));
        startSearch();
        return;
    }
    if (portName_.isEmpty() || !tryOpen())
        emit portStatus(QString::fromLatin1(kNotConnected));
}

void PortChoice::startSearch()
{
    finder_ = std::make_unique<ControllerFinder>();
    ControllerFinder* finder = finder_.get();
    // Listing the platform's ports reads the system's device tables: off the UI thread too.
    search_ = QThread::create([this, finder, list = options_.searchPorts] {
        QStringList names;
        if (list) {
            names = list();
        } else {
            for (const SerialPortDescription& d : ListSerialPorts())
                names << d.name;
        }
        const QString found = finder->run(
            names, [](const QString& name) { return std::make_unique<SerialBytePort>(name); }, kSearchBudgetMs);
        QMetaObject::invokeMethod(this, [this, found] { searchDone(found); }, Qt::QueuedConnection);
    });
    search_->setObjectName(QStringLiteral("ControllerSearch"));
    search_->start();
}

void PortChoice::searchDone(const QString& found)
{
    if (!search_)
        return; // stopped by a choice of the user's
    search_->wait();
    delete search_;
    search_ = nullptr;
    finder_.reset();
    if (found.isEmpty()) {
        emit searchFinished(false);
        return;
    }
    selectPortName(found);
    emit portStatus(displayName());
    emit searchFinished(true);
}

void PortChoice::stopSearch()
{
    if (!search_)
        return;
    finder_->cancel();
    search_->wait();
    delete search_;
    search_ = nullptr;
    finder_.reset();
}

QString PortChoice::displayName() const
{
    return simulatorSelected_ ? TFormCOMPortConfig::simulatorEntry() : portName_;
}

void PortChoice::selectPortName(const QString& name)
{
    if (name == TFormCOMPortConfig::simulatorEntry()) {
        if (startSimulator()) {
            settingsPortName_ = QString::fromLatin1(kSimulatorPortToken);
            return;
        }
    }
    simulatorSelected_ = false;
    portName_ = name;
    if (remembered(name))
        settingsPortName_ = name;
}

std::unique_ptr<BytePort> PortChoice::makePort(const std::shared_ptr<TraceLog>& log)
{
    return TracedPort(std::make_unique<WindowPort>(this, portName_, displayName()), log);
}

void PortChoice::runDialog(QWidget* parent, const InterfaceTexts& texts, const std::shared_ptr<TraceLog>& log,
                           const std::function<void(const QString&, const QString&)>& warn,
                           const std::function<void(TFormCOMPortConfig*)>& opened)
{
    // The user chooses now: a search still under way gives way.
    stopSearch();
    TFormCOMPortConfig dialog(parent);
    dialog.remembers = &PortChoice::remembered;
    dialog.setWindowTitle(texts.PortDialogCaption);
    dialog.setErrorText(texts.PortOpenErrorText);
    dialog.setCurrentPort(displayName());
    dialog.setLinkTexts(texts.LinkStatusTexts);
    dialog.setPortFactory([log](const QString& name) { return TracedPort(std::make_unique<SerialBytePort>(name), log); });
    dialog.acceptPort = [this](const QString& name) {
        selectPortName(name);
        const bool open = tryOpen();
        if (!open)
            emit portStatus(QString::fromLatin1(kNotConnected));
        return open;
    };
    dialog.warn = warn;
    opened(&dialog);
    dialog.exec();
    // However the dialog ended, the panel tells whether the port opens now.
    probe();
}

// The built-in simulated controller: an engine behind a pseudo-terminal whose path
// serves as the port name.

bool PortChoice::startSimulator()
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

void PortChoice::stopSimulator()
{
    delete simDemoTimer_;
    simDemoTimer_ = nullptr;
    if (simHost_)
        simHost_->stop();
    simHost_.reset();
    simEngine_.reset();
}

} // namespace zel
