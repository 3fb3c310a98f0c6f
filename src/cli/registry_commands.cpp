// zelctl and the registry of units: recording the device commands, and the commands
// units, history, checkout and site.
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/registry_recording.h"

#include "files/config_file.h"
#include "files/safe_file.h"
#include "image/configuration.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace zel::cli {

using namespace zel::registry;

namespace {

// Writes s as UTF-8 plus a newline to the given stream.
void printLine(FILE* to, const QString& s)
{
    std::fputs(s.toUtf8().constData(), to);
    std::fputc('\n', to);
}

QString utcText(qint64 ms)
{
    // Zero stands for "no time" and gives an empty text; any other value is shown in UTC, ISO
    // form, with milliseconds.
    return ms ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs) : QString();
}

// Opens the registry a query command needs; nullptr (after a message) when it cannot answer.
std::unique_ptr<Registry> openForQuery(const char* command, const QString& option, int* exitCode)
{
    Location where;
    QString error;
    // A malformed location is a usage error, while a switched-off or unreachable registry gives
    // ExitRegistry. exitCode is written only on these failure paths, so callers initialise it
    // first.
    if (!ParseLocation(ChosenLocationText(option), &where, &error)) {
        printLine(stderr, QStringLiteral("zelctl %1: --registry: %2").arg(QLatin1String(command), error));
        *exitCode = ExitUsage;
        return nullptr;
    }
    // A query has nothing to read when the registry is switched off, unlike recording, where none
    // silently skips the event.
    if (where.kind == Location::None) {
        printLine(stderr, QStringLiteral("zelctl %1: the registry is switched off (none)").arg(QLatin1String(command)));
        *exitCode = ExitRegistry;
        return nullptr;
    }
    auto r = Registry::open(where);
    // open returns an object even when the registry is unreachable; available and problem tell
    // whether it can answer and why not.
    if (!r->available()) {
        printLine(stderr, QStringLiteral("zelctl %1: the registry %2 cannot be reached: %3")
                              .arg(QLatin1String(command), where.display(), r->problem()));
        *exitCode = ExitRegistry;
        return nullptr;
    }
    return r;
}

// Parsed arguments shared by the four query commands; each command accepts only some of these
// options.
struct QueryArgs {
    QString registry;
    QStringList positional;
    bool json = false;
    QString output;
    QString version;
    // Optional, so that a comment given as an empty text can be told apart from no comment at all.
    std::optional<QString> comment;
};

// args is taken by value, so removing --registry leaves the caller's list intact. Words starting
// with -- and the single -o are options; everything else, including other one-dash words, is
// positional.
bool parseQuery(const char* command, QStringList args, const QStringList& allowed, QueryArgs* out)
{
    if (!TakeRegistryOption(command, args, &out->registry))
        return false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a.startsWith(QLatin1String("--")) || a == QLatin1String("-o")) {
            // allowed is per command: units accepts --json but not -o, and checkout accepts -o but
            // not --json.
            if (!allowed.contains(a)) {
                printLine(stderr, QStringLiteral("zelctl %1: unknown option %2").arg(QLatin1String(command), a));
                return false;
            }
            if (a == QLatin1String("--json")) {
                out->json = true;
                continue;
            }
            // Every allowed option except --json takes the next argument; a later repetition
            // replaces an earlier value.
            if (i + 1 >= args.size()) {
                printLine(stderr, QStringLiteral("zelctl %1: %2 needs a value").arg(QLatin1String(command), a));
                return false;
            }
            const QString v = args[++i];
            if (a == QLatin1String("-o"))
                out->output = v;
            else if (a == QLatin1String("--version"))
                out->version = v;
            else if (a == QLatin1String("--comment"))
                out->comment = v;
        } else {
            out->positional << a;
        }
    }
    return true;
}

