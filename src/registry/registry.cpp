/*
 * Records device workflow events in an SQL registry (SQLite or PostgreSQL through Qt SQL), with a
 * local SQLite spool for events that could not be stored yet. record fills in missing event
 * fields, blanks the password in any configuration area, and goes straight to the database only
 * when the spool holds nothing for this location after a delivery attempt; otherwise it appends
 * the event to the spool. store writes one event in a single transaction: the area once per
 * SHA-256, the event once per uuid, and the unit's summary row only when the event is not older
 * than what the row already holds. connect opens the connection and ensureSchema migrates it; the
 * query methods read units, history and configurations back, checking each stored area against its
 * hash.
 */
#include "registry/registry.h"

#include "files/config_file.h"
#include "image/device_image.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace zel::registry {

namespace {

// The schema version ensureSchema brings a database up to; migration must have one step for each
// version below it, so today a single step at index 0.
constexpr int kSchemaVersion = 1;

// Qt keeps connections in a process-wide table by name, so every Registry and spool needs its own.
// fetchAndAdd returns the old count, so the first two calls give "zel-registry-db-0" and then
// "zel-registry-spool-1".
QString uniqueConnectionName(const char* what)
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("zel-registry-%1-%2").arg(QLatin1String(what)).arg(counter.fetchAndAddRelaxed(1));
}

// One schema, two dialects: the few type names that differ are filled in here.
QString dialect(QString sql, bool postgres)
{
    sql.replace(QLatin1String("%ID%"), postgres ? QLatin1String("BIGSERIAL PRIMARY KEY") : QLatin1String("INTEGER PRIMARY KEY"));
    sql.replace(QLatin1String("%BLOB%"), postgres ? QLatin1String("BYTEA") : QLatin1String("BLOB"));
    sql.replace(QLatin1String("%BIG%"), postgres ? QLatin1String("BIGINT") : QLatin1String("INTEGER"));
    return sql;
}

// Each entry brings the schema from its index to the next version.
const QStringList& migration(int fromVersion)
{
    static const QList<QStringList> steps = {
        {
            QStringLiteral("CREATE TABLE configurations (id %ID%, sha256 %BLOB% NOT NULL UNIQUE, "
                           "data %BLOB% NOT NULL, first_ms %BIG% NOT NULL)"),
            QStringLiteral("CREATE TABLE units (imei TEXT PRIMARY KEY, site TEXT NOT NULL DEFAULT '', "
                           "comment TEXT NOT NULL DEFAULT '', search TEXT NOT NULL DEFAULT '', "
                           "model TEXT NOT NULL DEFAULT '', version TEXT NOT NULL DEFAULT '', "
                           "state TEXT NOT NULL DEFAULT 'unknown', config_id %BIG%, interrupted_ms %BIG%, "
                           "state_ms %BIG% NOT NULL DEFAULT 0, last_operation TEXT NOT NULL DEFAULT '', "
                           "last_ms %BIG% NOT NULL DEFAULT 0, last_result TEXT NOT NULL DEFAULT '', "
                           "configurations INTEGER NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE unit_configs (imei TEXT NOT NULL, config_id %BIG% NOT NULL, "
                           "PRIMARY KEY (imei, config_id))"),
            QStringLiteral("CREATE TABLE events (id %ID%, uuid %BLOB% NOT NULL UNIQUE, time_ms %BIG% NOT NULL, "
                           "operator TEXT NOT NULL, host TEXT NOT NULL, port TEXT NOT NULL, imei TEXT NOT NULL, "
                           "model TEXT NOT NULL, hardware TEXT NOT NULL, firmware TEXT NOT NULL, "
                           "operation TEXT NOT NULL, ok INTEGER NOT NULL, failure TEXT NOT NULL, "
                           "exit_class INTEGER NOT NULL, config_id %BIG%)"),
            // history of one unit, newest first
            QStringLiteral("CREATE INDEX events_by_unit ON events (imei, time_ms)"),
        },
    };
    return steps[fromVersion];
}

// A null QString binds as SQL NULL; the text columns hold '' instead.
QVariant text(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// Tries USER, USERNAME and LOGNAME in that order, then on Unix the password entry of the effective
// user id; "?" when every source is empty, so the NOT NULL operator column always gets some text.
QString osUser()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
#ifdef Q_OS_UNIX
    if (user.isEmpty())
        if (const passwd* pw = ::getpwuid(::geteuid()))
            user = QString::fromLocal8Bit(pw->pw_name);
#endif
    return user.isEmpty() ? QStringLiteral("?") : user;
}

