#pragma once
// The window's port: the one chosen at start-up (--port, --simulator or the remembered
// one), the port dialog's choice, whether it opens, and the built-in simulated
// controller behind the simulator entry.

#include "link/byte_port.h"
#include "ui/window/start_options.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QThread;
class QTimer;
class QWidget;

namespace zel {

class ControllerFinder;
class TFormCOMPortConfig;
class TraceLog;
struct InterfaceTexts;

namespace sim {
class SimEngine;
class SimHost;
} // namespace sim

class PortChoice : public QObject {
    Q_OBJECT
public:
    // The remembered choice is read from (and kept for) the settings file in `directory`.
    PortChoice(const StartOptions& options, QString directory, QObject* parent);
    ~PortChoice() override;

    // The port of this run: --port, --simulator or the remembered one. Without any of
    // them there is no port yet: probe() looks for the controller.
    void chooseStartPort();
    // Status panel 1 names the port when it opens, "NC" when it does not. Without a
    // port, the platform's ports are searched in the background for at most
    // kSearchBudgetMs; searchFinished() tells the outcome.
    void probe();
    static constexpr int kSearchBudgetMs = 3000;
    bool searching() const { return search_ != nullptr; }
    // What the window says when the search found no controller.
    static QString notFoundText();
    // Whether a chosen name is kept in the settings file for the next run.
    static bool remembered(const QString& name);
    // The name the port is opened by: a platform port name, or the pseudo-terminal of
    // the built-in simulated controller.
    QString portName() const { return portName_; }
    // What status panel 1 shows for the port: its name, or "Симулятор".
    QString displayName() const;
    // What the settings file receives at close.
    QString rememberedPortName() const { return settingsPortName_; }
    bool simulatorSelected() const { return simulatorSelected_; }
    sim::SimEngine* simulatorEngine() const { return simEngine_.get(); }
    void stopSimulator();

    // A port on the current name, traced into `log`. Every successful opening, from
    // whatever thread, names the port in status panel 1.
    std::unique_ptr<BytePort> makePort(const std::shared_ptr<TraceLog>& log);
    // The port dialog; `opened` sees it right before it runs (tests answer it there).
    void runDialog(QWidget* parent, const InterfaceTexts& texts, const std::shared_ptr<TraceLog>& log,
                   const std::function<void(const QString&, const QString&)>& warn,
                   const std::function<void(TFormCOMPortConfig*)>& opened);

signals:
    // The text of status panel 1.
    void portStatus(const QString& text);
    // The start-up search ended: `found` when it took the port a controller answered on.
    void searchFinished(bool found);

private:
    bool tryOpen();
    bool startSimulator();
    void selectPortName(const QString& name);
    void startSearch();
    void searchDone(const QString& found);
    void stopSearch();

    StartOptions options_;
    QString directory_;
    QString portName_;
    QString settingsPortName_;
    bool simulatorSelected_ = false;
    std::unique_ptr<sim::SimEngine> simEngine_;
    std::unique_ptr<sim::SimHost> simHost_;
    QTimer* simDemoTimer_ = nullptr;
    bool searchWanted_ = false;
    std::unique_ptr<ControllerFinder> finder_;
    QThread* search_ = nullptr;
};

} // namespace zel