int runUnits(const QStringList& argv)
{
    QueryArgs a;
    // The comma expression prints the FILTER message only when the count is the problem; a parse
    // failure has already printed its own message.
    if (!parseQuery("units", argv, {"--json"}, &a) || a.positional.size() > 1)
        return a.positional.size() > 1 ? (printLine(stderr, QStringLiteral("zelctl units: at most one FILTER")), int(ExitUsage)) : int(ExitUsage);
    int code = ExitOk;
    auto r = openForQuery("units", a.registry, &code);
    if (!r)
        return code;
    QString error;
    // An absent FILTER gives value(0) an empty string, which is passed on as the filter. An empty
    // optional means the query failed, and error says why.
    const auto rows = r->units(a.positional.value(0), &error);
    if (!rows) {
        printLine(stderr, QStringLiteral("zelctl units: ") + error);
        return ExitRegistry;
    }
    // In JSON, last_time is null when no time is stored; the text form shows an empty column
    // instead.
    if (a.json) {
        QJsonArray out;
        for (const UnitRow& u : *rows)
            out.append(QJsonObject{{"imei", u.imei},
                                   {"site", u.site},
                                   {"comment", u.comment},
                                   {"model", u.model},
                                   {"version", u.version},
                                   {"state", UnitStateName(u.state)},
                                   {"last_operation", u.lastOperation},
                                   {"last_time", u.lastTimeMs ? QJsonValue(utcText(u.lastTimeMs)) : QJsonValue()},
                                   {"last_result", u.lastResult},
                                   {"configurations", u.configurations}});
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
        return ExitOk;
    }
    for (const UnitRow& u : *rows) {
        QString state = UnitStateName(u.state);
        // Only the interrupted state carries the time of the cut write, appended in brackets.
        if (u.state == UnitState::Interrupted)
            state += QCoreApplication::translate("ZelctlMessages", " (последняя запись прервана %1)").arg(utcText(u.interruptedMs));
        // Eight tab-separated columns; model and version are joined with a dot, so model M with
        // version 12 gives M.12.
        printLine(stdout, QStringList{u.imei, u.site, u.model + QLatin1Char('.') + u.version, state, u.lastOperation,
                                      utcText(u.lastTimeMs), u.lastResult, QString::number(u.configurations)}
                              .join(QLatin1Char('\t')));
    }
    return ExitOk;
}

int runHistory(const QStringList& argv)
{
    QueryArgs a;
    if (!parseQuery("history", argv, {"--json"}, &a))
        return ExitUsage;
    // Exactly one IMEI; the rows are printed in the order the registry returns them.
    if (a.positional.size() != 1) {
        printLine(stderr, QStringLiteral("zelctl history: exactly one IMEI is required"));
        return ExitUsage;
    }
    int code = ExitOk;
    auto r = openForQuery("history", a.registry, &code);
    if (!r)
        return code;
    QString error;
    const auto rows = r->history(a.positional[0], &error);
    if (!rows) {
        printLine(stderr, QStringLiteral("zelctl history: ") + error);
        return ExitRegistry;
    }
    if (a.json) {
        QJsonArray out;
        for (const HistoryRow& h : *rows)
            out.append(QJsonObject{{"id", h.id},
                                   {"time", utcText(h.timeMs)},
                                   {"operator", h.operatorName},
                                   {"host", h.host},
                                   {"port", h.port},
                                   {"imei", h.imei},
                                   {"model", h.model},
                                   {"version", h.firmware},
                                   {"hardware", h.hardware},
                                   {"operation", h.operation},
                                   {"result", h.result},
                                   {"config", h.config ? QJsonValue(*h.config) : QJsonValue()},
                                   {"sha256", h.sha256.isEmpty() ? QJsonValue() : QJsonValue(h.sha256)}});
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
        return ExitOk;
    }
    // A row without a config shows "-" in the last column. In JSON, a missing config and an empty
    // sha256 both become null.
    for (const HistoryRow& h : *rows)
        printLine(stdout, QStringList{QString::number(h.id), utcText(h.timeMs), h.operatorName + QLatin1Char('@') + h.host,
                                      h.port, h.model + QLatin1Char('.') + h.firmware, h.operation, h.result,
                                      h.config ? QStringLiteral("config %1").arg(*h.config) : QStringLiteral("-")}
                              .join(QLatin1Char('\t')));
    return ExitOk;
}

