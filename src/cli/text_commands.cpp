// zelctl commands that speak of fields by their meaning: show, diff, export, import,
// set and get.
#include "cli/commands.h"
#include "cli/registry_recording.h"

#include "files/config_file.h"
#include "files/config_text.h"
#include "files/safe_file.h"
#include "image/configuration.h"
#include "image/field_diff.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace zel::cli {

namespace {

// Process exit codes of these commands. runDiff also returns any nonzero result of
// readControllerConfiguration unchanged as its exit code.
enum Exit {
    ExitOk = 0,
    ExitDifferent = 1,
    ExitFile = 7,
    ExitBadValue = 8,
    ExitUsage = 64,
};

// Writes the text to standard output as UTF-8 and adds no newline, so callers append their own.
void out(const QString& s)
{
    std::fputs(s.toUtf8().constData(), stdout);
}

// Writes one message to standard error as UTF-8 and ends it with a newline.
void err(const QString& s)
{
    std::fputs(s.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// Options and positional arguments of one command; false (with a message) on anything else.
struct Options {
    // Every argument not taken as an option or an option's value, kept in the order given. A
    // single-dash word other than -o also lands here.
    QStringList positional;
    QString output;
    QString base;
    QString port;
    QStringList password; // "--password", value and "--trace", value: passed on to the link
    bool changed = false;
    bool json = false;
};

// Walks the arguments once. Any word starting with "--", and -o, must be in `allowed`, or the call
// fails with a message. A value option consumes the next argument whatever it is, so "-o --json"
// sets output to "--json".
bool parse(const char* command, const QStringList& args, const QStringList& allowed, Options* o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool takesValue =
            a == "-o" || a == "--output" || a == "--base" || a == "--port" || a == "--password" || a == "--trace";
        if (a.startsWith(QLatin1String("--")) || a == "-o") {
            if (!allowed.contains(a)) {
                err(QStringLiteral("zelctl %1: unknown option %2").arg(QLatin1String(command), a));
                return false;
            }
        }
        if (takesValue && allowed.contains(a)) {
            // A value option given as the last argument is refused; "export FILE -o" fails here.
            if (i + 1 >= args.size()) {
                err(QStringLiteral("zelctl %1: %2 needs a value").arg(QLatin1String(command), a));
                return false;
            }
            const QString v = args[++i];
            if (a == "--base")
                o->base = v;
            else if (a == "--port")
                o->port = v;
            else if (a == "--password" || a == "--trace")
                o->password << a << v;
            else
                o->output = v;
        } else if (a == "--changed") {
            o->changed = true;
        } else if (a == "--json") {
            o->json = true;
        } else {
            o->positional << a;
        }
    }
    return true;
}

// Prints the message under the command's name and gives ExitUsage, so a caller can return the
// result directly.
int usage(const char* command, const QString& message)
{
    err(QStringLiteral("zelctl %1: %2").arg(QLatin1String(command), message));
    return ExitUsage;
}

// Loads a .cnt file over the factory image; a message and false when it is refused.
bool loadConfiguration(const QString& path, DeviceImage& image)
{
    // The factory image comes first because reading the file replaces only the configuration area;
    // every byte outside it comes from the factory image.
    BuildDefaultImage(image);
    const int r = ReadConfigurationFile(image, path);
    if (r != ConfigLoaded) {
        // ConfigReadMessage turns the refusal code into its text; for example, a header whose
        // version is not kConfigFormatVersion gives the version-mismatch message.
        err(path + QStringLiteral(": ") + ConfigReadMessage(r));
        return false;
    }
    return true;
}

bool saveConfiguration(DeviceImage& image, const QString& path)
{
    QString reason;
    // WriteConfigurationFile clears the administrative password in `image` itself before writing,
    // so the caller's image loses it even when the write fails.
    if (WriteConfigurationFile(image, path, &reason) != 0) {
        err(QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(path, reason));
        return false;
    }
    return true;
}

// The first errors, then how many more: a text of garbage must not flood the console.
// Control characters of the input (a NUL among them) are shown escaped.
void printErrors(const QString& where, const std::vector<ConfigTextError>& errors)
{
    int shown = 0;
    for (const ConfigTextError& e : errors) {
        // `shown` counts each error as it is reached. After kMaxListedErrors errors have been
        // printed, the next error prints a single summary with the remaining count (all errors
        // minus the limit) instead of itself. With exactly the limit, no summary appears.
        if (shown++ == kMaxListedErrors) {
            err(QCoreApplication::translate("ZelctlMessages", "%1: и ещё %2 ошибок").arg(where).arg(errors.size() - kMaxListedErrors));
            break;
        }
        const QString reason = PrintableText(e.reason);
        // A line of 0 or below has no place to cite, so only "where: reason" is printed; otherwise
        // the form is "where:line: reason".
        err(e.line > 0 ? QStringLiteral("%1:%2: %3").arg(where).arg(e.line).arg(reason) : where + QStringLiteral(": ") + reason);
    }
}

// `show` prints the export's lines in the chosen language: page headers, caption comments
// and values through the translation; keys, quoting and user data stay as exported.
QString displayedConfigText(const QString& text)
{
    // QT_TRANSLATE_NOOP only marks the text for translation. The untranslated form is what the
    // export writes, so it is compared byte for byte first and translated afterwards.
    static const char* const header =
        QT_TRANSLATE_NOOP("TextCommands", "# ZEL470: конфигурация в виде текста; значения вида #0x… — сырые байты или биты поля");
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line == QString::fromUtf8(header)) {
            line = QCoreApplication::translate("TextCommands", header);
        } else if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString page = line.mid(1, line.size() - 2);
            // A result equal to the bracketed name falls back to a lookup of that name in the
            // TextCommands context.
            QString shown = displayedFieldText(page);
            if (shown == page) // the fields without a page
                shown = QCoreApplication::translate("TextCommands", page.toUtf8().constData());
            line = QLatin1Char('[') + shown + QLatin1Char(']');
        } else if (line.startsWith(QLatin1String("# "))) {
            line = QStringLiteral("# ") + displayedFieldText(line.mid(2));
        } else {
            // Only the value after the first " = " is translated; the key and separator stay, so
            // "K = 0" keeps "K = " and passes "0" on. Lines without a key before " = " are left as
            // they are.
            const qsizetype eq = line.indexOf(QLatin1String(" = "));
            if (eq > 0)
                line = line.left(eq + 3) + displayedFieldText(line.mid(eq + 3));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Only the text output goes through displayedConfigText; --json prints the export's own words
// untranslated.
int runShow(const QStringList& args)
{
    Options o;
    if (!parse("show", args, {"--changed", "--json"}, &o))
        return ExitUsage;
    if (o.positional.size() != 1)
        return usage("show", QStringLiteral("exactly one FILE is required"));
    DeviceImage image;
    if (!loadConfiguration(o.positional[0], image))
        return ExitFile;
    ConfigTextOptions options;
    options.changedOnly = o.changed;
    const QByteArray shown = o.json ? ConfigurationToJson(image, options) : displayedConfigText(ConfigurationToText(image, options)).toUtf8();
    std::fwrite(shown.constData(), 1, size_t(shown.size()), stdout);
    return ExitOk;
}

QString differenceLine(const FieldDifference& d)
{
    // A difference with no entry is a byte outside every field. It is shown by offset as four
    // upper-case hexadecimal digits, so offset 26 gives "0x001A".
    if (!d.entry)
        return QCoreApplication::translate("TextCommands", "байт %1 (вне полей): %2 -> %3")
            .arg(QStringLiteral("0x") + QString::number(d.offset, 16).rightJustified(4, QLatin1Char('0')).toUpper(), d.a, d.b);
    // A negative page means the field belongs to no page.
    const QString page = d.entry->page >= 0 ? displayedFieldText(pageName(d.entry->page))
                                             : QCoreApplication::translate("TextCommands", "Без страницы");
    // Values are quoted as the text export would write them before translation, so a value with
    // edge blanks or '=' appears in quotes.
    return QStringLiteral("%1 / %2 (%3): %4 -> %5")
        .arg(page, displayedFieldText(d.entry->caption.trimmed()), d.entry->key,
             displayedFieldText(quoteConfigValue(d.a)), displayedFieldText(quoteConfigValue(d.b)));
}

int runDiff(const QStringList& argsIn)
{
    Options o;
    QStringList args = argsIn;
    QString registryOption; // with --port the controller's read is recorded
    // TakeRegistryOption removes its own option from args first, so parse never refuses it as
    // unknown.
    if (!TakeRegistryOption("diff", args, &registryOption) || !parse("diff", args, {"--json", "--port", "--password", "--trace"}, &o))
        return ExitUsage;
    DeviceImage a;
    DeviceImage b;
    // With --port, the controller's configuration becomes A and the file becomes B. The file is
    // loaded first, so a bad file fails with ExitFile before the controller is read.
    if (!o.port.isEmpty()) {
        if (o.positional.size() != 1)
            return usage("diff", QStringLiteral("with --port exactly one FILE is required"));
        if (!loadConfiguration(o.positional[0], b))
            return ExitFile;
        const int r = readControllerConfiguration(o.port, o.password, a, registryOption);
        if (r != 0)
            return r;
    } else {
        // --password or --trace without --port is refused as a usage error.
        if (o.positional.size() != 2 || !o.password.isEmpty())
            return usage("diff", QStringLiteral("two FILEs are required (or --port P and one FILE)"));
        if (!loadConfiguration(o.positional[0], a) || !loadConfiguration(o.positional[1], b))
            return ExitFile;
    }
    const std::vector<FieldDifference> diffs = diffImages(a, b, 1);
    if (o.json) {
        QJsonArray list;
        for (const FieldDifference& d : diffs) {
            // "a" and "b" are always present. A field adds its key, page and caption; a byte
            // outside the fields adds its offset instead.
            QJsonObject item{{QStringLiteral("a"), d.a}, {QStringLiteral("b"), d.b}};
            if (d.entry) {
                item.insert(QStringLiteral("key"), d.entry->key);
                item.insert(QStringLiteral("page"), d.entry->page);
                item.insert(QStringLiteral("pageName"), pageName(d.entry->page));
                item.insert(QStringLiteral("caption"), d.entry->caption.trimmed());
            } else {
                item.insert(QStringLiteral("offset"), d.offset);
            }
            list.append(item);
        }
        const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("differences"), list}}).toJson();
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    } else {
        for (const FieldDifference& d : diffs)
            out(differenceLine(d) + QLatin1Char('\n'));
    }
    // Exit code 1 means at least one difference, in JSON mode as well as text mode.
    return diffs.empty() ? ExitOk : ExitDifferent;
}

