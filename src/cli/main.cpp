// zelctl: the configurator's device and file operations without a window.
#include "cli/commands.h"
#include "files/language_file.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

using zel::cli::Command;

namespace {

std::vector<Command> allCommands()
{
    std::vector<Command> all = zel::cli::fileCommands();
    for (const Command& c : zel::cli::linkCommands())
        all.push_back(c);
    for (const Command& c : zel::cli::textCommands())
        all.push_back(c);
    for (const Command& c : zel::cli::provisionCommands())
        all.push_back(c);
    for (const Command& c : zel::cli::portCommands())
        all.push_back(c);
    for (const Command& c : zel::cli::registryCommands())
        all.push_back(c);
    for (const Command& c : zel::cli::passportCommands())
        all.push_back(c);
    return all;
}

void printUsage(const std::vector<Command>& commands, FILE* to)
{
    std::fputs("Usage: zelctl COMMAND [OPTIONS]\n"
               "Operations of the ZEL470 configurator for scripts and installers.\n\n"
               "Commands:\n",
               to);
    for (const Command& c : commands)
        std::fprintf(to, "  %-10s %s\n", c.name, c.summary);
    std::fputs("\nRun `zelctl COMMAND --help` for the options and exit codes of a command.\n"
               "--lang ru|en (anywhere on the line) chooses the language of captions, values and\n"
               "messages; without it the locale decides (LC_ALL, LC_MESSAGES, LANG): Russian when it\n"
               "starts with \"ru\", English otherwise.\n",
               to);
}

// The command word: the first argument that is not --lang or its value.
const char* commandWord(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0)
            ++i;
        else if (std::strncmp(argv[i], "--lang=", 7) != 0)
            return argv[i];
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
#ifdef Q_OS_UNIX
    // A closed pipe or a file size limit comes back as a failed write with its reason,
    // so a half-done transfer is finished and reported instead of the program dying.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The passport lays out rich text with real fonts, which takes a GUI application; it
    // needs no display, so without a chosen platform it draws off screen. The other
    // commands stay a plain core application.
    std::unique_ptr<QCoreApplication> application;
    if (std::strcmp(commandWord(argc, argv), "passport") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments().mid(1);
    // --lang belongs to every command, so it is taken off before the command sees its options.
    zel::ProgramLanguage language = zel::LanguageFromEnvironment();
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--lang")) {
            if (i + 1 >= args.size()) {
                std::fputs("zelctl: --lang needs a value: ru or en\n", stderr);
                return 64;
            }
            value = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--lang="))) {
            value = args[i].mid(7);
            args.remove(i);
        } else {
            continue;
        }
        const std::optional<zel::ProgramLanguage> chosen = zel::ParseProgramLanguage(value);
        if (!chosen) {
            std::fprintf(stderr, "zelctl: --lang takes ru or en, not '%s'\n", value.toLocal8Bit().constData());
            return 64;
        }
        language = *chosen;
        --i;
    }
    zel::InstallProgramTranslation(language);
    const std::vector<Command> commands = allCommands();
    if (args.isEmpty()) {
        printUsage(commands, stderr);
        return 64;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printUsage(commands, stdout);
        return 0;
    }
    for (const Command& c : commands) {
        if (args[0] != QLatin1String(c.name))
            continue;
        const QStringList rest = args.mid(1);
        if (rest.contains("--help") || rest.contains("-h")) {
            std::fputs(c.usage, stdout);
            return 0;
        }
        return c.run(rest);
    }
    std::fprintf(stderr, "zelctl: unknown command '%s'\n\n", args[0].toLocal8Bit().constData());
    printUsage(commands, stderr);
    return 64;
}