int runCheckout(const QStringList& argv)
{
    QueryArgs a;
    if (!parseQuery("checkout", argv, {"--version", "-o"}, &a))
        return ExitUsage;
    if (a.positional.size() != 1 || a.output.isEmpty()) {
        printLine(stderr, QStringLiteral("zelctl checkout: IMEI and -o FILE are required"));
        return ExitUsage;
    }
    // Stays empty when --version is absent, which asks for the configuration the unit holds now. A
    // given value must be a positive whole number, so "0", "-4" and "abc" are usage errors.
    std::optional<qint64> id;
    if (!a.version.isEmpty()) {
        bool ok = false;
        id = a.version.toLongLong(&ok);
        if (!ok || *id <= 0) {
            printLine(stderr, QStringLiteral("zelctl checkout: --version takes a configuration id (see history)"));
            return ExitUsage;
        }
    }
    int code = ExitOk;
    auto r = openForQuery("checkout", a.registry, &code);
    if (!r)
        return code;
    QString error;
    // Any failure to get the area, whatever error says, exits with ExitInvalidConfiguration.
    const auto area = r->configuration(a.positional[0], id, &error);
    if (!area) {
        printLine(stderr, QStringLiteral("zelctl checkout: ") + error);
        return ExitInvalidConfiguration;
    }
    // The file starts from a default image with the stored area laid over it at
    // kConfigurationOffset. Bytes outside that area are whatever BuildDefaultImage put there.
    DeviceImage image;
    BuildDefaultImage(image);
    image.setSlice(kConfigurationOffset, *area);
    // A nonzero return is a failure; the message gives the path and the reason.
    if (WriteConfigurationFile(image, a.output, &error) != 0) {
        printLine(stderr, QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(a.output, error));
        return ExitFile;
    }
    return ExitOk;
}

int runSite(const QStringList& argv)
{
    QueryArgs a;
    if (!parseQuery("site", argv, {"--comment"}, &a))
        return ExitUsage;
    // Exactly two positionals, IMEI and NAME. The optional comment is passed on as is, so an
    // absent comment differs from an empty one.
    if (a.positional.size() != 2) {
        printLine(stderr, QStringLiteral("zelctl site: IMEI and NAME are required"));
        return ExitUsage;
    }
    int code = ExitOk;
    auto r = openForQuery("site", a.registry, &code);
    if (!r)
        return code;
    QString error;
    if (!r->setSite(a.positional[0], a.positional[1], a.comment, &error)) {
        printLine(stderr, QStringLiteral("zelctl site: ") + error);
        return ExitRegistry;
    }
    return ExitOk;
}

// Appended to each query command's help text; as a macro, it is not limited by the anonymous
// namespace around it.
#define ZEL_QUERY_HELP                                                                                  \
    "  --registry WHERE  a file (SQLite), postgresql://user@host:port/db; default ZEL_REGISTRY,\n"      \
    "                 else the shared file in the user's data folder\n"                                  \
    "Exit codes: 0 done, 6 the configuration is not known (checkout), 7 FILE cannot be written,\n"      \
    "10 the registry cannot be reached or does not know the unit, 64 bad arguments.\n"

} // namespace

// Removes every occurrence, not just the first, and the last value wins. --i keeps the index on
// the element that slid into place: a --registry x b --registry y leaves a b, with value y. value
// is untouched when the option is absent.
bool TakeRegistryOption(const char* command, QStringList& args, QString* value)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--registry"))
            continue;
        if (i + 1 >= args.size()) {
            printLine(stderr, QStringLiteral("zelctl %1: --registry needs a value").arg(QLatin1String(command)));
            return false;
        }
        *value = args[i + 1];
        args.remove(i, 2);
        --i;
    }
    return true;
}

// False both when the chosen location cannot be parsed and when it is none.
bool recordsSomewhere(const QString& option)
{
    Location where;
    QString error;
    return ParseLocation(ChosenLocationText(option), &where, &error) && where.kind != Location::None;
}

