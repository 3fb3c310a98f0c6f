/*
 * Supplies two registry test backends. The SQLite one hands out a new file path under one
 * temporary folder on each call. The PostgreSQL one hands out a new database in a private cluster
 * that the whole process shares. The cluster is built lazily through a function-local static, so
 * its setup runs once; any failure is kept as a problem text, which the backend reports as its
 * skip reason. Stopping and starting the server act on that same cluster, and a watchdog process
 * cleans the cluster up if the test process dies.
 */
#include "registry_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace zel::registry_test {

namespace {

class SqliteBackend : public Backend {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString freshLocation() override
    {
        // The counter is raised before formatting, so calls give r1/registry.sqlite, then
        // r2/registry.sqlite, and so on, one subfolder each.
        return dir_.filePath(QStringLiteral("r%1/registry.sqlite").arg(++count_));
    }

private:
    QTemporaryDir dir_;
    int count_ = 0;
};

// A PostgreSQL cluster of its own in a temporary folder, listening only on a Unix
// socket in that folder. The server refuses to run as root, so then it runs as nobody.
class Cluster {
public:
    static Cluster& instance()
    {
        // The cluster is built on first call and destroyed at program exit, which runs ~Cluster.
        static Cluster cluster;
        return cluster;
    }
    QString problem() const { return problem_; }
    QString socketDir() const { return dir_.path(); }
    QString newDatabase()
    {
        // The name is "t" plus the first 12 hex digits of a UUID with no braces or dashes, so it
        // is usable unquoted in CREATE DATABASE.
        const QString name = QStringLiteral("t") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        {
            // The braces end this handle's scope before removeDatabase, because Qt warns when a
            // connection is removed while a handle to it still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cluster-admin"));
            db.setHostName(socketDir());
            db.setUserName(QStringLiteral("zel"));
            db.setDatabaseName(QStringLiteral("postgres"));
            if (db.open()) {
                QSqlQuery q(db);
                // A failure is only recorded in problem_, and the name is returned regardless.
                if (!q.exec(QStringLiteral("CREATE DATABASE ") + name))
                    problem_ = q.lastError().text();
            } else {
                problem_ = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cluster-admin"));
        return name;
    }
    bool stop() { return run(pgCtl_, {"-D", data(), "-m", "fast", "-w", "stop"}); }
    bool start()
    {
        // The -k option puts the socket in the cluster folder, an empty listen_addresses turns TCP
        // off, and -F skips fsync; with -w and -t, pg_ctl waits up to 60 s for startup.
        return run(pgCtl_, {"-D", data(), "-l", dir_.filePath("log"), "-w", "-t", "60", "-o",
                            QStringLiteral("-k %1 -c listen_addresses='' -F").arg(dir_.path()), "start"});
    }

private:
    Cluster()
    {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Versions are sorted by name and the loop keeps overwriting, so the last version that has
        // both tools is the one used.
        for (const QString& v : versions) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(v);
            if (QFileInfo(bin + "initdb").isExecutable() && QFileInfo(bin + "pg_ctl").isExecutable()) {
                initdb_ = bin + "initdb";
                pgCtl_ = bin + "pg_ctl";
            }
        }
        if (initdb_.isEmpty()) {
            problem_ = QStringLiteral("PostgreSQL server binaries not found under /usr/lib/postgresql (Debian package postgresql)");
            return;
        }
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
            problem_ = QStringLiteral("Qt's PostgreSQL driver is missing (Debian package libqt6sql6-psql)");
            return;
        }
#ifdef Q_OS_UNIX
        // As root, the folder is given to nobody and every later tool is started through runuser
        // as that user.
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("nobody");
            if (!pw || ::chown(QFile::encodeName(dir_.path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                problem_ = QStringLiteral("cannot hand the cluster folder to the user nobody");
                return;
            }
            asNobody_ = true;
        }
#endif
        // Trust authentication lets user zel connect over the socket without a password.
        if (!run(initdb_, {"-D", data(), "-U", "zel", "--auth=trust", "-E", "UTF8", "--no-sync", "--locale=C"})) {
            problem_ = QStringLiteral("initdb failed: ") + output_;
            return;
        }
        if (!start()) {
            problem_ = QStringLiteral("pg_ctl start failed: ") + output_;
            return;
        }
        started_ = true;
        startWatchdog();
    }
    ~Cluster()
    {
        if (started_)
            stop();
        // Closing the pipe ends the watchdog's cat, so the watchdog runs its stop command and
        // removes the folder; the wait is bounded at 60 s.
        if (watchdog_.state() != QProcess::NotRunning) {
            watchdog_.closeWriteChannel();
            watchdog_.waitForFinished(60000);
        }
    }
    // The server outlives a test process that is killed (a time-out, a crash, a ^C): a
    // watchdog in a session of its own reads the end of a pipe only this process holds,
    // and when that pipe closes it stops the server and removes the cluster's folder.
    void startWatchdog()
    {
        QStringList stopCommand{pgCtl_, "-D", data(), "-m", "immediate", "-w", "stop"};
        if (asNobody_)
            stopCommand = QStringList{"runuser", "-u", "nobody", "--"} + stopCommand;
        watchdog_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watchdog_.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
        // setsid gives the watchdog its own session, so a signal sent to the test's process group
        // does not reach it.
        watchdog_.setChildProcessModifier([] { ::setsid(); });
#endif
        // The folder path is passed as $0 and the stop command as "$@"; cat blocks until the
        // pipe's write end closes.
        watchdog_.start(QStringLiteral("sh"), QStringList{"-c", R"(cat >/dev/null; "$@" >/dev/null 2>&1; rm -rf -- "$0")", dir_.path()} + stopCommand);
        watchdog_.waitForStarted();
    }
    qint64 watchdogPid() const { return watchdog_.processId(); }
    QString data() const { return dir_.filePath(QStringLiteral("data")); }
    bool run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setWorkingDirectory(dir_.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (asNobody_)
            p.start(QStringLiteral("runuser"), QStringList{"-u", "nobody", "--", program} + args);
        else
            p.start(program, args);
        // After 180 s the tool is killed, which yields a crash exit status, so run returns false.
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
        }
        // output_ keeps the merged output of the last tool only, for the problem text.
        output_ = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QString initdb_, pgCtl_;
    QString problem_;
    QString output_;
    bool asNobody_ = false;
    bool started_ = false;
    QProcess watchdog_;
};

class PostgresBackend : public Backend {
public:
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    QString skipReason() const override { return Cluster::instance().problem(); }
    QString freshLocation() override
    {
        const QString db = Cluster::instance().newDatabase();
        // The URL has no host part; the host query item carries the socket folder instead.
        return QStringLiteral("postgresql://zel@/%1?host=%2").arg(db, Cluster::instance().socketDir());
    }
    bool stopServer() override { return Cluster::instance().stop(); }
    bool startServer() override { return Cluster::instance().start(); }
};

} // namespace

std::unique_ptr<Backend> MakeSqliteBackend()
{
    return std::make_unique<SqliteBackend>();
}

std::unique_ptr<Backend> MakePostgresBackend()
{
    return std::make_unique<PostgresBackend>();
}

} // namespace zel::registry_test
