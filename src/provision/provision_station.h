#pragma once
// A provisioning station: one worker thread per port, each identifying the controller
// on its port, finding its unit by IMEI, programming it with read-back and restarting
// it, and journalling the result. In station mode a worker then waits for the
// controller to go away and for the next one to answer, until asked to stop.
//
// Workers share the plan (read only once they run), the journal and the station's
// result list; the last two are guarded by a mutex. Events are called on the worker
// threads: the command line prints them, the window queues them to its thread.

#include "link/byte_port.h"
#include "link/link_texts.h"
#include "link/sequences.h"
#include "provision/provision_plan.h"
#include "registry/registry.h"

#include <QDateTime>
#include <QThread>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace zel {

// The result of one controller.
struct ProvisionRecord {
    QDateTime time;
    QString port;
    QString imei;    // empty when the controller was not identified
    QString version; // model.version, e.g. KV-20M.01.04
    SequenceOutcome outcome = SequenceOutcome::NotIdentified;
    bool noUnitRow = false; // refused: the units file has no row for the IMEI
    QString failure;        // the failure text; empty when done
    QString sha256;         // of the configuration area written; empty when none was built
    QString journalError;   // the journal line could not be written
    // For the registry of units: the identity, and the configuration area the controller
    // holds when its read-back was equal; a write that broke off midway.
    QString model, hardware, firmware;
    QByteArray area;
    bool writeFailed = false;
    bool ok() const { return outcome == SequenceOutcome::Completed && !noUnitRow; }
    QString resultText() const { return ok() ? QStringLiteral("ok") : failure; }
};

// The journal: a CSV file, one line per controller, appended and flushed as each
// result comes: time (ISO 8601), port, IMEI, model.version, result (ok or the
// failure text), SHA-256 of the configuration area written. A new file starts with
// a header line.
class ProvisionJournal {
public:
    explicit ProvisionJournal(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    // Checks that the file can be appended to (creating it with its header when
    // missing or empty); the reason when not.
    QString prepare();
    // Appends the record's line; the reason when it could not be written.
    QString append(const ProvisionRecord& record);

private:
    QString writeLocked(const QByteArray& line);

    QString path_;
    std::mutex mutex_;
};

// The registry of units' event of a controller's result (the unit's area when verified).
registry::Event ProvisionRegistryEvent(const ProvisionRecord& record);

QString ProvisionJournalHeader();
// The journal line of a record, without the line break.
QString ProvisionJournalLine(const ProvisionRecord& record);

enum class ProvisionPortState {
    WaitingForController, // station mode: polling until a controller answers
    Programming,          // a controller is being provisioned
    WaitingForRemoval,    // station mode: the controller still answers
    Finished,             // the worker has ended
};

struct ProvisionEvents {
    // Worker texts of the link (identifying, writing, errors) as they come.
    std::function<void(const QString& port, const QString& text, ReportColour colour)> report;
    // Transfer progress of the area being written or read back.
    std::function<void(const QString& port, int position, int maximum)> progress;
    std::function<void(const QString& port, ProvisionPortState state)> portState;
    // Programming of an identified controller begins (its IMEI and model.version).
    std::function<void(const QString& port, const QString& imei, const QString& version)> unitStarted;
    // A result, after its journal line was written.
    std::function<void(const ProvisionRecord& record)> unitFinished;
    // Every worker has ended.
    std::function<void()> finished;
};

struct ProvisionSettings {
    bool wait = false;    // station mode
    bool restart = true;  // restart after writing; otherwise apply without a restart
    // The administrative password the controllers hold now (empty when not given).
    // The configuration written keeps its own password when it has one, else this one.
    std::optional<QByteArray> password;
    int pollIntervalMs = 1000; // station mode: identification polls
    QStringList texts = DefaultLinkStatusTexts();
    // Opens a port by name; a serial port when empty.
    std::function<std::unique_ptr<BytePort>(const QString& name)> portFactory;
};

class ProvisionStation {
public:
    // The plan must be loaded and must outlive the station; the journal may be null.
    ProvisionStation(const ProvisionPlan& plan, ProvisionJournal* journal, ProvisionSettings settings,
                     ProvisionEvents events);
    ~ProvisionStation(); // stops and waits
    ProvisionStation(const ProvisionStation&) = delete;
    ProvisionStation& operator=(const ProvisionStation&) = delete;

    // Starts one worker per port.
    void start(const QStringList& ports);
    // Asks the workers to end: a wait ends at once, a controller being programmed is
    // finished first (a half-written controller helps nobody). Any thread.
    void requestStop();
    bool stopRequested() const { return stop_.load(); }
    // Waits for every worker to end.
    void wait();
    bool running() const;

    std::vector<ProvisionRecord> records() const;

private:
    void runPort(const QString& portName);
    ProvisionRecord provision(BytePort& port, const QString& name);
    void finish(ProvisionRecord record);
    SequenceResult identifyQuietly(BytePort& port);
    // Sleeps for the poll interval; false when a stop was requested meanwhile.
    bool pause();
    void setState(const QString& port, ProvisionPortState state);

    const ProvisionPlan& plan_;
    ProvisionJournal* journal_;
    ProvisionSettings settings_;
    ProvisionEvents events_;
    // QThreads, not std::threads: the serial port needs the event dispatcher a QThread has.
    std::vector<std::unique_ptr<QThread>> workers_;
    std::atomic<bool> stop_{false};
    std::atomic<int> active_{0};

    mutable std::mutex mutex_; // guards records_, done_ and the stop wait
    // Held while one controller's result goes to the journal, the records and the
    // listener, so that all three list controllers that end together in one order.
    std::mutex finishing_;
    std::condition_variable stopChanged_;
    std::vector<ProvisionRecord> records_;
    std::set<QString> done_; // units provisioned in this run (station mode does not repeat them)
};

} // namespace zel
