// The registry of units at size: 100,000 units and 1,000,000 events in an SQLite file.
//   - storage per event without a new configuration (file growth over the events),
//   - `zelctl units FILTER` and `zelctl history IMEI` as whole processes,
//   - what recording one event costs beside a program (write + verify) of the
//     configuration area against the simulated controller paced at the line rate.
//
// Usage: zel_registry_bench [FOLDER]   (the database is kept there when given)
#include "image/configuration.h"
#include "image/device_image.h"
#include "link/sequences.h"
#include "link/serial_port.h"
#include "registry/registry.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zel;
using namespace zel::registry;

namespace {

// Gives 100,000 units and, with kEventsPerUnit, 1,000,000 events.
constexpr int kUnits = 100000;
constexpr int kEventsPerUnit = 10;

// 15 characters: "35" plus the unit padded to 13 digits, e.g. unit 4242 gives "350000000004242".
QString imeiOf(int unit)
{
    return QStringLiteral("35%1").arg(unit, 13, 10, QLatin1Char('0'));
}

qint64 fileBytes(const QString& path)
{
    // In WAL mode committed rows can still sit in the -wal file until a checkpoint, so both files
    // are counted.
    return QFileInfo(path).size() + QFileInfo(path + "-wal").size();
}

bool exec(QSqlQuery& q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", q.lastError().text().toUtf8().constData());
        return false;
    }
    return true;
}