// Joined with line breaks and lower-cased so that units() can match a lower-cased filter as a
// substring of any of the three fields; the separators keep a match from running across two fields
// unless the filter itself holds a line break.
QString searchText(const QString& imei, const QString& site, const QString& comment)
{
    return (imei + QLatin1Char('\n') + site + QLatin1Char('\n') + comment).toLower();
}

// The leading 1 is the format byte that deserialize insists on, and the field order must match it
// exactly. The presence flag goes before the compressed area so that an absent area differs from
// an empty one. The stream version is pinned so spooled bytes keep one layout whatever the Qt
// library in use.
QByteArray serialize(const Event& e)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << quint8(1) << e.uuid << e.timeMs << e.operatorName << e.host << e.port << e.imei << e.model << e.hardware
      << e.firmware << qint32(e.operation) << e.ok << e.failure << qint32(e.exitClass) << e.area.has_value()
      << (e.area ? qCompress(*e.area) : QByteArray()) << e.interrupted;
    return out;
}

// Gives nullopt for an unknown format byte, a short or damaged stream, an operation number outside
// the enum, or an area that does not expand to kConfigurationSize bytes; deliverSpool then leaves
// that entry in place.
std::optional<Event> deserialize(const QByteArray& bytes)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint8 format = 0;
    Event e;
    qint32 op = 0, exitClass = 0;
    bool hasArea = false;
    QByteArray area;
    s >> format;
    if (format != 1)
        return std::nullopt;
    s >> e.uuid >> e.timeMs >> e.operatorName >> e.host >> e.port >> e.imei >> e.model >> e.hardware >> e.firmware
        >> op >> e.ok >> e.failure >> exitClass >> hasArea >> area >> e.interrupted;
    // The range is checked before the cast so that no out-of-range number is ever turned into an
    // Operation.
    if (s.status() != QDataStream::Ok || op < 0 || op > int(Operation::Identify))
        return std::nullopt;
    e.operation = Operation(op);
    e.exitClass = exitClass;
    if (hasArea) {
        e.area = qUncompress(area);
        if (e.area->size() != kConfigurationSize)
            return std::nullopt;
    }
    return e;
}

QString sqlError(const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText().trimmed();
}

} // namespace

// Indexed by the enum's value, so the order of the names must follow the declaration of Operation;
// these texts are what events.operation stores and what OperationFromName matches against.
QString OperationName(Operation op)
{
    static const char* const names[] = {"read", "write", "compare", "reconfigure", "factory", "restart", "provision", "identify"};
    return QLatin1String(names[int(op)]);
}

// A linear search over every value from 0 to Identify; any text that is not one of the names gives
// nullopt.
std::optional<Operation> OperationFromName(const QString& name)
{
    for (int i = 0; i <= int(Operation::Identify); ++i)
        if (OperationName(Operation(i)) == name)
            return Operation(i);
    return std::nullopt;
}

// These texts are what units.state stores; stateFromName reads any text it does not recognise back
// as Unknown.
QString UnitStateName(UnitState s)
{
    switch (s) {
    case UnitState::Known: return QStringLiteral("known");
    case UnitState::Interrupted: return QStringLiteral("interrupted");
    case UnitState::Unknown: break;
    }
    return QStringLiteral("unknown");
}

static UnitState stateFromName(const QString& s)
{
    return s == QLatin1String("known") ? UnitState::Known
        : s == QLatin1String("interrupted") ? UnitState::Interrupted : UnitState::Unknown;
}

// Zeroes kPasswordSize bytes starting at kPasswordOffset and stops at the end of a shorter area.
// record applies it before an area is stored or spooled, so the configurations it keeps, and their
// hashes, carry no password bytes.
QByteArray BlankPassword(const QByteArray& area)
{
    QByteArray out = area;
    for (int i = 0; i < kPasswordSize && kPasswordOffset + i < out.size(); ++i)
        out[kPasswordOffset + i] = '\0';
    return out;
}

// Lower-case hex of the digest. The configurations table stores the raw 32-byte digest, and
// history turns it back into hex the same way.
QString AreaSha256(const QByteArray& area)
{
    return QString::fromLatin1(QCryptographicHash::hash(area, QCryptographicHash::Sha256).toHex());
}