// Builds an Event from the sequence result. The IMEI is trimmed, so one made only of spaces counts
// as unidentified and is dropped by the other overload.
void CommandRecorder::record(Operation op, const QString& port, const SequenceResult& r, int exitCode,
                             const QString& failureText, std::optional<QByteArray> area)
{
    Event e;
    e.operation = op;
    e.port = port;
    e.imei = r.identity.imei.trimmed();
    e.model = r.identity.modification;
    e.hardware = r.identity.hardware;
    e.firmware = r.identity.firmware;
    // Only ExitOk counts as success. A failure with no text gets "exit code N", for example "exit
    // code 9".
    e.ok = exitCode == ExitOk;
    e.failure = e.ok ? QString() : failureText;
    if (!e.ok && e.failure.isEmpty())
        e.failure = QStringLiteral("exit code %1").arg(exitCode);
    e.exitClass = exitCode;
    e.area = std::move(area);
    // A sequence whose write failed is recorded as interrupted.
    e.interrupted = r.writeFailed;
    record(std::move(e));
}

// Each call parses the location and opens the registry anew. Every problem ends in a stderr
// warning and nothing is returned, so the caller's exit code does not depend on it.
void CommandRecorder::record(Event event)
{
    // Only an identified controller has a place in the registry.
    if (event.imei.isEmpty())
        return;
    Location where;
    QString error;
    // A bad location skips only this event, with a warning; the device operation has already
    // happened by then.
    if (!ParseLocation(ChosenLocationText(option_), &where, &error)) {
        printLine(stderr, QStringLiteral("zelctl: warning: the registry location: ") + error);
        return;
    }
    if (where.kind == Location::None)
        return;
    auto r = Registry::open(where);
    // Stored and Disabled are silent, Spooled reports how many events are waiting, and Dropped
    // warns that this event is lost.
    switch (r->record(std::move(event))) {
    case RecordResult::Stored:
    case RecordResult::Disabled:
        break;
    case RecordResult::Spooled:
        printLine(stderr, QStringLiteral("zelctl: warning: the registry %1 cannot be reached: %2; the event waits in "
                                         "the spool (%3 waiting)")
                              .arg(where.display(), r->problem())
                              .arg(r->pending()));
        break;
    case RecordResult::Dropped:
        printLine(stderr, QStringLiteral("zelctl: warning: the registry %1 cannot be reached: %2; the event is lost")
                              .arg(where.display(), r->problem()));
        break;
    }
}

std::vector<Command> registryCommands()
{
    // Each entry gives the name, a one-line summary, the help text and the handler; every help
    // text ends with ZEL_QUERY_HELP.
    return {
        {"units", "the units the registry knows, filtered by IMEI, site or comment",
         "Usage: zelctl units [FILTER] [--json] [--registry WHERE]\n"
         "One line per unit: IMEI, site, model.version, state, last operation, its time (UTC)\n"
         "and result, number of stored configurations; tab-separated. FILTER: a text in the\n"
         "IMEI, site or comment (any case).\n"
         "  --json         one JSON array of objects: imei, site, comment, model, version, state\n"
         "                 (known, unknown, interrupted), last_operation, last_time, last_result,\n"
         "                 configurations\n" ZEL_QUERY_HELP,
         runUnits},
        {"history", "the recorded operations on one unit, newest first",
         "Usage: zelctl history IMEI [--json] [--registry WHERE]\n"
         "One line per event: id, time (UTC), operator@host, port, model.version, operation,\n"
         "result, and the configuration id the controller held afterwards when known.\n"
         "  --json         one JSON array of objects: id, time, operator, host, port, imei, model,\n"
         "                 version, operation, result, config (id or null), sha256\n" ZEL_QUERY_HELP,
         runHistory},
        {"checkout", "a unit's configuration from the registry as a file",
         "Usage: zelctl checkout IMEI [--version ID] -o FILE.cnt [--registry WHERE]\n"
         "Writes the configuration the unit holds now (or configuration ID, as history lists\n"
         "it) as a configuration file, byte for byte what was on the controller except the\n"
         "administrative password, which files never carry.\n" ZEL_QUERY_HELP,
         runCheckout},
        {"site", "set a unit's site name and comment",
         "Usage: zelctl site IMEI NAME [--comment TEXT] [--registry WHERE]\n"
         "Sets the unit's site name (and comment when given) in the registry.\n" ZEL_QUERY_HELP,
         runSite},
    };
}

} // namespace zel::cli
