#pragma once
// The COM port dialog: pick the port the configurator talks to the controller on. The
// list follows adapters plugged in or out while the dialog is open, shows what the
// platform knows of each port, and "Найти контроллер" identifies whatever answers on
// every listed port.

#include "link/byte_port.h"
#include "link/port_probe.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace zel {

class TFormCOMPortConfig : public QDialog {
    Q_OBJECT
public:
    // The entry for the built-in simulated controller, listed after the real ports.
    static QString simulatorEntry();
    // The ports the platform lists, then the simulator entry.
    static QStringList availablePortNames();
    // How often the list is asked for again while the dialog is open.
    static constexpr int kRefreshIntervalMs = 1000;
    enum Column { ColumnName, ColumnDescription, ColumnManufacturer, ColumnSerial, ColumnProbe, kColumnCount };

    explicit TFormCOMPortConfig(QWidget* parent = nullptr);
    ~TFormCOMPortConfig() override;

    // A fixed list, with current selected (added to the list when the platform does not
    // list it, so the dialog always shows the port in use). The lister takes over again
    // when it next finds a change.
    void setPorts(const QStringList& ports, const QString& current);
    // Lists the ports through the lister with current selected (kept in the list as above).
    void setCurrentPort(const QString& current);
    // Where the list comes from (the platform's ports unless replaced); lists at once.
    void setPortLister(PortLister lister);
    // The ports the probe opens, made on the probe's thread (a serial port by default).
    void setPortFactory(std::function<std::unique_ptr<BytePort>(const QString& name)> factory);
    void setLinkTexts(const QStringList& texts) { linkTexts_ = texts; }
    void setErrorText(const QString& text) { errorText_ = text; }
    const QString& errorText() const { return errorText_; }

    // Asks the lister now; the list changes only when the ports did.
    void refreshPorts();
    // The names in the list, in order (the simulator entry last).
    QStringList listedNames() const;

    // "Найти контроллер": one identification on every listed port but the simulator,
    // on a thread of its own; the first port with a supported controller is selected.
    void startProbe();
    // Ends the probe after the exchange under way; probeFinished() follows.
    void cancelProbe();
    bool probing() const { return probeThread_ != nullptr; }
    // What the last probe found on a port (NoController with an empty text when it was
    // not probed).
    ProbeResult probeResult(const QString& name) const { return results_.value(name); }

    // OK: the window takes the name and tries the port; true when it could be opened.
    std::function<bool(const QString& name)> acceptPort;
    // Whether a name is kept for the next run; when not, the dialog says so under the list.
    std::function<bool(const QString& name)> remembers;
    // Shows a warning; a message box over the dialog unless replaced.
    std::function<void(const QString& caption, const QString& text)> warn;

    QComboBox* ComComboBox1 = nullptr;
    QTreeWidget* PortList = nullptr;
    QPushButton* ButtonFind = nullptr;
    QProgressBar* ProbeProgress = nullptr;
    QLabel* ProbeStatus = nullptr;
    QLabel* RememberHint = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

signals:
    void portsRefreshed();
    void probeFinished();

public slots:
    void Button1Click();
    // Cancel: stops a running probe, otherwise closes the dialog.
    void Button2Click();
    void reject() override;

private:
    // Rebuilds the list; the selection stays (or goes to `prefer` when given), else
    // falls back to the port in use.
    void showPorts(const QList<SerialPortDescription>& ports, const QString& prefer = {});
    void showProbeResult(int row);
    void probeStarted(int row);
    void probeDone(int row, const ProbeResult& result);
    void probeEnded();
    void stopProbeAndWait();
    int rowOf(const QString& name) const;
    void updateRememberHint();

    QString errorText_;
    QString current_;
    PortLister lister_;
    QList<SerialPortDescription> lastListed_;
    QList<SerialPortDescription> shown_;
    std::function<std::unique_ptr<BytePort>(const QString&)> factory_;
    QStringList linkTexts_;
    QTimer refresh_;

    QHash<QString, ProbeResult> results_;
    QThread* probeThread_ = nullptr;
    std::atomic<bool> cancel_{false};
    QStringList probeNames_;
    int probeDoneCount_ = 0;
    bool probeCancelled_ = false;
};

} // namespace zel
