/*
 * Implements the two zelctl commands that work on configuration files alone, with no controller
 * involved. One writes the factory image to a file; the other loads a file and reports whether it
 * is a usable configuration. Both start from an image filled by BuildDefaultImage, send errors
 * through printErr and return the exit codes listed in their usage texts. fileCommands ties those
 * texts and functions to the command names.
 */
#include "cli/commands.h"

#include "files/config_file.h"
#include "image/configuration.h"

#include <QCoreApplication>
#include <cstdio>

namespace zel::cli {

namespace {

// Errors go to stderr in the local 8-bit encoding, one line each.
void printErr(const QString& s)
{
    std::fputs(s.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

// Accepts only -o or --output followed by a value, and a later -o replaces an earlier one. An -o
// given as the last argument has no value, so it fails as an unexpected argument with code 64.
int runDefaults(const QStringList& args)
{
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size())
            out = args[++i];
        else {
            printErr(QStringLiteral("zelctl defaults: unexpected argument: ") + args[i]);
            return 64;
        }
    }
    if (out.isEmpty()) {
        printErr(QStringLiteral("zelctl defaults: -o FILE is required"));
        return 64;
    }
    DeviceImage image;
    BuildDefaultImage(image);
    QString reason;
    // Any nonzero result of the write is exit code 1, and the reason from WriteConfigurationFile
    // is printed after the file name.
    if (WriteConfigurationFile(image, out, &reason) != 0) {
        printErr(QCoreApplication::translate("ZelctlMessages", "Невозможно сохранить файл: %1: %2").arg(out, reason));
        return 1;
    }
    return 0;
}

int runCheck(const QStringList& args)
{
    if (args.size() != 1) {
        printErr(QStringLiteral("zelctl check: exactly one FILE is required"));
        return 64;
    }
    DeviceImage image;
    // The image holds the factory defaults before the file is read over it.
    BuildDefaultImage(image);
    const int result = ReadConfigurationFile(image, args[0]);
    const QString verdict = result == ConfigLoaded ? QCoreApplication::translate("ZelctlMessages", "OK: конфигурация загружена")
                                                   : ConfigReadMessage(result);
    std::fputs((args[0] + QStringLiteral(": ") + verdict + '\n').toLocal8Bit().constData(), stdout);
    // The read result is returned as the exit code itself, so the codes in the usage text (0
    // loaded, up to 3 for another version) are its values.
    return result;
}

} // namespace

std::vector<Command> fileCommands()
{
    return {
        {"defaults", "write the factory configuration file",
         "Usage: zelctl defaults -o FILE\n"
         "Writes the factory configuration as a .cnt file, byte for byte what the\n"
         "configurator saves right after \"Установить стандартную конфигурацию\".\n"
         "Exit codes: 0 written, 1 the file could not be written, 64 bad arguments.\n",
         runDefaults},
        {"check", "check a configuration file",
         "Usage: zelctl check FILE\n"
         "Reads FILE as a configuration file and prints the verdict in one line.\n"
         "Exit codes: 0 loaded, 1 cannot open, 2 unknown format (header or checksum),\n"
         "3 a configuration of another version, 64 bad arguments.\n",
         runCheck},
    };
}

} // namespace zel::cli