int runExport(const QStringList& args)
{
    Options o;
    if (!parse("export", args, {"-o", "--output", "--changed"}, &o))
        return ExitUsage;
    if (o.positional.size() != 1)
        return usage("export", QStringLiteral("exactly one FILE.cnt is required"));
    DeviceImage image;
    if (!loadConfiguration(o.positional[0], image))
        return ExitFile;
    ConfigTextOptions options;
    options.changedOnly = o.changed;
    // Unlike show, export writes the untranslated text, which is the form import reads back.
    const QByteArray text = ConfigurationToText(image, options).toUtf8();
    if (o.output.isEmpty()) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return ExitOk;
    }
    // WriteFileReplacing returns an empty reason on success; any other text is the failure shown
    // to the user.
    const QString reason = WriteFileReplacing(o.output, text);
    if (!reason.isEmpty()) {
        err(QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(o.output, reason));
        return ExitFile;
    }
    return ExitOk;
}

int runImport(const QStringList& args)
{
    Options o;
    if (!parse("import", args, {"-o", "--output", "--base"}, &o))
        return ExitUsage;
    // -o is required because import never writes the configuration to standard output.
    if (o.positional.size() != 1 || o.output.isEmpty())
        return usage("import", QStringLiteral("FILE.txt and -o OUT.cnt are required"));
    QFile file(o.positional[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err(QCoreApplication::translate("ZelctlMessages", "Невозможно открыть файл: ") + o.positional[0]);
        return ExitFile;
    }
    // Never more than the limit, whatever the file (or device) would give.
    const QByteArray bytes = file.read(kMaxConfigTextBytes + 1);
    // Reading one byte past the limit lets the size check below tell an over-long file from one of
    // exactly the limit. A read error is reported with Qt's error string.
    if (file.error() != QFileDevice::NoError) {
        err(QCoreApplication::translate("ZelctlMessages", "Невозможно открыть файл: %1: %2").arg(o.positional[0], file.errorString()));
        return ExitFile;
    }
    if (bytes.size() > kMaxConfigTextBytes) {
        // The limit is shown in whole MiB by integer division.
        err(o.positional[0] + QCoreApplication::translate("ZelctlMessages", ": файл больше %1 МиБ").arg(kMaxConfigTextBytes / (1024 * 1024)));
        return ExitBadValue;
    }
    QString text;
    // DecodeConfigText refuses bytes that do not round-trip as UTF-8 and a text that is blank
    // after trimming; a leading UTF-8 byte order mark is skipped.
    const QString refused = DecodeConfigText(bytes, &text);
    if (!refused.isEmpty()) {
        err(o.positional[0] + QStringLiteral(": ") + refused);
        return ExitBadValue;
    }
    DeviceImage image;
    // Without --base, the text is applied over the factory image; a base is loaded and checked
    // like any other .cnt.
    if (o.base.isEmpty())
        BuildDefaultImage(image);
    else if (!loadConfiguration(o.base, image))
        return ExitFile;
    // ApplyConfigurationText changes `image` only when it returns no errors, so on any error
    // nothing is saved.
    const auto errors = ApplyConfigurationText(image, text);
    if (!errors.empty()) {
        printErrors(o.positional[0], errors);
        return ExitBadValue;
    }
    // Saving clears the administrative password, so the written file never carries one, even when
    // the base had it.
    return saveConfiguration(image, o.output) ? ExitOk : ExitFile;
}

int runSet(const QStringList& args)
{
    Options o;
    // set allows no options, so any "--" word or -o is refused. The first positional argument is
    // the file and the rest are assignments.
    if (!parse("set", args, {}, &o))
        return ExitUsage;
    if (o.positional.size() < 2)
        return usage("set", QStringLiteral("FILE and at least one KEY=VALUE are required"));
    DeviceImage image;
    if (!loadConfiguration(o.positional[0], image))
        return ExitFile;
    const QStringList assignments = o.positional.mid(1);
    // All or nothing: when any assignment is refused, the image stays as loaded and the file is
    // not rewritten.
    const auto errors = ApplyAssignments(image, assignments);
    if (!errors.empty()) {
        for (const ConfigTextError& e : errors)
            err(PrintableText(assignments.value(e.line - 1) + QStringLiteral(": ") + e.reason));
        return ExitBadValue;
    }
    // The file is rewritten in place at the path it was read from.
    return saveConfiguration(image, o.positional[0]) ? ExitOk : ExitFile;
}

int runGet(const QStringList& args)
{
    Options o;
    if (!parse("get", args, {}, &o))
        return ExitUsage;
    if (o.positional.size() < 2)
        return usage("get", QStringLiteral("FILE and at least one KEY are required"));
    DeviceImage image;
    if (!loadConfiguration(o.positional[0], image))
        return ExitFile;
    // The values are collected and printed only once every key has resolved, so a single unknown
    // key prints no values at all.
    QString values;
    for (const QString& key : o.positional.mid(1)) {
        const FieldEntry* e = findFieldEntry(key);
        // A key whose field lies in an area other than 1 is refused with the same message as a key
        // that does not exist.
        if (!e || e->field->area() != 1) {
            err(QCoreApplication::translate("ZelctlMessages", "неизвестный ключ %1").arg(key));
            return ExitBadValue;
        }
        values += quoteConfigValue(fieldValueText(image, *e)) + QLatin1Char('\n');
    }
    out(values);
    return ExitOk;
}

// Exit code lines shared by the help text of every command, joined in by string literal
// concatenation.
#define ZEL_TEXT_EXIT_CODES                                                                               \
    "  7  a file cannot be read or written\n"                                                             \
    "  8  an unknown or repeated key, or a value the field does not accept (nothing is written)\n"        \
    "  64 bad arguments\n"

// The shared description of the value syntax, spliced into the help of show, export and set.
#define ZEL_TEXT_FORMAT                                                                                   \
    "Values are written as the page controls show them: list items by their text, check\n"               \
    "boxes 0/1, three-state boxes 0/1/2 (unticked/greyed/ticked), numbers, times, addresses\n"            \
    "and texts as the edits show them. A text with leading or trailing blanks, '=', '#',\n"              \
    "'\"', '\\' or control characters is quoted with '\"' and backslash escapes. A value no\n"           \
    "control can show is written raw: #0x followed by the stored bytes in hexadecimal.\n"

} // namespace