// Fills the schema the registry made with the same rows store() writes, in big transactions.
bool populate(const QString& path, qint64* eventBytes)
{
    // A named connection of its own, so main can remove it by that name once populate has closed
    // it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // WAL with synchronous off trades durability for insert speed; this data is only for
    // measuring.
    q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    DeviceImage image;
    BuildDefaultImage(image);
    // All 100,000 units go in one transaction, committed once after the loop.
    db.transaction();
    // One configuration per unit: every unit's phone number differs.
    QSqlQuery config(db), unit(db), link(db);
    config.prepare(QStringLiteral("INSERT INTO configurations (id, sha256, data, first_ms) VALUES (?, ?, ?, ?)"));
    unit.prepare(QStringLiteral("INSERT INTO units (imei, site, comment, search, model, version, state, config_id, state_ms, "
                                "last_operation, last_ms, last_result, configurations) "
                                "VALUES (?, ?, '', ?, 'KV-20M', '01.04', 'known', ?, ?, 'write', ?, 'ok', 1)"));
    link.prepare(QStringLiteral("INSERT INTO unit_configs (imei, config_id) VALUES (?, ?)"));
    const qint64 t0 = 1767225600000; // 2026-01-01
    for (int u = 0; u < kUnits; ++u) {
        // Writing each unit's own phone number makes every configuration, and so its hash,
        // distinct; u = 7 gives "+70000000007".
        image.setText(100, 16, QStringLiteral("+7%1").arg(u, 10, 10, QLatin1Char('0')));
        const QByteArray area = image.slice(kConfigurationOffset, kConfigurationSize);
        // Configuration ids start at 1, so unit u always points at configuration u + 1.
        config.addBindValue(u + 1);
        config.addBindValue(QCryptographicHash::hash(area, QCryptographicHash::Sha256));
        config.addBindValue(qCompress(area, 9));
        config.addBindValue(t0);
        const QString site = QStringLiteral("Объект %1, ул. Садовая %2").arg(u).arg(u % 97);
        unit.addBindValue(imeiOf(u));
        unit.addBindValue(site);
        unit.addBindValue((imeiOf(u) + "\n" + site + "\n").toLower());
        unit.addBindValue(u + 1);
        unit.addBindValue(t0 + u);
        unit.addBindValue(t0 + u);
        link.addBindValue(imeiOf(u));
        link.addBindValue(u + 1);
        if (!exec(config) || !exec(unit) || !exec(link))
            return false;
    }
    if (!db.commit()) {
        std::fprintf(stderr, "commit: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    // Truncating the log after the units makes the size taken next cover the units only, so the
    // later difference counts just the events.
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    q.finish();
    const qint64 before = fileBytes(path);

    QSqlQuery event(db);
    event.prepare(QStringLiteral("INSERT INTO events (uuid, time_ms, operator, host, port, imei, model, hardware, firmware, "
                                 "operation, ok, failure, exit_class, config_id) "
                                 "VALUES (?, ?, 'installer', 'station-07', '/dev/ttyUSB0', ?, 'KV-20M', '12.02', '01.04', ?, 1, '', 0, ?)"));
    static const char* const ops[] = {"read", "write", "compare", "provision"};
    db.transaction();
    // Events in time order, spread over the units, as stations would write them.
    for (int i = 0; i < kUnits * kEventsPerUnit; ++i) {
        // 7919 shares no factor with 100,000, so each block of 100,000 events maps onto every unit
        // once and each unit gets exactly 10 events; i = 1 goes to unit 7919, i = 2 to 15838.
        const int u = int((qint64(i) * 7919) % kUnits);
        event.addBindValue(QUuid::createUuid().toRfc4122());
        // Events are one second apart, so they stay in time order.
        event.addBindValue(t0 + qint64(i) * 1000);
        event.addBindValue(imeiOf(u));
        event.addBindValue(QLatin1String(ops[i % 4]));
        event.addBindValue(u + 1);
        if (!exec(event))
            return false;
        // A commit every 100,000 events bounds each transaction; i = 99999 is the 100,000th event.
        if (i % 100000 == 99999) {
            if (!db.commit() || !db.transaction())
                return false;
        }
    }
    if (!db.commit()) {
        std::fprintf(stderr, "commit: %s\n", qPrintable(db.lastError().text()));
        return false;
    }
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    q.finish();
    *eventBytes = fileBytes(path) - before;
    // ANALYZE gathers table statistics that SQLite's query planner uses for the later zelctl
    // queries.
    q.exec(QStringLiteral("ANALYZE"));
    db.close();
    return true;
}

// The vector is taken by value, so sorting leaves the caller's samples untouched; for an even
// count it returns the upper middle, e.g. index 10 of 20.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall time of a whole zelctl process, median of runs.
double processMs(const QStringList& args, int* rows)
{
    std::vector<double> times;
    // Each of the seven runs overwrites rows, so the count reported is the last run's number of
    // output lines; a failing run is printed but its time still counts.
    for (int i = 0; i < 7; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(ZEL_ZELCTL), args);
        p.waitForFinished(60000);
        times.push_back(t.nsecsElapsed() / 1e6);
        *rows = int(p.readAllStandardOutput().count('\n'));
        if (p.exitCode() != 0)
            std::fprintf(stderr, "zelctl %s: %s\n", args.join(' ').toUtf8().constData(), p.readAllStandardError().constData());
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    // With no folder argument the database lives in the temporary directory and is deleted on
    // exit.
    const QString folder = app.arguments().size() > 1 ? app.arguments()[1] : temp.path();
    const QString path = folder + QStringLiteral("/bench-registry.sqlite");
    // The database and its WAL and shared-memory files are removed so the registry starts from an
    // empty file.
    QFile::remove(path);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    Location where;
    QString error;
    ParseLocation(path, &where, &error);
    {
        // Opening the registry here sets up the schema populate fills; the scope releases it
        // before populate opens its own connection.
        auto r = Registry::open(where, folder + QStringLiteral("/spool.sqlite"));
        if (!r->available()) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(r->problem()));
            return 1;
        }
    }
    QElapsedTimer fill;
    fill.start();
    qint64 eventBytes = 0;
    if (!populate(path, &eventBytes))
        return 1;
    // Only possible once populate has closed the connection and its QSqlDatabase handles are gone.
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    std::printf("populated %d units, %d events in %.1f s; file %.1f MB\n", kUnits, kUnits * kEventsPerUnit,
                fill.elapsed() / 1000.0, fileBytes(path) / 1e6);
    // Divided by 1,000,000 events; configurations were all written and checkpointed before the
    // size was taken.
    std::printf("storage per event (no new configuration): %.1f bytes (limit 300)\n",
                double(eventBytes) / (kUnits * kEventsPerUnit));

    int rows = 0;
    // The trailing comma keeps sites of units 42420 to 42429 from containing the filter text.
    const double units = processMs({"units", QStringLiteral("ОБЪЕКТ 4242,"), "--registry", path}, &rows);
    std::printf("zelctl units FILTER (whole process): %.1f ms, %d rows (limit 100 ms)\n", units, rows);
    const double history = processMs({"history", imeiOf(4242), "--registry", path}, &rows);
    std::printf("zelctl history IMEI (whole process): %.1f ms, %d events (limit 20 ms)\n", history, rows);
    // Help touches no database, so its time is the process cost the two figures above include.
    const double empty = processMs({"--help"}, &rows);
    std::printf("   (zelctl --help, the process alone: %.1f ms)\n", empty);

    // Recording beside a program operation on the paced simulated controller.
    sim::SimEngine engine;
    sim::SimHost host(engine);
    host.setPacing(true);
    const QString port = host.start(&error);
    if (port.isEmpty()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(error));
        return 1;
    }
    SerialBytePort serial(port);
    SequenceHooks hooks;
    hooks.port = &serial;
    DeviceImage image;
    BuildDefaultImage(image);
    QElapsedTimer t;
    t.start();
    // The program sequence over the paced line is the reference the recording cost is compared
    // with.
    const SequenceResult programmed = ProgramSequence(hooks, image);
    const double programMs = t.nsecsElapsed() / 1e6;
    // The simulator stops before recording, so the record timings run without it.
    host.stop();
    if (!programmed.ok()) {
        std::fprintf(stderr, "program failed\n");
        return 1;
    }
    std::vector<double> recordMs;
    {
        auto r = Registry::open(where, folder + QStringLiteral("/spool.sqlite"));
        // Even rounds open a fresh registry before recording and odd rounds reuse one, so the
        // median covers both; i * 13 picks existing units.
        for (int i = 0; i < 20; ++i) {
            Event e;
            e.imei = imeiOf(i * 13);
            e.operation = Operation::Write;
            e.port = port;
            e.area = image.slice(kConfigurationOffset, kConfigurationSize);
            QElapsedTimer one;
            one.start();
            // The whole cost as zelctl pays it: open (schema check, spool) and record.
            if (i % 2 == 0) {
                auto fresh = Registry::open(where, folder + QStringLiteral("/spool.sqlite"));
                fresh->record(e);
            } else {
                r->record(e);
            }
            recordMs.push_back(one.nsecsElapsed() / 1e6);
        }
    }
    const double rec = median(recordMs);
    // The ratio is a percentage of the program time, e.g. 0.5 ms against 5000 ms prints 0.010 %.
    std::printf("program (write + verify, paced): %.0f ms; recording its event: %.2f ms = %.3f %% (limit 1 %%)\n",
                programMs, rec, 100.0 * rec / programMs);
    return 0;
}
