// zelctl commands that talk to a controller (or to the simulated one) over a port.
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/registry_recording.h"

#include "files/config_file.h"
#include "image/configuration.h"
#include "link/sequences.h"
#include "link/serial_port.h"
#include "link/trace.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#endif

namespace zel::cli {

namespace {

// Spliced into the usage strings below by adjacent string literal concatenation.
#define ZEL_TRACE_HELP "  --trace FILE   write every frame on the line, with time stamps and meaning, to FILE\n"

// Writes UTF-8 and one newline; the trace, password and identity texts all pass through here.
void printLine(FILE* to, const QString& s)
{
    std::fputs(s.toUtf8().constData(), to);
    std::fputc('\n', to);
}

// Worker texts and the progress bar on stderr; colours and the bar only on a terminal.
class Console {
public:
    // Whether stderr is a terminal is decided once, so colour and bar stay consistent for the
    // whole command.
    Console() : tty_(StderrIsTerminal()) {}

    // Any bar on screen is ended first so the text starts on a line of its own. Red uses ANSI code
    // 31 and any other non-black colour code 34, each reset with code 0. Flushing keeps text and
    // bar redraws in order on the terminal.
    void report(const QString& text, ReportColour colour)
    {
        endBar();
        if (tty_ && colour != ReportColour::Black)
            std::fputs(colour == ReportColour::Red ? "\033[31m" : "\033[34m", stderr);
        std::fputs(text.toUtf8().constData(), stderr);
        if (tty_ && colour != ReportColour::Black)
            std::fputs("\033[0m", stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }

    void progress(int position, int maximum)
    {
        // Off a terminal nothing is drawn, and a zero or negative maximum would divide by zero
        // below.
        if (!tty_ || maximum <= 0)
            return;
        constexpr int width = 40;
        // The product is taken in 64 bits so position times the width cannot overflow an int. For
        // example, 300 of 1200 gives 300*40/1200 = 10 '#' and 30 spaces, and the leading \r
        // redraws the same line.
        const int filled = int(qint64(position) * width / maximum);
        std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(width - filled), ' ').c_str(), position, maximum);
        std::fflush(stderr);
        barShown_ = true;
    }

    // One newline after a drawn bar, so the next output does not overwrite it; a second call adds
    // nothing.
    void endBar()
    {
        if (barShown_) {
            std::fputc('\n', stderr);
            barShown_ = false;
        }
    }

private:
    bool tty_;
    bool barShown_ = false;
};

struct Args {
    QString port;
    QString trace;
    QString output;
    QStringList positional;
    // Unset means no --password was given, which is kept apart from an empty password.
    std::optional<QByteArray> password;
    bool noRestart = false;
    bool clearModes = false;
};

// Parses the options a link command accepts; false (with a message) on anything else.
bool parseArgs(const char* command, const QStringList& args, const QStringList& allowed, Args* out, int positional)
{
    // Prints "zelctl COMMAND: message" and returns false, so each check can end with return
    // fail(...).
    auto fail = [&](const QString& message) {
        printLine(stderr, QStringLiteral("zelctl %1: %2").arg(QLatin1String(command), message));
        return false;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The options that take a value are fixed here whatever the command allows. An option
        // missing from allowed is rejected before its value is looked at, and a flag such as
        // --no-restart counts only when allowed lists it.
        const bool takesValue = a == "--port" || a == "-o" || a == "--output" || a == "--password" || a == "--trace";
        if (a.startsWith('-') && !allowed.contains(a))
            return fail(QStringLiteral("unknown option ") + a);
        if (takesValue) {
            if (i + 1 >= args.size())
                return fail(a + QStringLiteral(" needs a value"));
            // The next argument is taken as the value even when it starts with '-', so "--port
            // --trace" sets the port to "--trace".
            const QString v = args[++i];
            if (a == "--port")
                out->port = v;
            else if (a == "--trace")
                out->trace = v;
            else if (a == "--password")
                out->password = toCp1251(v);
            else
                out->output = v;
        } else if (a == "--no-restart") {
            out->noRestart = true;
        } else if (a == "--clear-modes") {
            out->clearModes = true;
        } else {
            out->positional << a;
        }
    }
    // Every link command needs a port; this check runs after the loop, so an unknown option is
    // reported first.
    if (out->port.isEmpty())
        return fail(QStringLiteral("--port is required"));
    // With one FILE expected, a missing FILE and an extra argument give the same message; with
    // none expected, the first stray argument is named.
    if (out->positional.size() != positional)
        return fail(positional ? QStringLiteral("exactly one FILE is required") : QStringLiteral("unexpected argument ") + out->positional.value(0));
    if (out->password && out->password->size() > 8)
        return fail(QStringLiteral("the password has at most 8 characters"));
    return true;
}

struct Session {
    Console console;
    std::unique_ptr<BytePort> port;
    SequenceHooks hooks;

