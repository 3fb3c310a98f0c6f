// zelctl provision: many controllers, one base configuration, per-unit values and a
// journal, one worker per port.
#include "cli/commands.h"

#include "files/config_text.h"
#include "cli/exit_codes.h"
#include "cli/registry_recording.h"

#include "link/serial_port.h"
#include "link/trace.h"
#include "provision/provision_station.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#endif

namespace zel::cli {

namespace {

void errLine(const QString& s)
{
    std::fputs(s.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// Texts of all workers on stderr, one line each with its port; on a terminal, one
// progress line with the percentage of every port being written.
class StationConsole {
public:
    // The terminal check is made once, at construction. Off a terminal, every later progress call
    // returns at once and no escape codes are written.
    StationConsole() : tty_(StderrIsTerminal()) {}

    // Called from any worker thread, and the mutex keeps one port's line from being split by
    // another's. The bar is cleared first and redrawn after, so the text gets a line of its own
    // and the bar stays at the bottom.
    void report(const QString& port, const QString& text, ReportColour colour)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        endBar();
        // Black means plain text. Red becomes ANSI red and any other colour ANSI blue; the reset
        // follows the text, so the port prefix and the message share one colour.
        const bool coloured = tty_ && colour != ReportColour::Black;
        if (coloured)
            std::fputs(colour == ReportColour::Red ? "\033[31m" : "\033[34m", stderr);
        std::fputs((port + QStringLiteral(": ") + text).toUtf8().constData(), stderr);
        if (coloured)
            std::fputs("\033[0m", stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        drawBar();
    }

    // Checked before the lock is taken: off a terminal nothing is stored, and a zero or negative
    // maximum would divide by zero.
    void progress(const QString& port, int position, int maximum)
    {
        if (!tty_ || maximum <= 0)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        // The product is taken in 64 bits, so a large byte position cannot overflow int before the
        // division; position 1536 of maximum 2048 gives 153600 / 2048 = 75.
        percent_[port] = int(qint64(position) * 100 / maximum);
        drawBar();
    }

    // Drops the port from the bar once its controller is finished. With no port left, endBar
    // clears the line and drawBar draws nothing.
    void portDone(const QString& port)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        percent_.erase(port);
        endBar();
        drawBar();
    }

    // A result line on stdout.
    void result(const QString& line)
    {
        // stdout and stderr may share one terminal, so the bar on stderr is erased before the
        // result and redrawn after it.
        std::lock_guard<std::mutex> lock(mutex_);
        endBar();
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
        drawBar();
    }

private:
    // Ports appear in std::map order, sorted by name, for example "COM3 40%  |  COM4 75%". The
    // carriage return and erase-line sequence overwrite the previous bar in place instead of
    // adding a line.
    void drawBar()
    {
        if (!tty_ || percent_.empty())
            return;
        QStringList parts;
        for (const auto& [port, p] : percent_)
            parts << QStringLiteral("%1 %2%").arg(port).arg(p);
        std::fputs(("\r\033[K" + parts.join(QStringLiteral("  |  "))).toUtf8().constData(), stderr);
        std::fflush(stderr);
        barShown_ = true;
    }
    void endBar()
    {
        if (barShown_) {
            std::fputs("\r\033[K", stderr);
            barShown_ = false;
        }
    }

    std::mutex mutex_;
    bool tty_;
    bool barShown_ = false;
    // Latest percentage for each port being written; a port enters at its first progress call and
    // leaves at portDone.
    std::map<QString, int> percent_;
};

struct ProvisionArgs {
    QStringList ports;
    QString base;
    QString units;
    QString journal;
    QString trace;
    // Empty when --password is absent; present but empty when it is given as an empty text.
    std::optional<QByteArray> password;
    bool wait = false;
    bool noRestart = false;
};

// Fills out from the arguments left after --registry was taken out. Returns false after printing
// one message, for the first problem found.
bool parseProvisionArgs(const QStringList& args, ProvisionArgs* out)
{
    // Prints the message with the command prefix and yields false, so each check ends in a single
    // return.
    auto fail = [](const QString& message) {
        errLine(QStringLiteral("zelctl provision: ") + message);
        return false;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--wait") {
            out->wait = true;
            continue;
        }
        if (a == "--no-restart") {
            out->noRestart = true;
            continue;
        }
        // Anything that is neither a flag nor a value option is refused. A value following its
        // option is consumed by the ++i below, so it never reaches this check.
        if (a != "--port" && a != "--base" && a != "--units" && a != "--journal" && a != "--password" && a != "--trace")
            return fail(a.startsWith('-') ? QStringLiteral("unknown option ") + a : QStringLiteral("unexpected argument ") + a);
        if (i + 1 >= args.size())
            return fail(a + QStringLiteral(" needs a value"));
        const QString v = args[++i];
        // A repeated --port value is refused; for the other value options a later one replaces an
        // earlier one.
        if (a == "--port") {
            if (out->ports.contains(v))
                return fail(QStringLiteral("port %1 is given twice").arg(v));
            out->ports << v;
        } else if (a == "--base") {
            out->base = v;
        } else if (a == "--units") {
            out->units = v;
        } else if (a == "--journal") {
            out->journal = v;
        } else if (a == "--trace") {
            out->trace = v;
        } else {
            out->password = toCp1251(v);
        }
    }
    if (out->ports.isEmpty())
        return fail(QStringLiteral("at least one --port is required"));
    if (out->base.isEmpty())
        return fail(QStringLiteral("--base is required"));
    // The limit is on the bytes after conversion, not on the characters typed.
    if (out->password && out->password->size() > 8)
        return fail(QStringLiteral("the password has at most 8 characters"));
    return true;
}

// One record's exit code, with a fixed priority: a journal that could not be written beats a
// missing unit row, which beats the outcome of the link sequence.
int exitOf(const ProvisionRecord& r)
{
    if (!r.journalError.isEmpty())
        return ExitFile;
    if (r.noUnitRow)
        return ExitNoUnitRow;
    return exitFor(r.outcome);
}

// Steps run in this order: arguments, then the base and units plan, then the journal, then the
// trace file. Any failure up to here returns before a port is opened; only then do the workers
// start.
int runProvision(const QStringList& argvIn)
{
    ProvisionArgs a;
    QStringList argv = argvIn;
    QString registryOption;
    // --registry is taken out first, so parseProvisionArgs never sees it. Either failure exits
    // with the usage code.
    if (!TakeRegistryOption("provision", argv, &registryOption) || !parseProvisionArgs(argv, &a))
        return ExitUsage;

    // Everything is checked before the first byte goes to any controller.
    ProvisionPlan plan;
    std::vector<ProvisionSourceError> errors;
    if (!plan.load(a.base, a.units, &errors)) {
        bool unreadable = false;
        int shown = 0;
        // The counter passes kMaxListedErrors only once, so the summary line appears once, at the
        // first unlisted error, counting all the unlisted ones. The loop still visits every error
        // for the unreadable flag.
        for (const ProvisionSourceError& e : errors) {
            // The first errors, then how many more; input's control characters escaped.
            if (shown++ < kMaxListedErrors)
                errLine(PrintableText(e.text()));
            else if (shown == kMaxListedErrors + 1)
                errLine(QCoreApplication::translate("ZelctlMessages", "и ещё %1 ошибок").arg(errors.size() - kMaxListedErrors));
            unreadable = unreadable || e.unreadable;
        }
        // One unreadable file among the errors makes the result the file code; otherwise content
        // errors give the bad-value code.
        return unreadable ? ExitFile : ExitBadValue;
    }
    std::unique_ptr<ProvisionJournal> journal;
    // Without --journal, journal stays null; the station gets a null pointer and the signal thread
    // skips appending.
    if (!a.journal.isEmpty()) {
        journal = std::make_unique<ProvisionJournal>(a.journal);
        const QString problem = journal->prepare();
        if (!problem.isEmpty()) {
            errLine(problem);
            return ExitFile;
        }
    }

    // One trace for all ports: every line starts with its port, padded to the longest
    // name so that the columns after it line up.
    bool traceFailed = false;
    // log may be null; only traceFailed decides that the run stops here.
    const std::shared_ptr<TraceLog> log = OpenTraceLog(a.trace, &traceFailed);
    if (traceFailed)
        return ExitFile;

    StationConsole console;
    ProvisionSettings settings;
    settings.wait = a.wait;
    settings.restart = !a.noRestart;
    settings.password = a.password;
    if (log) {
        // Width of the longest port name. With ports /dev/ttyUSB0 (12 characters) and COM3, COM3
        // is written followed by eight spaces.
        qsizetype width = 0;
        for (const QString& port : a.ports)
            width = std::max(width, port.size());
        log->addLine(QStringLiteral("# ports: %1; each line starts with its port").arg(a.ports.join(QStringLiteral(", "))));
        // Each port the station opens is wrapped, so its frames go to the shared log under the
        // padded name. The lambda holds the shared_ptr, keeping the log alive as long as the
        // factory.
        settings.portFactory = [log, width](const QString& name) {
            return TracedPort(std::make_unique<SerialBytePort>(name), log, name.leftJustified(width));
        };
    }
    ProvisionEvents events;
    // These lambdas capture console, busy and busyMutex by reference and run on worker threads.
    // station.wait returns before runProvision does, so the captured objects outlive the normal
    // run.
    events.report = [&](const QString& port, const QString& text, ReportColour colour) { console.report(port, text, colour); };
    events.progress = [&](const QString& port, int position, int maximum) { console.progress(port, position, maximum); };
    events.portState = [&](const QString& port, ProvisionPortState state) {
        if (state == ProvisionPortState::WaitingForController)
            console.report(port, QCoreApplication::translate("ZelctlMessages", "ожидание контроллера"), ReportColour::Black);
        else if (state == ProvisionPortState::WaitingForRemoval)
            console.report(port, QCoreApplication::translate("ZelctlMessages", "ожидание отключения контроллера"), ReportColour::Black);
    };
    // The controllers being programmed now, for a second signal to journal.
    std::mutex busyMutex;
    // Maps each port to a placeholder record for the controller being written there. Filled at
    // unitStarted, erased at unitFinished, and copied under busyMutex by the signal thread.
    std::map<QString, ProvisionRecord> busy;
    events.unitStarted = [&](const QString& port, const QString& imei, const QString& version) {
        ProvisionRecord r;
        r.port = port;
        r.imei = imei;
        r.version = version;
        // Placeholder outcome, used only if a second signal journals this controller before it
        // finishes.
        r.outcome = SequenceOutcome::LinkFailed;
        std::lock_guard<std::mutex> lock(busyMutex);
        busy[port] = r;
    };
    events.unitFinished = [&](const ProvisionRecord& r) {
        {
            std::lock_guard<std::mutex> lock(busyMutex);
            busy.erase(r.port);
        }
        // On this worker's thread, with a connection of its own; before the result line,
        // so that a line on stdout means the registry (or its spool) has the event.
        CommandRecorder(registryOption).record(ProvisionRegistryEvent(r));
        // Removes the port's percentage from the bar before its result line is written.
        console.portDone(r.port);
        // A journal write failure is shown in red on stderr; the result line is still written to
        // stdout.
        if (!r.journalError.isEmpty())
            console.report(r.port, r.journalError, ReportColour::Red);
        console.result(ProvisionJournalLine(r));
    };

    // SIGINT and SIGTERM end the run: the first lets every worker finish the controller
    // it is writing (a half-written controller helps nobody) and journal it; a second
    // one ends at once, journalling the controllers still being written as interrupted.
    // The mask is set before any worker starts, so only the signal thread takes them.
    // Without POSIX signals Ctrl+C ends the run at once.
#ifdef Q_OS_UNIX
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Set by the main thread after the workers end, so the wake-up signal sent then is not taken
    // as a stop request.
    std::atomic<bool> over{false};
    std::thread signalThread;
#endif
    ProvisionStation station(plan, journal.get(), settings, events);
#ifdef Q_OS_UNIX
    {
        // Blocked before the signal thread and the workers are created: threads inherit the mask,
        // and sigwait needs the signals blocked.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        signalThread = std::thread([&] {
            bool stopping = false;
            for (;;) {
                int signal = 0;
                sigwait(&stopSignals, &signal);
                // After the main thread sets over, the next delivered signal makes the thread
                // return without stopping anything.
                if (over)
                    return;
                // Second signal: the busy map is copied under the lock, so workers can keep
                // changing it while the copy is journalled.
                if (stopping) {
                    std::map<QString, ProvisionRecord> cut;
                    {
                        std::lock_guard<std::mutex> lock(busyMutex);
                        cut = busy;
                    }
                    for (auto& [port, r] : cut) {
                        // Time and failure text are filled only now; the rest comes from
                        // unitStarted.
                        r.time = QDateTime::currentDateTime();
                        r.failure = QCoreApplication::translate("ZelctlMessages", "прервано сигналом %1 во время программирования").arg(signal);
                        if (journal)
                            journal->append(r);
                        console.result(ProvisionJournalLine(r));
                    }
                    // _exit runs no destructors or atexit handlers and does not flush stdio, so
                    // stdout is flushed by hand. The code is 128 plus the signal, for example 130
                    // after SIGINT.
                    std::fflush(stdout);
                    ::_exit(128 + signal);
                }
                // First signal: no record is touched. The station is asked to stop, and the loop
                // keeps waiting so a second signal reaches the branch above.
                stopping = true;
                console.report(QStringLiteral("zelctl"), QCoreApplication::translate("ZelctlMessages", "остановка после текущих контроллеров"),
                               ReportColour::Black);
                station.requestStop();
            }
        });
    }
#endif
    // start runs one worker per port; wait blocks until all of them have ended, by finishing or
    // after requestStop.
    station.start(a.ports);
    station.wait();
#ifdef Q_OS_UNIX
    if (signalThread.joinable()) {
        over = true;
        // over is set first, then SIGTERM goes straight to the signal thread to wake its sigwait,
        // and the thread returns.
        pthread_kill(signalThread.native_handle(), SIGTERM);
        signalThread.join();
    }
#endif