// Each entry gives, in order: the command name, a one-line summary, the full help text and the
// function that runs it with the remaining arguments.
std::vector<Command> textCommands()
{
    return {
        {"show", "every setting of a configuration file in words",
         "Usage: zelctl show FILE [--changed] [--json]\n"
         "Prints every field of the configuration as KEY = VALUE, grouped by page under\n"
         "[page name] headers, each after a # caption comment. --changed lists only what\n"
         "differs from the factory configuration; --json prints the same as JSON.\n" ZEL_TEXT_FORMAT
         "Exit codes: 0 shown\n" ZEL_TEXT_EXIT_CODES,
         runShow},
        {"diff", "which settings differ between two configurations",
         "Usage: zelctl diff A.cnt B.cnt [--json]\n"
         "       zelctl diff --port P [--password PWD] [--trace FILE] [--registry WHERE] B.cnt [--json]\n"
         "       (A = the controller; its read is recorded in the registry of units)\n"
         "One line per differing field: page name / caption (KEY): VALUE_A -> VALUE_B; bytes\n"
         "that belong to no field and differ are listed by offset.\n"
         "Exit codes: 0 equal, 1 different, 2-6 link failures as for zelctl read\n" ZEL_TEXT_EXIT_CODES,
         runDiff},
        {"export", "a configuration file as editable text",
         "Usage: zelctl export FILE.cnt [-o FILE.txt] [--changed]\n"
         "Writes the show format (standard output without -o). Bits that belong to no field\n"
         "and differ from the factory configuration go into a final [raw] section, so that\n"
         "import gives back the same configuration byte for byte.\n" ZEL_TEXT_FORMAT
         "Exit codes: 0 written\n" ZEL_TEXT_EXIT_CODES,
         runExport},
        {"import", "a text configuration into a configuration file",
         "Usage: zelctl import FILE.txt -o OUT.cnt [--base BASE.cnt]\n"
         "Starts from BASE (the factory configuration without --base), applies every\n"
         "KEY = VALUE line and writes OUT. Errors are reported as FILE.txt:LINE: reason and\n"
         "nothing is written.\n"
         "Exit codes: 0 written\n" ZEL_TEXT_EXIT_CODES,
         runImport},
        {"set", "change settings of a configuration file in place",
         "Usage: zelctl set FILE KEY=VALUE...\n"
         "Changes the named fields and rewrites FILE: all assignments or none.\n" ZEL_TEXT_FORMAT
         "Exit codes: 0 written\n" ZEL_TEXT_EXIT_CODES,
         runSet},
        {"get", "read settings of a configuration file",
         "Usage: zelctl get FILE KEY...\n"
         "Prints the value of each KEY on a line of its own, in the text form of import.\n"
         "Exit codes: 0 printed\n" ZEL_TEXT_EXIT_CODES,
         runGet},
    };
}

} // namespace zel::cli
