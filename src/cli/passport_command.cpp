// zelctl passport: the configuration of a file or of a controller as a document for the
// hand-over of a site, as PDF or as a web page.
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/registry_recording.h"

#include "files/config_file.h"
#include "files/pcl_file.h"
#include "files/safe_file.h"
#include "image/configuration.h"
#include "link/identity.h"
#include "passport/passport.h"
#include "registry/registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace zel::cli {

namespace {

void err(const QString& s)
{
    std::fputs(s.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

// Reports a command-line mistake prefixed with "zelctl passport: " and returns ExitUsage.
// parseArgs ignores that value and returns false, and runPassport then returns ExitUsage itself.
int usage(const QString& message)
{
    err(QStringLiteral("zelctl passport: ") + message);
    return ExitUsage;
}

// The parsed command line. file and port are the two exclusive sources. site and comment are
// optional so that an explicit empty value still overrides the registry's, while an unset one lets
// the registry fill it. format starts as pdf.
struct PassportArgs {
    QString file;
    QString port;
    QStringList link; // --password, --trace with their values
    QString registry;
    QString phones;
    QString output;
    QString format = QStringLiteral("pdf");
    std::optional<QString> site;
    std::optional<QString> comment;
    QString imei;
    QString operatorName;
    passport::PassportOptions options;
};

// Takes the arguments by value so TakeRegistryOption can strip the registry option from this copy
// before the rest is scanned. Stops at the first problem, prints a usage message and returns
// false.
bool parseArgs(QStringList args, PassportArgs* p)
{
    if (!TakeRegistryOption("passport", args, &p->registry))
        return false;
    // Options that consume the next word. The value is taken verbatim even when it starts with a
    // dash, so "--site -x" names the site "-x".
    static const QStringList valued{"-o",     "--output",  "--port",  "--password", "--trace",   "--phones",
                                    "--site", "--comment", "--imei",  "--operator", "--format"};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (valued.contains(a)) {
            if (i + 1 >= args.size()) {
                usage(a + QStringLiteral(" needs a value"));
                return false;
            }
            const QString v = args[++i];
            // The closing else can only be --format, the one member of valued not matched earlier.
            // --password and --trace are kept as option/value pairs in their given order.
            if (a == "-o" || a == "--output")
                p->output = v;
            else if (a == "--port")
                p->port = v;
            else if (a == "--password" || a == "--trace")
                p->link << a << v;
            else if (a == "--phones")
                p->phones = v;
            else if (a == "--site")
                p->site = v;
            else if (a == "--comment")
                p->comment = v;
            else if (a == "--imei")
                p->imei = v.trimmed();
            else if (a == "--operator")
                p->operatorName = v;
            else
                p->format = v;
        } else if (a == "--all") {
            p->options.allSettings = true;
        } else if (a == "--show-secrets") {
            p->options.showSecrets = true;
        } else if (a.startsWith(QLatin1Char('-')) && a != "-") {
            usage(QStringLiteral("unknown option ") + a);
            return false;
        } else if (p->file.isEmpty()) {
            p->file = a;
        } else {
            usage(QStringLiteral("only one FILE.cnt"));
            return false;
        }
    }
    // Exactly one source is required. Both empty or both set compare equal and are rejected.
    if (p->file.isEmpty() == p->port.isEmpty()) {
        usage(QStringLiteral("give either FILE.cnt or --port P"));
        return false;
    }
    if (p->format != "pdf" && p->format != "html") {
        usage(QStringLiteral("--format takes pdf or html"));
        return false;
    }
    // HTML may go to standard output, a PDF may not.
    if (p->format == "pdf" && p->output.isEmpty()) {
        usage(QStringLiteral("a PDF needs -o FILE.pdf"));
        return false;
    }
    if (p->port.isEmpty() && !p->link.isEmpty()) {
        usage(QStringLiteral("--password and --trace belong to --port"));
        return false;
    }
    return true;
}

// USER is tried first; USERNAME is used only when USER is unset or empty. With neither set the
// operator is empty.
QString operatorFromEnvironment()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("USERNAME") : user;
}

// Site name and comment the registry keeps for the IMEI. A registry that cannot answer
// costs only the names, with a warning.
void siteFromRegistry(const QString& option, const QString& imei, passport::PassportInfo* info)
{
    registry::Location where;
    QString error;
    // A location that does not parse, or no registry configured, leaves info untouched without any
    // message. Only an unreachable registry warns.
    if (!registry::ParseLocation(registry::ChosenLocationText(option), &where, &error) ||
        where.kind == registry::Location::None)
        return;
    auto r = registry::Registry::open(where);
    if (!r->available()) {
        err(QStringLiteral("zelctl passport: the registry %1 cannot be reached: %2; give --site")
                .arg(where.display(), r->problem()));
        return;
    }
    // A failed lookup, or no row for this IMEI, is silent and the error text is dropped.
    const std::optional<registry::UnitRow> unit = r->unit(imei, &error);
    if (!unit)
        return;
    info->site = unit->site;
    info->comment = unit->comment;
}

// Parses, loads the image from the file or the controller, adds the phone list, resolves site,
// comment and operator, then writes HTML or PDF. On failure it returns ExitUsage, ExitFile or the
// controller read's own nonzero code.
int runPassport(const QStringList& args)
{
    PassportArgs p;
    if (!parseArgs(args, &p))
        return ExitUsage;

    DeviceImage image;
    // The default image is built first; the file or the controller data is then read into it.
    BuildDefaultImage(image);
    passport::PassportInfo info;
    info.imei = p.imei;
    if (!p.file.isEmpty()) {
        QFile file(p.file);
        if (!file.open(QIODevice::ReadOnly)) {
            err(QCoreApplication::translate("ZelctlMessages", "Невозможно открыть файл: %1: %2").arg(p.file, file.errorString()));
            return ExitFile;
        }
        // Reads at most one byte beyond kConfigFileSize, so a longer file reaches
        // ReadConfigurationBytes with that extra byte for it to judge. The hash covers only the
        // first kConfigFileSize bytes.
        const QByteArray bytes = file.read(kConfigFileSize + 1);
        const int r = ReadConfigurationBytes(image, bytes);
        // A device read error is checked even when parsing succeeded. When the parse fails, its
        // message is shown instead of the device error.
        if (file.error() != QFileDevice::NoError || r != ConfigLoaded) {
            err(p.file + QStringLiteral(": ") +
                (r != ConfigLoaded ? ConfigReadMessage(r) : file.errorString()));
            return ExitFile;
        }
        info.fileName = QFileInfo(p.file).fileName();
        info.sha256 = passport::Sha256Hex(bytes.left(kConfigFileSize));
    } else {
        IdentityTexts identity;
        // A nonzero result of the controller read is passed straight back as the exit code.
        const int r = readControllerConfiguration(p.port, p.link, image, p.registry, &identity);
        if (r != ExitOk)
            return r;
        // An IMEI reported by the controller replaces --imei; a blank one keeps the option's
        // value.
        if (!identity.imei.trimmed().isEmpty())
            info.imei = identity.imei.trimmed();
        info.model = identity.modification.trimmed();
        info.hardware = identity.hardware.trimmed();
        info.firmware = identity.firmware.trimmed();
        // What a file saved from this read would hold (it never carries the password).
        DeviceImage saved = image;
        ClearAdministrativePassword(saved);
        // The hash is taken over the file bytes built from the copy with the password cleared. The
        // document itself is still rendered from image.
        info.sha256 = passport::Sha256Hex(BuildConfigurationFile(saved));
    }
    if (!p.phones.isEmpty()) {
        // 0 means loaded, 1 means the file cannot be opened, and any other value that it is not a
        // control-phone list.
        const int r = ReadControlPhonesFile(image, p.phones);
        if (r != 0) {
            err(p.phones + (r == 1 ? QCoreApplication::translate("ZelctlMessages", ": невозможно открыть файл")
                                   : QCoreApplication::translate("ZelctlMessages", ": файл не является списком телефонов управления")));
            return ExitFile;
        }
        info.phoneListKnown = true;
    }
    // The registry is asked only when an IMEI is known and at least one of --site and --comment is
    // missing. Both of its fields are copied first and the explicit options then override them. So
    // --site without --comment still takes the registry's comment, and a failed lookup leaves both
    // empty.
    if (!info.imei.isEmpty() && (!p.site || !p.comment)) {
        passport::PassportInfo known;
        siteFromRegistry(p.registry, info.imei, &known);
        info.site = known.site;
        info.comment = known.comment;
    }
    if (p.site)
        info.site = *p.site;
    if (p.comment)
        info.comment = *p.comment;
    info.operatorName = p.operatorName.isEmpty() ? operatorFromEnvironment() : p.operatorName;

    if (p.format == "html") {
        const QByteArray html = passport::PassportHtml(image, info, p.options).toUtf8();
        // Without -o, or with "-o -", the page goes to standard output. A failing flush, such as a
        // closed pipe, becomes ExitFile.
        if (p.output.isEmpty() || p.output == "-") {
            std::fwrite(html.constData(), 1, size_t(html.size()), stdout);
            return std::fflush(stdout) == 0 ? int(ExitOk) : int(ExitFile);
        }
        // An empty reason means the file was written.
        const QString reason = WriteFileReplacing(p.output, html);
        if (!reason.isEmpty()) {
            err(QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(p.output, reason));
            return ExitFile;
        }
        return ExitOk;
    }
    int pages = 0;
    // pages is filled in by the writer and reported below.
    const QString reason = passport::WritePassportPdf(p.output, image, info, p.options, &pages);
    if (!reason.isEmpty()) {
        err(QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(p.output, reason));
        return ExitFile;
    }
    // The page count goes to standard error, so standard output stays empty for a PDF.
    err(QStringLiteral("%1: %2 pages").arg(p.output).arg(pages));
    return ExitOk;
}

} // namespace

