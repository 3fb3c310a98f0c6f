#pragma once
// Running zelctl and `zelctl simulate` from the tests of this folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace zel::cli_test {

struct CliResult {
    int code = -1;
    QString out;
    QString err;
};

// Runs zelctl to its end. With a limit (POSIX), no file of the run may grow beyond
// that many bytes: writes then fail for real, as on a full disk.
inline CliResult zelctl(const QStringList& args, long fileSizeLimit = -1, int timeoutMs = 60000)
{
    QProcess p;
#ifdef Q_OS_UNIX
    if (fileSizeLimit >= 0)
        p.setChildProcessModifier([fileSizeLimit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
#else
    (void)fileSizeLimit;
#endif
    p.start(QStringLiteral(ZEL_ZELCTL), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A `zelctl simulate` process; ready once it announced its link.
class SimulatorProcess {
public:
    SimulatorProcess(const QString& link, const QStringList& extra)
    {
        process_.setReadChannel(QProcess::StandardError);
        process_.start(QStringLiteral(ZEL_ZELCTL), QStringList{"simulate", "--link", link} + extra);
        while (!ready_ && process_.waitForReadyRead(10000))
            ready_ = process_.readAllStandardError().contains("simulated on");
    }
    ~SimulatorProcess() { stop(); }
    bool ready() const { return ready_; }
    void stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
    bool ready_ = false;
};

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace zel::cli_test
