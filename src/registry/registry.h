#pragma once
// The registry of units: every operation on an identified controller leaves an event,
// the configurations seen are kept once per content, and each unit carries a site name,
// a comment and what it holds now. SQLite on one desk, PostgreSQL for a team.
//
// Recording never fails the device operation that caused it: when the database cannot
// be reached or written, the event waits in a local spool and is delivered, in order and
// once, the next time a registry for the same location opens or records.

#include "registry/registry_location.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zel::registry {

// Identify: the controller was only identified (its IMEI read), nothing of its configuration.
enum class Operation { Read, Write, Compare, Reconfigure, Factory, Restart, Provision, Identify };
QString OperationName(Operation op); // "read", "write", ...
std::optional<Operation> OperationFromName(const QString& name);

struct Event {
    QByteArray uuid;    // 16 bytes, made on the station; empty: record() makes one
    qint64 timeMs = 0;  // UTC; 0: record() takes the current time
    QString operatorName; // empty: the OS user
    QString host;         // empty: this machine
    QString port;
    QString imei;
    QString model;      // modification, e.g. "KV-20M"
    QString hardware;   // "12.02"
    QString firmware;   // "01.04"
    Operation operation = Operation::Read;
    bool ok = true;
    QString failure;    // the failure text when !ok
    int exitClass = 0;  // the exit code class of the outcome (zelctl's codes)
    // The configuration area the controller holds after the operation, when known
    // (5292 bytes). Its administrative password is blanked before it is kept.
    std::optional<QByteArray> area;
    // A write began and failed midway: what the controller holds is not known.
    bool interrupted = false;
};

enum class UnitState { Unknown, Known, Interrupted };
QString UnitStateName(UnitState s); // "unknown", "known", "interrupted"

struct UnitRow {
    QString imei, site, comment, model, version;
    UnitState state = UnitState::Unknown;
    qint64 interruptedMs = 0;
    QString lastOperation;
    qint64 lastTimeMs = 0;
    QString lastResult; // "ok" or the failure text
    int configurations = 0;
};

struct HistoryRow {
    qint64 id = 0;
    qint64 timeMs = 0;
    QString operatorName, host, port, imei, model, hardware, firmware, operation;
    QString result; // "ok" or the failure text
    int exitClass = 0;
    std::optional<qint64> config;
    QString sha256; // hex, empty without a configuration
};

enum class RecordResult {
    Stored,   // in the database
    Spooled,  // kept locally; problem() says why
    Dropped,  // neither the database nor the spool took it; problem() says why
    Disabled, // location "none"
};

class Registry {
public:
    // Opens the database (creating or upgrading its schema) and delivers what the spool
    // holds for it. Never fails: available() and problem() tell how it went.
    static std::unique_ptr<Registry> open(const Location& location, const QString& spoolPath = DefaultSpoolPath());
    // Opens the database for queries only: the spool stays for open() to deliver, so a
    // look-up on a helper thread never races the thread that records.
    static std::unique_ptr<Registry> openForQueries(const Location& location, const QString& spoolPath = DefaultSpoolPath());
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const Location& location() const { return location_; }
    bool enabled() const { return location_.kind != Location::None; }
    bool available() const { return connected_; }
    QString problem() const { return problem_; }
    // Events in the spool waiting for this location.
    int pending();

    // tryDatabase false: straight to the spool (a caller that must not wait for a server
    // it failed to reach a moment ago).
    RecordResult record(Event event, bool tryDatabase = true);
    // Delivers spooled events of this location in order; returns how many arrived.
    int deliverSpool();

    // Queries (need the database); nullopt with *error when it cannot answer.
    std::optional<QList<UnitRow>> units(const QString& filter, QString* error);
    std::optional<UnitRow> unit(const QString& imei, QString* error);
    std::optional<QList<HistoryRow>> history(const QString& imei, QString* error);
    // The area the unit holds now, or of configuration `configId` (which must be one the
    // unit held). nullopt with the reason when it is not known.
    std::optional<QByteArray> configuration(const QString& imei, std::optional<qint64> configId, QString* error);
    // Any stored configuration by id.
    std::optional<QByteArray> configurationById(qint64 configId, QString* error);
    // Site name and (when given) comment; the unit is created when new.
    bool setSite(const QString& imei, const QString& site, const std::optional<QString>& comment, QString* error);

    static int schemaVersion();

private:
    explicit Registry(const Location& location, const QString& spoolPath);
    bool connect();
    bool ensureSchema();
    bool store(const Event& e, QString* error);
    bool spool(const Event& e, QString* error);
    bool begin();
    bool commit();
    void rollback();

    Location location_;
    QString spoolPath_;
    QString connection_;
    QString spoolConnection_;
    bool connected_ = false;
    bool postgres_ = false;
    QString problem_;
};

// The SHA-256 of an area as kept (password blanked), lower-case hex.
QString AreaSha256(const QByteArray& area);
// An area with its administrative password blanked as a .cnt file has it.
QByteArray BlankPassword(const QByteArray& area);

} // namespace zel::registry