int Registry::schemaVersion()
{
    return kSchemaVersion;
}

// Does no I/O; open and openForQueries do the connecting.
Registry::Registry(const Location& location, const QString& spoolPath)
    : location_(location), spoolPath_(spoolPath)
{
}

// The handle is scoped inside its own block so that it is destroyed before removeDatabase runs; Qt
// wants no handle to a connection alive when the connection is removed.
Registry::~Registry()
{
    for (const QString& name : {connection_, spoolConnection_}) {
        if (name.isEmpty())
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

// A disabled location still gives a registry, one that records nothing. A failed connect also
// returns the registry, with problem_ set, and record then spools. Only a successful connect
// delivers the events waiting in the spool.
std::unique_ptr<Registry> Registry::open(const Location& location, const QString& spoolPath)
{
    std::unique_ptr<Registry> r(new Registry(location, spoolPath));
    if (!r->enabled())
        return r;
    if (r->connect())
        r->deliverSpool();
    return r;
}

// Like open but never delivers the spool, so opening for queries writes nothing beyond the schema
// check.
std::unique_ptr<Registry> Registry::openForQueries(const Location& location, const QString& spoolPath)
{
    std::unique_ptr<Registry> r(new Registry(location, spoolPath));
    if (r->enabled())
        r->connect();
    return r;
}

// Drops any earlier connection first, so it can run again after store or deliverSpool has cleared
// connected_. Every failure leaves its reason in problem_ and returns false; success clears
// problem_.
bool Registry::connect()
{
    if (!connection_.isEmpty()) {
        {
            QSqlDatabase old = QSqlDatabase::database(connection_, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(connection_);
        connection_.clear();
    }
    connected_ = false;
    postgres_ = location_.kind == Location::Postgres;
    const QString driver = postgres_ ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        problem_ = postgres_ ? QStringLiteral("the PostgreSQL driver of Qt SQL is not installed")
                             : QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return false;
    }
    connection_ = uniqueConnectionName("db");
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, connection_);
    if (postgres_) {
        db.setHostName(location_.host);
        if (location_.port > 0)
            db.setPort(location_.port);
        db.setDatabaseName(location_.database);
        db.setUserName(location_.user);
        if (!location_.password.isEmpty())
            db.setPassword(location_.password);
        db.setConnectOptions(location_.options);
    } else {
        const QFileInfo file(location_.path);
        // SQLite creates the database file but not its folder, so the folder is made first.
        if (!QDir().mkpath(file.absolutePath())) {
            problem_ = QStringLiteral("cannot create the folder ") + file.absolutePath();
            return false;
        }
        db.setDatabaseName(file.absoluteFilePath());
        // A window and zelctl may write at once: wait for the other's transaction.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!db.open()) {
        const QSqlError e = db.lastError();
        // libpq's reasons run over several lines; a warning is one.
        problem_ = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).simplified();
        if (problem_.isEmpty())
            problem_ = QStringLiteral("cannot open ") + location_.display();
        return false;
    }
    if (postgres_) {
        // "already exists, skipping" notices of the schema check are no news.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages = warning"));
    } else {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()
            || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            problem_ = QStringLiteral("cannot use %1 as a registry: %2").arg(location_.display(), sqlError(q));
            return false;
        }
    }
    if (!ensureSchema())
        return false;
    connected_ = true;
    problem_.clear();
    return true;
}

bool Registry::begin()
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // IMMEDIATE takes the write lock at once, so the busy timeout covers the whole
    // transaction instead of failing when a reader turns writer.
    return q.exec(postgres_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

bool Registry::commit()
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return q.exec(QStringLiteral("COMMIT"));
}

void Registry::rollback()
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