// Registers the command with its one-line summary for zelctl's list and the full text printed on
// --help. ZEL_REGISTRY_HELP and ZEL_EXIT_CODES are string literals joined onto the usage text.
std::vector<Command> passportCommands()
{
    return {
        {"passport", "the configuration as a document for the hand-over of a site (PDF, HTML)",
         "Usage: zelctl passport FILE.cnt [--phones LIST.pcl] [--imei DIGITS] [OPTIONS] -o FILE.pdf\n"
         "       zelctl passport --port P [--password PWD] [--trace FILE] [OPTIONS] -o FILE.pdf\n"
         "Writes the configuration passport: a header (site, comment, IMEI, model, versions,\n"
         "file name and SHA-256, date, operator, program version), a short summary (inputs,\n"
         "connections, servers, control phones, keys), the settings grouped by page with the\n"
         "factory value beside each, the control-phone list and the Touch-Memory keys, and a\n"
         "signature block. A4 pages with a running header and page numbers.\n"
         "  --all            every setting, not only those that differ from the factory\n"
         "  --show-secrets   passwords, PIN and key codes in clear (masked otherwise)\n"
         "  --site NAME      the site name (default: the registry's, when it knows the IMEI)\n"
         "  --comment TEXT   the comment (default: the registry's)\n"
         "  --imei DIGITS    the IMEI of the controller a file belongs to\n"
         "  --phones FILE    the control-phone list (.pcl) to include; a .cnt file does not\n"
         "                   hold it\n"
         "  --operator NAME  who made the document (default: the login name)\n"
         "  --format pdf|html  html writes a web page of the same content (standard output\n"
         "                   without -o)\n"
         "  --lang ru|en     the language of the document\n" ZEL_REGISTRY_HELP ZEL_EXIT_CODES,
         runPassport},
    };
}

} // namespace zel::cli