    // The largest code wins; with no records the run exits with ExitOk.
    int worst = ExitOk;
    for (const ProvisionRecord& r : station.records())
        worst = std::max(worst, exitOf(r));
    return worst;
}

} // namespace

std::vector<Command> provisionCommands()
{
    // The help text is one literal, joined with ZEL_REGISTRY_HELP and ZEL_LINK_EXIT_CODE_LINES by
    // adjacent string literal concatenation.
    return {
        {"provision", "program many controllers: one base, per-unit values, a journal",
         "Usage: zelctl provision --port P [--port P2 ...] --base BASE [--units UNITS.csv]\n"
         "                        [--journal JOURNAL.csv] [--wait] [--no-restart] [--password PW]\n"
         "                        [--trace FILE] [--registry WHERE]\n"
         "For each port: identifies the controller (model and version checks), finds its row\n"
         "in UNITS by IMEI, builds its configuration (BASE with the row applied), writes it\n"
         "with read-back, restarts the controller and appends a line to the journal. The\n"
         "ports are served in parallel, one worker each.\n"
         "  --base BASE      a configuration file (.cnt) or the text form of zelctl export,\n"
         "                   applied over the factory configuration\n"
         "  --units FILE     CSV (RFC 4180; semicolons are understood when the header has no\n"
         "                   comma), UTF-8. First column IMEI (15 digits, each once), the other\n"
         "                   headers are field keys as zelctl show prints them. A cell holds a\n"
         "                   value in the text form; a blank cell keeps the BASE value, \"\" (a\n"
         "                   quoted empty text) empties a text. With --units a controller whose\n"
         "                   IMEI has no row is refused: it never gets another unit's values.\n"
         "                   Without --units every controller gets BASE.\n"
         "  --journal FILE   append one CSV line per controller: time (ISO 8601), port, IMEI,\n"
         "                   model.version, result (ok or the failure text), SHA-256 of the\n"
         "                   configuration area written (empty when nothing was written). A\n"
         "                   new journal starts with a header line.\n"
         "  --wait           station mode: per port, wait for a controller to answer (polled\n"
         "                   once a second), provision it, wait until it stops answering\n"
         "                   (unplugged) and wait for the next one, until SIGINT or SIGTERM.\n"
         "                   A controller done in this run is not written again when it\n"
         "                   answers once more.\n"
         "  --no-restart     apply the configuration without a restart\n"
         "  --password PW    the administrative password the controllers hold now (empty when\n"
         "                   not given). The written configuration keeps its own password when\n"
         "                   BASE or the row sets MaskEditSysPassword, else this one.\n"
         "  --trace FILE     write every frame on the lines of all ports, with time stamps and\n"
         "                   meaning, to FILE (one file; each line starts with its port, so\n"
         "                   grep PORT FILE shows one controller's traffic in order)\n"
         ZEL_REGISTRY_HELP
         "SIGINT or SIGTERM (with or without --wait): the first lets the controllers being\n"
         "written finish and journals them; a second one ends at once and journals those\n"
         "still being written as interrupted (exit code 128 + the signal).\n"
         "BASE and UNITS are read and checked completely before anything is sent; errors are\n"
         "reported as FILE:LINE:COLUMN: reason (the first 20, then how many more). Each result goes to standard output as one\n"
         "line in the journal's format; worker texts and progress go to standard error.\n"
         "Exit codes: 0 when every controller was provisioned, otherwise the highest code of\n"
         "the controllers that failed:\n" ZEL_LINK_EXIT_CODE_LINES
         "     (also: the journal cannot be written)\n"
         "  8  BASE or UNITS has an error (nothing is sent)\n"
         "  9  the controller's IMEI has no row in UNITS (nothing is written to it)\n"
         "  64 bad arguments\n",
         runProvision},
    };
}

} // namespace zel::cli