// Runs in one transaction. A missing version row counts as version 0, each migration step from
// there up to kSchemaVersion runs in turn, and the row is then updated or inserted depending on
// whether it existed. Example: a new database has no row, so version is 0, step 0 creates the four
// tables and the index, and an INSERT writes 1; an existing version-1 database only commits.
bool Registry::ensureSchema()
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    auto fail = [&](const QString& what) {
        problem_ = what + QStringLiteral(": ") + sqlError(q);
        rollback();
        return false;
    };
    if (!begin())
        return fail(QStringLiteral("cannot begin a transaction"));
    // Two stations opening a new database at once create it once.
    if (postgres_ && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(470470)")))
        return fail(QStringLiteral("cannot lock the schema"));
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")))
        return fail(QStringLiteral("cannot create the schema"));
    int version = 0;
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version")))
        return fail(QStringLiteral("cannot read the schema version"));
    const bool haveRow = q.next();
    if (haveRow)
        version = q.value(0).toInt();
    // Releases the SELECT's result before q is reused for the migration statements.
    q.finish();
    // A database newer than this program is left untouched rather than written with rows it may
    // not understand.
    if (version > kSchemaVersion) {
        rollback();
        problem_ = QStringLiteral("the registry has schema version %1, newer than this program's %2")
                       .arg(version)
                       .arg(kSchemaVersion);
        return false;
    }
    for (int v = version; v < kSchemaVersion; ++v)
        for (const QString& sql : migration(v))
            if (!q.exec(dialect(sql, postgres_)))
                return fail(QStringLiteral("cannot upgrade the schema"));
    if (version != kSchemaVersion) {
        q.prepare(haveRow ? QStringLiteral("UPDATE schema_version SET version = ?")
                          : QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        q.addBindValue(kSchemaVersion);
        if (!q.exec())
            return fail(QStringLiteral("cannot write the schema version"));
    }
    if (!commit())
        return fail(QStringLiteral("cannot commit the schema"));
    return true;
}

// One transaction per event; any failed step rolls back, and *error gets the step and the SQL
// reason. The event insert is keyed on uuid, so storing the same event twice changes nothing the
// second time.
bool Registry::store(const Event& e, QString* error)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    auto fail = [&](const QString& what) {
        *error = what + QStringLiteral(": ") + sqlError(q);
        rollback();
        return false;
    };
    if (!begin())
        return fail(QStringLiteral("cannot begin a transaction"));

    // A typed null, so an event without an area binds SQL NULL into config_id.
    QVariant configId(QMetaType::fromType<qint64>());
    if (e.area) {
        // The hash is taken of the uncompressed area, which is what configurationById checks after
        // expanding the stored data. ON CONFLICT keeps the first row and its first_ms, and the
        // SELECT that follows gets the id whether that row is new or old.
        const QByteArray sha = QCryptographicHash::hash(*e.area, QCryptographicHash::Sha256);
        q.prepare(QStringLiteral("INSERT INTO configurations (sha256, data, first_ms) VALUES (?, ?, ?) "
                                 "ON CONFLICT (sha256) DO NOTHING"));
        q.addBindValue(sha);
        q.addBindValue(qCompress(*e.area, 9));
        q.addBindValue(e.timeMs);
        if (!q.exec())
            return fail(QStringLiteral("cannot store the configuration"));
        q.prepare(QStringLiteral("SELECT id FROM configurations WHERE sha256 = ?"));
        q.addBindValue(sha);
        if (!q.exec() || !q.next())
            return fail(QStringLiteral("cannot find the configuration"));
        configId = q.value(0).toLongLong();
        q.finish();
    }

    q.prepare(QStringLiteral("INSERT INTO events (uuid, time_ms, operator, host, port, imei, model, hardware, firmware, "
                             "operation, ok, failure, exit_class, config_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (uuid) DO NOTHING"));
    for (const QVariant& v : {QVariant(e.uuid), QVariant(e.timeMs), text(e.operatorName), text(e.host),
                              text(e.port), text(e.imei), text(e.model), text(e.hardware),
                              text(e.firmware), QVariant(OperationName(e.operation)), QVariant(e.ok ? 1 : 0),
                              text(e.failure), QVariant(e.exitClass), configId})
        q.addBindValue(v);
    if (!q.exec())
        return fail(QStringLiteral("cannot store the event"));
    if (q.numRowsAffected() == 0) {
        // Delivered before (a retry, or another station's delivery of the same spool).
        if (!commit())
            return fail(QStringLiteral("cannot commit"));
        return true;
    }

    // A unit first seen through an event gets a row whose search text holds only the IMEI, since
    // site and comment are still empty.
    q.prepare(QStringLiteral("INSERT INTO units (imei, search) VALUES (?, ?) ON CONFLICT (imei) DO NOTHING"));
    q.addBindValue(e.imei);
    q.addBindValue(searchText(e.imei, {}, {}));
    if (!q.exec())
        return fail(QStringLiteral("cannot store the unit"));
    // An event delivered late from a spool never hides a newer one.
    q.prepare(QStringLiteral("UPDATE units SET model = ?, version = ?, last_operation = ?, last_ms = ?, last_result = ? "
                             "WHERE imei = ? AND last_ms <= ?"));
    // The version column takes the firmware text. Example: a row with last_ms 2000 ignores a
    // spooled event from time 1000, while an event with an equal time does update it, so the later
    // stored of two events from the same millisecond wins.
    for (const QVariant& v : {text(e.model), text(e.firmware), QVariant(OperationName(e.operation)),
                              QVariant(e.timeMs), text(e.ok ? QStringLiteral("ok") : e.failure), text(e.imei),
                              QVariant(e.timeMs)})
        q.addBindValue(v);
    if (!q.exec())
        return fail(QStringLiteral("cannot update the unit"));
    // Only an area or an interrupted write changes the state. An area sets "known" with its
    // config_id and clears interrupted_ms; an interrupted write sets "interrupted" with its time
    // and clears config_id. When both are present the area wins. state_ms guards the update the
    // same way last_ms does above.
    if (e.area || e.interrupted) {
        q.prepare(QStringLiteral("UPDATE units SET state = ?, config_id = ?, interrupted_ms = ?, state_ms = ? "
                                 "WHERE imei = ? AND state_ms <= ?"));
        q.addBindValue(e.area ? QStringLiteral("known") : QStringLiteral("interrupted"));
        q.addBindValue(e.area ? configId : QVariant(QMetaType::fromType<qint64>()));
        q.addBindValue(e.area ? QVariant(QMetaType::fromType<qint64>()) : QVariant(e.timeMs));
        q.addBindValue(e.timeMs);
        q.addBindValue(e.imei);
        q.addBindValue(e.timeMs);
        if (!q.exec())
            return fail(QStringLiteral("cannot update the unit's state"));
    }
    if (e.area) {
        q.prepare(QStringLiteral("INSERT INTO unit_configs (imei, config_id) VALUES (?, ?) ON CONFLICT DO NOTHING"));
        q.addBindValue(e.imei);
        q.addBindValue(configId);
        if (!q.exec())
            return fail(QStringLiteral("cannot link the configuration"));
        // The count rises only when the link is new, so it counts distinct configurations.
        // Example: the same area written twice affects one row the first time (count 1) and none
        // the second time (still 1).
        if (q.numRowsAffected() > 0) {
            q.prepare(QStringLiteral("UPDATE units SET configurations = configurations + 1 WHERE imei = ?"));
            q.addBindValue(e.imei);
            if (!q.exec())
                return fail(QStringLiteral("cannot count the configuration"));
        }
    }
    if (!commit())
        return fail(QStringLiteral("cannot commit"));
    return true;
}