    // A Session opens the trace log, wraps the serial port with it and wires the sequence hooks to
    // the console. The port is built even when the trace failed, so callers check traceFailed
    // before running any sequence.
    explicit Session(const Args& a)
    {
        std::shared_ptr<TraceLog> log = OpenTraceLog(a.trace, &traceFailed);
        port = TracedPort(std::make_unique<SerialBytePort>(a.port), log);
        hooks.port = port.get();
        // Only the first red text is kept as failureText; later red texts are shown but not kept.
        hooks.report = [this](const QString& t, ReportColour c) {
            if (c == ReportColour::Red && failureText.isEmpty())
                failureText = t;
            console.report(t, c);
        };
        hooks.progress = [this](int p, int m) { console.progress(p, m); };
    }
    // --trace named a file that cannot be written: nothing was sent.
    bool traceFailed = false;
    QString failureText; // the first red text: the registry's result of a failure
    SequenceOptions options(const Args& a) const
    {
        // Only the password and --clear-modes reach the sequence; --no-restart instead selects
        // which sequence runWrite runs.
        SequenceOptions o;
        o.password = a.password;
        o.clearModeMemory = a.clearModes;
        return o;
    }
    // One line about the line when it needed more than waiting.
    void lineSummary(const SequenceResult& r) const
    {
        // Prints the LineHealthSummary only when r.health.troubled() is true.
        if (r.health.troubled())
            printLine(stderr, LineHealthSummary(r.health));
    }
};

// When the controller is not identified, the command ends with the link code and prints nothing on
// stdout. Any other outcome prints the ten identity lines and the version, then exits through
// exitFor, so an unsupported model still prints its identity but exits with 3.
int runIdentify(const QStringList& argv)
{
    Args a;
    if (!parseArgs("identify", argv, {"--port", "--trace"}, &a, 0))
        return ExitUsage;
    Session s(a);
    if (s.traceFailed)
        return ExitFile;
    const SequenceResult r = IdentifySequence(s.hooks);
    s.lineSummary(r);
    if (r.outcome == SequenceOutcome::NotIdentified)
        return ExitLink;
    const IdentityTexts& t = r.identity;
    // The unique and binding identifiers may hold CRLF; each pair becomes one space so every field
    // stays on one line.
    auto flat = [](QString v) { return v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")); };
    const std::pair<const char*, QString> lines[] = {
        {"Устройство:", t.deviceName},       {"Модификация:", t.modification},
        {"Аппаратная вер.:", t.hardware},    {"Микропрограмма:", t.firmware},
        {"Версия загрузчика:", t.bootLoader}, {"Дата:", t.date},
        {"Код страны:", t.country},          {"Уникальный идентификатор:", flat(t.uniqueId)},
        {"Привязка к идентификатору:", flat(t.bindingId)}, {"GSM IMEI:", t.imei},
    };
    for (const auto& [caption, text] : lines)
        printLine(stdout, QString::fromUtf8(caption) + QLatin1Char(' ') + text);
    printLine(stdout, t.version);
    return exitFor(r);
}

int runRead(const QStringList& argvIn)
{
    Args a;
    QStringList argv = argvIn;
    QString registryOption;
    // --registry is taken out of the arguments before parseArgs, which would otherwise reject it
    // as unknown.
    if (!TakeRegistryOption("read", argv, &registryOption))
        return ExitUsage;
    if (!parseArgs("read", argv, {"--port", "-o", "--output", "--password", "--trace"}, &a, 0))
        return ExitUsage;
    if (a.output.isEmpty()) {
        printLine(stderr, QStringLiteral("zelctl read: -o FILE is required"));
        return ExitUsage;
    }
    Session s(a);
    if (s.traceFailed)
        return ExitFile;
    DeviceImage image;
    // The image is filled with the factory defaults before ReadSequence reads the controller into
    // it.
    BuildDefaultImage(image);
    const SequenceResult r = ReadSequence(s.hooks, image, s.options(a));
    // The bar is closed before the summary so the summary line is not drawn over the progress
    // line.
    s.console.endBar();
    s.lineSummary(r);
    // Recorded before the file is written: the controller was read whatever becomes of FILE.
    CommandRecorder(registryOption).record(registry::Operation::Read, a.port, r, exitFor(r), s.failureText,
                                     r.ok() ? std::optional(image.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt);
    // On any failure the file is left unwritten and the sequence's outcome gives the exit code,
    // for example 6 for an invalid configuration.
    if (!r.ok())
        return exitFor(r);
    QString reason;
    if (WriteConfigurationFile(image, a.output, &reason) != 0) {
        printLine(stderr, QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(a.output, reason));
        // A write failure of FILE exits with 7 even though the read succeeded and was already
        // recorded.
        return ExitFile;
    }
    return ExitOk;
}

bool loadFile(const QString& path, DeviceImage& image)
{
    // The factory defaults come first, then the file is read over them; any result other than
    // ConfigLoaded is reported with its message and the caller exits with 7.
    BuildDefaultImage(image);
    const int r = ReadConfigurationFile(image, path);
    if (r != ConfigLoaded) {
        printLine(stderr, path + QStringLiteral(": ") + ConfigReadMessage(r));
        return false;
    }
    return true;
}

int runWrite(const QStringList& argvIn)
{
    Args a;
    QStringList argv = argvIn;
    QString registryOption;
    if (!TakeRegistryOption("write", argv, &registryOption))
        return ExitUsage;
    if (!parseArgs("write", argv, {"--port", "--password", "--no-restart", "--clear-modes", "--trace"}, &a, 1))
        return ExitUsage;
    DeviceImage image;
    // The file is loaded before the Session exists, so a bad FILE fails with 7 without the port
    // being opened.
    if (!loadFile(a.positional[0], image))
        return ExitFile;
    Session s(a);
    if (s.traceFailed)
        return ExitFile;
    const SequenceOptions o = s.options(a);
    // --no-restart selects ReconfigureSequence and is recorded as a Reconfigure; otherwise
    // ProgramSequence runs and the step is recorded as a Write.
    const SequenceResult r = a.noRestart ? ReconfigureSequence(s.hooks, image, o) : ProgramSequence(s.hooks, image, o);
    s.console.endBar();
    if (r.outcome == SequenceOutcome::HardwareRefused)
        printLine(stderr, QString::fromUtf8(kHardwareCheckCaption) + QStringLiteral(": ") + r.hardware.message);
    if (r.writeFailed)
        s.console.report(IncompleteWriteText(r.chunksWritten, r.chunksPlanned), ReportColour::Red);
    s.lineSummary(r);
    const QString failure = r.outcome == SequenceOutcome::HardwareRefused ? r.hardware.message : s.failureText;
    CommandRecorder(registryOption).record(a.noRestart ? registry::Operation::Reconfigure : registry::Operation::Write, a.port, r,
                                     exitFor(r), failure,
                                     r.ok() ? std::optional(image.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt);
    return exitFor(r);
}

int runCompare(const QStringList& argvIn)
{
    Args a;
    QStringList argv = argvIn;
    QString registryOption;
    if (!TakeRegistryOption("compare", argv, &registryOption))
        return ExitUsage;
    if (!parseArgs("compare", argv, {"--port", "--password", "--trace"}, &a, 1))
        return ExitUsage;
    DeviceImage image;
    if (!loadFile(a.positional[0], image))
        return ExitFile;
    Session s(a);
    if (s.traceFailed)
        return ExitFile;
    const SequenceResult r = CompareSequence(s.hooks, image, s.options(a));
    s.console.endBar();
    s.lineSummary(r);
    std::optional<QByteArray> held;
    // On a match the file's configuration area equals what the controller holds, so the file's
    // bytes are recorded.
    if (r.ok()) {
        held = image.slice(kConfigurationOffset, kConfigurationSize);
    } else if (r.outcome == SequenceOutcome::Different && recordsSomewhere(registryOption)) {
        // What differs is what the controller holds: read it for the registry. The
        // password was taken by the compare, so the read needs nothing more.
        QByteArray area(kConfigurationSize, '\0');
        // Only the texts are copied into these callbacks, so the extra read shows no reports or
        // progress on the console.
        LinkCallbacks quiet;
        quiet.texts = s.hooks.texts;
        // Only a zero result keeps the bytes read; otherwise held stays empty and the compare is
        // recorded without them.
        if (RunLinkOperation(*s.port, areaRequest(LinkOperation::ReadArea, 1, reinterpret_cast<std::uint8_t*>(area.data()), kConfigurationSize), quiet) == 0)
            held = area;
    }
    CommandRecorder(registryOption).record(registry::Operation::Compare, a.port, r, exitFor(r), s.failureText, held);
    return exitFor(r);
}

// ---- simulate ----------------------------------------------------------------------

bool parseVersion(const QString& text, std::uint16_t* value)
{
    return ParseDeviceVersion(text, value);
}

int runSimulate(const QStringList& args)
{
    // Returns ExitUsage as an int, so every parse error can end with return usage(...).
    auto usage = [](const QString& message) {
        printLine(stderr, QStringLiteral("zelctl simulate: ") + message);
        return int(ExitUsage);
    };
    QString link;
    QString faults;
    QString password;
    bool havePassword = false;
    bool pace = false;
    sim::SimOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // --pace is the only flag; every other argument is taken together with the one after it.
        if (a == "--pace") {
            pace = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage(a.startsWith('-') ? a + QStringLiteral(" needs a value") : QStringLiteral("unexpected argument ") + a);
        const QString v = args[++i];
        std::uint16_t version = 0;
        if (a == "--link")
            link = v;
        else if (a == "--state")
            options.stateFile = v;
        else if (a == "--fault")
            faults = v;
        else if (a == "--modification")
            options.identity.modification = v;
        else if (a == "--name")
            options.identity.name = v;
        else if (a == "--imei")
            options.identity.imei = v;
        else if (a == "--password") {
            password = v;
            havePassword = true;
        } else if (a == "--reset-time") {
            bool ok = false;
            const qint64 seconds = v.toLongLong(&ok);
            if (!ok || seconds < 0)
                return usage(QStringLiteral("--reset-time takes seconds"));
            // Seconds become milliseconds, for example 1800 gives 1 800 000; text that is not a
            // number, or a negative number, is refused.
            options.factoryResetMs = seconds * 1000;
        } else if (a == "--hw" || a == "--fw" || a == "--bl") {
            if (!parseVersion(v, &version))
                return usage(a + QStringLiteral(" takes a version like 12.02"));
            (a == "--hw" ? options.identity.hardware : a == "--fw" ? options.identity.firmware : options.identity.bootLoader) = version;
        } else
            return usage(QStringLiteral("unknown option ") + a);
    }
    if (link.isEmpty())
        return usage(QStringLiteral("--link PATH is required"));
    sim::LineFaults line;
    if (!faults.isEmpty()) {
        QString error;
        // ParseFaults splits the one SPEC into the engine's faults and the line shaping, and its
        // error text becomes the usage message.
        if (!sim::ParseFaults(faults, &options.faults, &line, &error))
            return usage(error);
    }
    // The same 8-byte CP1251 limit as parseArgs applies.
    if (havePassword && toCp1251(password).size() > 8)
        return usage(QStringLiteral("the password has at most 8 characters"));

    const QFileInfo existing(link);
    // A path that exists and is not a symbolic link is never replaced, because the link is
    // unlinked before it is created.
    if (existing.exists() && !existing.isSymLink()) {
        printLine(stderr, QStringLiteral("zelctl simulate: ") + link + QStringLiteral(" exists and is not a symbolic link"));
        return ExitFile;
    }

    sim::SimEngine engine(options);
    // The password is written into a copy of area 1 and put back after the engine is built, so it
    // is applied on top of whatever the engine starts with.
    if (havePassword) {
        DeviceImage image;
        image.setArea(1, engine.area(1));
        image.setText(20, 9, password);
        engine.setArea(1, image.area(1));
    }
#ifdef Q_OS_UNIX
    // SIGINT and SIGTERM are taken by sigwait below; the host thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The signals must be blocked before SimHost starts its thread, so that thread inherits the
    // mask and both signals wait for sigwait instead of ending the process with the link still in
    // place.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::SimHost host(engine);
    host.setPacing(pace);
    host.setLineFaults(line);
    QString error;
    const QString slave = host.start(&error);
    // An empty terminal name means the host did not start, and error says why.
    if (slave.isEmpty()) {
        printLine(stderr, QStringLiteral("zelctl simulate: ") + error);
        return ExitLink;
    }
    const QByteArray linkPath = QFile::encodeName(link);
    ::unlink(linkPath.constData());
    // Any old link is removed first because symlink() fails when the path exists.
    if (::symlink(QFile::encodeName(slave).constData(), linkPath.constData()) != 0) {
        printLine(stderr, QStringLiteral("zelctl simulate: cannot create the link ") + link);
        // The host is stopped before returning, so no thread is left running on the terminal.
        host.stop();
        return ExitFile;
    }
    printLine(stderr, QStringLiteral("ZEL470 simulated on %1 (%2)%3").arg(link, slave, pace ? QStringLiteral(", paced") : QString()));
    int signal = 0;
    // Blocks until SIGINT or SIGTERM; which of the two arrived does not change the exit code.
    sigwait(&stopSignals, &signal);
    host.stop();
    // Remove the link only if it still points at our terminal.
    if (QFileInfo(link).symLinkTarget() == slave)
        ::unlink(linkPath.constData());
    return ExitOk;
#else
    // Pseudo-terminals, symbolic links to them and sigwait are POSIX only.
    Q_UNUSED(pace);
    printLine(stderr, QStringLiteral("zelctl simulate: ") + sim::SimHost::unavailableReason());
    return ExitLink;
#endif
}

} // namespace

bool StderrIsTerminal()
{
#ifdef Q_OS_UNIX
    // File descriptor 2 is stderr.
    return ::isatty(2) != 0;
#else
    return false; // a console there may show colour codes and bar redraws as text
#endif
}

// An empty path returns no log and leaves *failed false. A file that cannot be opened is reported,
// sets *failed and also returns no log, so callers must tell the two apart by *failed.
std::shared_ptr<TraceLog> OpenTraceLog(const QString& path, bool* failed)
{
    *failed = false;
    if (path.isEmpty())
        return {};
    auto log = std::make_shared<TraceLog>();
    QString error;
    if (!log->openFile(path, &error)) {
        printLine(stderr, QStringLiteral("zelctl: cannot write the trace %1: %2").arg(path, error));
        *failed = true;
        return {};
    }
    // A trace that cannot be written any more never stops the operation under way.
    log->setFileErrorHandler([path](const QString& reason) {
        printLine(stderr, QStringLiteral("zelctl: warning: the trace %1 stopped: %2; the operation goes on").arg(path, reason));
    });
    return log;
}

// Builds "--port PORT" plus passwordArg and reuses parseArgs under the name "diff", so passwordArg
// may also carry --trace and errors read "zelctl diff: ...". The read is recorded as a Read
// whatever its outcome. identity is filled even on failure, with whatever the sequence got.
int readControllerConfiguration(const QString& port, const QStringList& passwordArg, DeviceImage& image,
                                const QString& registryOption, IdentityTexts* identity)
{
    Args a;
    QStringList argv{QStringLiteral("--port"), port};
    argv += passwordArg;
    if (!parseArgs("diff", argv, {"--port", "--password", "--trace"}, &a, 0))
        return ExitUsage;
    Session s(a);
    if (s.traceFailed)
        return ExitFile;
    BuildDefaultImage(image);
    const SequenceResult r = ReadSequence(s.hooks, image, s.options(a));
    s.console.endBar();
    s.lineSummary(r);
    if (identity)
        *identity = r.identity;
    CommandRecorder(registryOption).record(registry::Operation::Read, port, r, exitFor(r), s.failureText,
                                     r.ok() ? std::optional(image.slice(kConfigurationOffset, kConfigurationSize)) : std::nullopt);
    // exitFor already maps a completed outcome to 0, so both branches give the same code for a
    // read that succeeded.
    return r.ok() ? int(ExitOk) : exitFor(r);
}

// The order of this list is the order in which the link commands are listed.
std::vector<Command> linkCommands()
{
    return {
        {"simulate", "serve a simulated ZEL470 on a pseudo-terminal",
         "Usage: zelctl simulate --link PATH [--state FILE] [--pace] [--fault SPEC]\n"
         "                       [--hw 12.02] [--fw 01.04] [--bl 01.01] [--modification KV-20M]\n"
         "                       [--name ZEL470] [--imei DIGITS] [--password PW] [--reset-time SECONDS]\n"
         "Opens a pseudo-terminal, makes PATH a symbolic link to it and answers as a ZEL470\n"
         "until SIGINT or SIGTERM; then removes PATH.\n"
         "  --state FILE     keep the controller memory in FILE between runs\n"
         "  --pace           release every byte at the line rate (19200 baud)\n"
         "  --fault SPEC     inject faults: KIND[@CODE][:N][#TIMES][,...]; KIND is silence,\n"
         "                   drop-byte, bad-checksum, wrong-echo, status1, status2,\n"
         "                   stall (after N area chunks), hangup (after N replies), flip-stored\n"
         "                   SPEC may also shape the line (NAME=VALUE items, same list):\n"
         "                   delay=A-B      every reply starts A to B ms late\n"
         "                   hold=N/T       every Nth reply held back T ms (T or A-B)\n"
         "                   corrupt=R      each reply byte altered with probability R\n"
         "                   lose=R         each reply byte lost with probability R\n"
         "                                  (R as 0.0001 or 1/10000)\n"
         "                   bursts=MS      bytes arrive only every MS ms, like a USB adapter\n"
         "                   seed=S         seed of the random choices (default 1)\n"
         "                   e.g. --fault delay=80-200,corrupt=1/10000,seed=7\n"
         "                   The built-in simulator of the window takes the same SPEC from\n"
         "                   the environment variable ZEL_SIM_FAULTS.\n"
         "  --password PW    administrative password stored in the configuration\n"
         "  --reset-time S   polling time after a refused empty password before the factory\n"
         "                   configuration may be written without it (default 1800)\n"
         "Exit codes: 0 stopped by a signal, 2 no pseudo-terminal, 7 PATH cannot be made,\n"
         "64 bad arguments.\n",
         runSimulate},
        {"identify", "identify the controller on a port",
         "Usage: zelctl identify --port PORT [--trace FILE]\n"
         "Identifies the controller and prints the identity texts, one per line, then the\n"
         "device version (modification.firmware). Worker texts go to stderr.\n" ZEL_TRACE_HELP ZEL_EXIT_CODES,
         runIdentify},
        {"read", "read the controller's configuration into a file",
         "Usage: zelctl read --port PORT -o FILE [--password PW] [--trace FILE] [--registry WHERE]\n"
         "Identifies the controller, checks model and version, presents the password (empty\n"
         "unless given), reads the configuration area, checks it and writes FILE.\n" ZEL_TRACE_HELP ZEL_REGISTRY_HELP ZEL_EXIT_CODES,
         runRead},
        {"write", "program a configuration file into the controller",
         "Usage: zelctl write --port PORT FILE [--password PW] [--no-restart] [--clear-modes]\n"
         "                    [--trace FILE] [--registry WHERE]\n"
         "Identifies the controller, checks model, version and hardware, presents the\n"
         "password, writes FILE with read-back and restarts the controller.\n"
         "  --password PW  the controller's administrative password; it is also kept in the\n"
         "                 written configuration (files never carry it)\n"
         "  --no-restart   apply the configuration without a restart\n"
         "  --clear-modes  also reset the controller's mode memory\n" ZEL_TRACE_HELP ZEL_REGISTRY_HELP ZEL_EXIT_CODES,
         runWrite},
        {"compare", "compare a configuration file with the controller",
         "Usage: zelctl compare --port PORT FILE [--password PW] [--trace FILE] [--registry WHERE]\n"
         "Identifies the controller, presents the password and compares its configuration\n"
         "with FILE.\n" ZEL_TRACE_HELP ZEL_REGISTRY_HELP ZEL_EXIT_CODES,
         runCompare},
    };
}

} // namespace zel::cli
