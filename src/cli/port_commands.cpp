// zelctl ports: the serial ports present, and which of them a controller answers on.
#include "cli/commands.h"

#include "link/port_probe.h"
#include "link/serial_port.h"
#include "link/trace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace zel::cli {

namespace {

// Exit codes of this command; the values agree with the ones listed in the usage text at the end
// of the file.
enum Exit { ExitOk = 0, ExitNone = 2, ExitUnsupported = 3, ExitFile = 7, ExitUsage = 64 };

void printLine(FILE* to, const QString& s)
{
    std::fputs(s.toUtf8().constData(), to);
    std::fputc('\n', to);
}

QJsonObject portJson(const SerialPortDescription& d)
{
    return {{QStringLiteral("name"), d.name},
            {QStringLiteral("location"), d.location},
            {QStringLiteral("description"), d.description},
            {QStringLiteral("manufacturer"), d.manufacturer},
            {QStringLiteral("serialNumber"), d.serialNumber},
            {QStringLiteral("vendorId"), d.vendorId},
            {QStringLiteral("productId"), d.productId}};
}

// Device fields are added only for the found and unsupported outcomes, where an identity was read.
// Other outcomes carry just result and text.
QJsonObject probeJson(const ProbeResult& r)
{
    QJsonObject o{{QStringLiteral("result"), QString::fromLatin1(ProbeOutcomeName(r.outcome))},
                  {QStringLiteral("text"), r.text}};
    if (r.outcome == ProbeOutcome::Found || r.outcome == ProbeOutcome::Unsupported) {
        const IdentityTexts& t = r.identity;
        o.insert(QStringLiteral("model"), t.deviceName);
        o.insert(QStringLiteral("modification"), t.modification);
        o.insert(QStringLiteral("hardware"), t.hardware);
        o.insert(QStringLiteral("firmware"), t.firmware);
        o.insert(QStringLiteral("version"), t.version);
        o.insert(QStringLiteral("imei"), t.imei);
    }
    return o;
}

// Parses the options, builds the port list, probes each port in order when asked, prints a tab
// table or JSON, and picks the exit code from the probe outcomes.
int runPorts(const QStringList& args)
{
    bool probe = false;
    bool json = false;
    QString trace;
    QStringList given;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--probe") {
            probe = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--port" || a == "--trace") {
            if (i + 1 >= args.size()) {
                printLine(stderr, QStringLiteral("zelctl ports: %1 needs a value").arg(a));
                return ExitUsage;
            }
            const QString value = args[++i];
            if (a == "--port")
                given << value;
            else
                trace = value;
        } else {
            printLine(stderr, QStringLiteral("zelctl ports: unknown argument ") + a);
            return ExitUsage;
        }
    }
    // --trace on its own is a usage error, since only probing writes frames.
    if (!trace.isEmpty() && !probe) {
        printLine(stderr, QStringLiteral("zelctl ports: --trace goes with --probe"));
        return ExitUsage;
    }

    QList<SerialPortDescription> ports;
    if (given.isEmpty()) {
        ports = ListSerialPorts();
    } else {
        // Named ports come with what the platform knows of them, when it lists them.
        const QList<SerialPortDescription> listed = ListSerialPorts();
        for (const QString& name : given) {
            // A named port the platform does not list keeps only its name. A listed port matched
            // by name or location takes that entry's description, but the name is reset to the
            // spelling given, which is then shown and opened. A later match overwrites an earlier
            // one.
            SerialPortDescription d{name, {}, {}, {}, {}, {}, {}};
            for (const SerialPortDescription& l : listed)
                if (l.name == name || l.location == name)
                    d = l, d.name = name;
            ports << d;
        }
    }

    bool traceFailed = false;
    // The trace log is opened only for a probe. If it cannot be opened the command returns
    // ExitFile before any port is touched.
    const std::shared_ptr<TraceLog> log = probe ? OpenTraceLog(trace, &traceFailed) : nullptr;
    if (traceFailed)
        return ExitFile;

    QList<ProbeResult> results;
    QString found;
    bool unsupported = false;
    if (probe) {
        for (int i = 0; i < ports.size(); ++i) {
            // Progress goes to standard error and is flushed at once, so it shows before a slow
            // probe and stays out of the JSON or table.
            std::fprintf(stderr, "%s (%d/%d)...\n", ports[i].name.toUtf8().constData(), i + 1, int(ports.size()));
            std::fflush(stderr);
            // Each port is wrapped to write its frames to the shared log. It is destroyed at the
            // end of its iteration, before the next port is opened.
            auto port = TracedPort(std::make_unique<SerialBytePort>(ports[i].name), log);
            results << ProbePort(*port);
            // Only the first port that reports found is kept; later ones still appear in the list.
            if (results.back().outcome == ProbeOutcome::Found && found.isEmpty())
                found = ports[i].name;
            unsupported = unsupported || results.back().outcome == ProbeOutcome::Unsupported;
        }
    }

    if (json) {
        QJsonArray list;
        // results runs parallel to ports by index and is filled only when probing, so it is read
        // only under probe.
        for (int i = 0; i < ports.size(); ++i) {
            QJsonObject o = portJson(ports[i]);
            if (probe)
                o.insert(QStringLiteral("probe"), probeJson(results[i]));
            list << o;
        }
        QJsonObject top{{QStringLiteral("ports"), list}};
        if (probe)
            top.insert(QStringLiteral("found"), found.isEmpty() ? QJsonValue() : QJsonValue(found));
        std::fputs(QJsonDocument(top).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        for (int i = 0; i < ports.size(); ++i) {
            const SerialPortDescription& d = ports[i];
            QStringList cells{d.name, d.description, d.manufacturer, d.serialNumber};
            if (probe)
                cells << QString::fromLatin1(ProbeOutcomeName(results[i].outcome)) + QStringLiteral(": ") + results[i].text;
            printLine(stdout, cells.join(QLatin1Char('\t')));
        }
    }
    if (!probe)
        return ExitOk;
    // Precedence is found, then unsupported, then none. For example, A unsupported and B found
    // gives 0; A unsupported alone gives 3; no answers, or no ports at all, gives 2.
    if (!found.isEmpty())
        return ExitOk;
    return unsupported ? ExitUnsupported : ExitNone;
}

} // namespace

// Registers "ports" with its summary for the command list and the usage text printed on --help.
std::vector<Command> portCommands()
{
    return {
        {"ports", "list the serial ports and find the controller on them",
         "Usage: zelctl ports [--probe] [--json] [--port PORT]... [--trace FILE]\n"
         "Lists the serial ports present, one a line: name, description, manufacturer and\n"
         "serial number, separated by tabs.\n"
         "  --probe        identify the device on every port (one identification each, with\n"
         "                 the link's time-outs) and add the result: found, unsupported,\n"
         "                 no-controller or cannot-open, then the device or the reason\n"
         "  --json         print {\"ports\": [...], \"found\": NAME} instead, each port with its\n"
         "                 description and, with --probe, a \"probe\" object\n"
         "  --port PORT    list (and probe) these ports instead of the ones present; a path\n"
         "                 such as a pseudo-terminal is fine; may be given several times\n"
         "  --trace FILE   write every frame of the probe to FILE\n"
         "Exit codes: 0 listed, or with --probe a supported controller was found (the first\n"
         "is \"found\" in the JSON); 2 no controller answered; 3 only unsupported devices\n"
         "answered; 7 the --trace file cannot be written; 64 bad arguments.\n",
         runPorts},
    };
}

} // namespace zel::cli