// ---- spool -------------------------------------------------------------------------

namespace {
// Reuses an open connection. Otherwise it picks a name once and keeps it in *connection, so later
// calls find the same connection, then creates the folder, the file and the table. The location
// column lets one spool file hold events for several registry locations.
bool openSpool(const QString& path, QString* connection, QString* error)
{
    if (!connection->isEmpty() && QSqlDatabase::database(*connection, false).isOpen())
        return true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        *error = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return false;
    }
    if (connection->isEmpty())
        *connection = uniqueConnectionName("spool");
    QSqlDatabase db = QSqlDatabase::contains(*connection) ? QSqlDatabase::database(*connection, false)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), *connection);
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) {
        *error = QStringLiteral("cannot create the folder ") + file.absolutePath();
        return false;
    }
    db.setDatabaseName(file.absoluteFilePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // AUTOINCREMENT: numbers never come back after a delivery, so order holds.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
        || !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS spool (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "location TEXT NOT NULL, payload BLOB NOT NULL)"))) {
        *error = sqlError(q);
        db.close();
        return false;
    }
    return true;
}
} // namespace

// Appends the serialized event, tagged with this registry's location key so that only this
// location's deliverSpool picks it up.
bool Registry::spool(const Event& e, QString* error)
{
    if (!openSpool(spoolPath_, &spoolConnection_, error))
        return false;
    QSqlQuery q(QSqlDatabase::database(spoolConnection_, false));
    q.prepare(QStringLiteral("INSERT INTO spool (location, payload) VALUES (?, ?)"));
    q.addBindValue(location_.key());
    q.addBindValue(serialize(e));
    if (!q.exec()) {
        *error = sqlError(q);
        return false;
    }
    return true;
}

// Gives 0 when disabled, or when the spool was never opened and its file does not exist, so asking
// does not create the file; a failure to open or count also gives 0.
int Registry::pending()
{
    if (!enabled() || (spoolConnection_.isEmpty() && !QFileInfo::exists(spoolPath_)))
        return 0;
    QString error;
    if (!openSpool(spoolPath_, &spoolConnection_, &error))
        return 0;
    QSqlQuery q(QSqlDatabase::database(spoolConnection_, false));
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM spool WHERE location = ?"));
    q.addBindValue(location_.key());
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

// Delivers this location's entries in seq order, in batches of 100, and returns how many went
// through. It stops at the first entry it cannot read or store, so no later event overtakes an
// earlier one; a store failure also clears connected_, so the next call reconnects.
int Registry::deliverSpool()
{
    if (!enabled() || (spoolConnection_.isEmpty() && !QFileInfo::exists(spoolPath_)))
        return 0;
    if (!connected_ && !connect())
        return 0;
    QString error;
    if (!openSpool(spoolPath_, &spoolConnection_, &error))
        return 0;
    QSqlDatabase spoolDb = QSqlDatabase::database(spoolConnection_, false);
    int delivered = 0;
    for (;;) {
        QSqlQuery q(spoolDb);
        q.prepare(QStringLiteral("SELECT seq, payload FROM spool WHERE location = ? ORDER BY seq LIMIT 100"));
        q.addBindValue(location_.key());
        if (!q.exec())
            return delivered;
        // The whole batch is read and the query finished before any row of the same spool is
        // deleted.
        QList<std::pair<qint64, QByteArray>> batch;
        while (q.next())
            batch.append({q.value(0).toLongLong(), q.value(1).toByteArray()});
        q.finish();
        if (batch.isEmpty())
            return delivered;
        for (const auto& [seq, payload] : batch) {
            const std::optional<Event> e = deserialize(payload);
            // An entry this program cannot read stays where it is for a newer one.
            if (!e)
                return delivered;
            if (!store(*e, &error)) {
                problem_ = error;
                connected_ = false;
                return delivered;
            }
            // Stored first, removed after: a crash in between delivers it again, and
            // the event's own id makes the second delivery a no-op.
            QSqlQuery del(spoolDb);
            del.prepare(QStringLiteral("DELETE FROM spool WHERE seq = ?"));
            del.addBindValue(seq);
            if (!del.exec())
                return delivered;
            ++delivered;
        }
    }
}

// Fills in what the caller left empty: a random 16-byte uuid, the current time, the OS user and
// the host name. An area of the wrong size is dropped, and a correct one has its password blanked.
// Returns Stored, Spooled, or Dropped when even the spool cannot be written.
RecordResult Registry::record(Event e, bool tryDatabase)
{
    if (!enabled())
        return RecordResult::Disabled;
    if (e.uuid.isEmpty())
        e.uuid = QUuid::createUuid().toRfc4122();
    if (e.timeMs == 0)
        e.timeMs = QDateTime::currentMSecsSinceEpoch();
    if (e.operatorName.isEmpty())
        e.operatorName = osUser();
    if (e.host.isEmpty())
        e.host = QSysInfo::machineHostName();
    if (e.area) {
        if (e.area->size() != kConfigurationSize)
            e.area.reset();
        else
            *e.area = BlankPassword(*e.area);
    }
    QString error;
    // Earlier events go first: only an empty spool lets this one straight through.
    if (tryDatabase && (connected_ || connect()) && (deliverSpool(), connected_) && pending() == 0) {
        if (store(e, &error))
            return RecordResult::Stored;
        problem_ = error;
        connected_ = false;
    }
    if (spool(e, &error))
        return RecordResult::Spooled;
    problem_ += QStringLiteral("; the spool cannot be written: ") + error;
    return RecordResult::Dropped;
}

// ---- queries -----------------------------------------------------------------------

namespace {
// The value indices follow the column order of kUnitColumns; a NULL interrupted_ms reads as 0.
UnitRow unitFrom(const QSqlQuery& q)
{
    UnitRow u;
    u.imei = q.value(0).toString();
    u.site = q.value(1).toString();
    u.comment = q.value(2).toString();
    u.model = q.value(3).toString();
    u.version = q.value(4).toString();
    u.state = stateFromName(q.value(5).toString());
    u.interruptedMs = q.value(6).toLongLong();
    u.lastOperation = q.value(7).toString();
    u.lastTimeMs = q.value(8).toLongLong();
    u.lastResult = q.value(9).toString();
    u.configurations = q.value(10).toInt();
    return u;
}
// Ends with a space so that the WHERE and ORDER BY clauses can be appended directly.
const char* const kUnitColumns = "SELECT imei, site, comment, model, version, state, interrupted_ms, last_operation, "
                                 "last_ms, last_result, configurations FROM units ";
} // namespace

// An empty filter lists every unit; any other filter is a case-insensitive substring match against
// the search text. '!' is escaped first so that the escapes added for '%' and '_' are not doubled;
// example: the filter "50%" becomes the pattern "%50!%%". Rows come in IMEI order.
std::optional<QList<UnitRow>> Registry::units(const QString& filter, QString* error)
{
    if (!connected_ && !connect()) {
        *error = problem_;
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    if (filter.isEmpty()) {
        q.prepare(QLatin1String(kUnitColumns) + QStringLiteral("ORDER BY imei"));
    } else {
        QString pattern = filter.toLower();
        pattern.replace(QLatin1Char('!'), QLatin1String("!!"));
        pattern.replace(QLatin1Char('%'), QLatin1String("!%"));
        pattern.replace(QLatin1Char('_'), QLatin1String("!_"));
        q.prepare(QLatin1String(kUnitColumns) + QStringLiteral("WHERE search LIKE ? ESCAPE '!' ORDER BY imei"));
        q.addBindValue(QLatin1Char('%') + pattern + QLatin1Char('%'));
    }
    if (!q.exec()) {
        *error = sqlError(q);
        return std::nullopt;
    }
    QList<UnitRow> rows;
    while (q.next())
        rows.append(unitFrom(q));
    return rows;
}

// Also serves configuration() as its check that the unit exists, with its own error text when
// there is no row.
std::optional<UnitRow> Registry::unit(const QString& imei, QString* error)
{
    if (!connected_ && !connect()) {
        *error = problem_;
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QLatin1String(kUnitColumns) + QStringLiteral("WHERE imei = ?"));
    q.addBindValue(imei);
    if (!q.exec()) {
        *error = sqlError(q);
        return std::nullopt;
    }
    if (!q.next()) {
        *error = QStringLiteral("the registry knows no unit ") + imei;
        return std::nullopt;
    }
    return unitFrom(q);
}

// Newest first, with the row id breaking ties between equal times. A NULL config_id leaves config
// unset, and the LEFT JOIN then gives an empty sha256 text.
std::optional<QList<HistoryRow>> Registry::history(const QString& imei, QString* error)
{
    if (!connected_ && !connect()) {
        *error = problem_;
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT e.id, e.time_ms, e.operator, e.host, e.port, e.imei, e.model, e.hardware, e.firmware, "
                             "e.operation, e.ok, e.failure, e.exit_class, e.config_id, c.sha256 FROM events e "
                             "LEFT JOIN configurations c ON c.id = e.config_id WHERE e.imei = ? "
                             "ORDER BY e.time_ms DESC, e.id DESC"));
    q.addBindValue(imei);
    if (!q.exec()) {
        *error = sqlError(q);
        return std::nullopt;
    }
    QList<HistoryRow> rows;
    while (q.next()) {
        HistoryRow h;
        h.id = q.value(0).toLongLong();
        h.timeMs = q.value(1).toLongLong();
        h.operatorName = q.value(2).toString();
        h.host = q.value(3).toString();
        h.port = q.value(4).toString();
        h.imei = q.value(5).toString();
        h.model = q.value(6).toString();
        h.hardware = q.value(7).toString();
        h.firmware = q.value(8).toString();
        h.operation = q.value(9).toString();
        h.result = q.value(10).toInt() ? QStringLiteral("ok") : q.value(11).toString();
        h.exitClass = q.value(12).toInt();
        if (!q.value(13).isNull())
            h.config = q.value(13).toLongLong();
        h.sha256 = QString::fromLatin1(q.value(14).toByteArray().toHex());
        rows.append(h);
    }
    return rows;
}

// Expands the stored data and accepts it only when it has kConfigurationSize bytes and hashes to
// the stored digest; otherwise it is reported as damaged.
std::optional<QByteArray> Registry::configurationById(qint64 configId, QString* error)
{
    if (!connected_ && !connect()) {
        *error = problem_;
        return std::nullopt;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT data, sha256 FROM configurations WHERE id = ?"));
    q.addBindValue(configId);
    if (!q.exec()) {
        *error = sqlError(q);
        return std::nullopt;
    }
    if (!q.next()) {
        *error = QStringLiteral("no configuration %1 in the registry").arg(configId);
        return std::nullopt;
    }
    const QByteArray area = qUncompress(q.value(0).toByteArray());
    if (area.size() != kConfigurationSize
        || QCryptographicHash::hash(area, QCryptographicHash::Sha256) != q.value(1).toByteArray()) {
        *error = QStringLiteral("configuration %1 in the registry is damaged").arg(configId);
        return std::nullopt;
    }
    return area;
}

// With a configId, the area is given only if unit_configs links this unit to it. Without one, an
// interrupted unit is refused with the time of its interruption, and otherwise the unit's current
// config_id is used. unit() runs first, so a missing unit or connection is reported before
// anything else.
std::optional<QByteArray> Registry::configuration(const QString& imei, std::optional<qint64> configId, QString* error)
{
    const std::optional<UnitRow> u = unit(imei, error);
    if (!u)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (configId) {
        q.prepare(QStringLiteral("SELECT config_id FROM unit_configs WHERE imei = ? AND config_id = ?"));
        q.addBindValue(imei);
        q.addBindValue(*configId);
        if (!q.exec() || !q.next()) {
            *error = QStringLiteral("unit %1 never held configuration %2").arg(imei).arg(*configId);
            return std::nullopt;
        }
        return configurationById(*configId, error);
    }
    if (u->state == UnitState::Interrupted) {
        *error = QStringLiteral("the configuration of %1 is unknown: its last write was interrupted at %2")
                     .arg(imei, QDateTime::fromMSecsSinceEpoch(u->interruptedMs, Qt::UTC).toString(Qt::ISODateWithMs));
        return std::nullopt;
    }
    q.prepare(QStringLiteral("SELECT config_id FROM units WHERE imei = ?"));
    q.addBindValue(imei);
    if (!q.exec() || !q.next() || q.value(0).isNull()) {
        *error = QStringLiteral("the configuration of %1 is unknown: no read or write of it was recorded").arg(imei);
        return std::nullopt;
    }
    return configurationById(q.value(0).toLongLong(), error);
}

// Creates the unit's row when missing, keeps the stored comment when comment is nullopt, and
// rebuilds the search text from the IMEI, site and comment, all in one transaction.
bool Registry::setSite(const QString& imei, const QString& site, const std::optional<QString>& comment, QString* error)
{
    if (!connected_ && !connect()) {
        *error = problem_;
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    auto fail = [&](const QString& what) {
        *error = what + QStringLiteral(": ") + sqlError(q);
        rollback();
        return false;
    };
    if (!begin())
        return fail(QStringLiteral("cannot begin a transaction"));
    q.prepare(QStringLiteral("INSERT INTO units (imei) VALUES (?) ON CONFLICT (imei) DO NOTHING"));
    q.addBindValue(imei);
    if (!q.exec())
        return fail(QStringLiteral("cannot store the unit"));
    q.prepare(QStringLiteral("SELECT comment FROM units WHERE imei = ?"));
    q.addBindValue(imei);
    if (!q.exec() || !q.next())
        return fail(QStringLiteral("cannot read the unit"));
    const QString newComment = comment ? *comment : q.value(0).toString();
    q.finish();
    q.prepare(QStringLiteral("UPDATE units SET site = ?, comment = ?, search = ? WHERE imei = ?"));
    q.addBindValue(text(site));
    q.addBindValue(text(newComment));
    q.addBindValue(searchText(imei, site, newComment));
    q.addBindValue(imei);
    if (!q.exec())
        return fail(QStringLiteral("cannot update the unit"));
    if (!commit())
        return fail(QStringLiteral("cannot commit"));
    return true;
}

} // namespace zel::registry
