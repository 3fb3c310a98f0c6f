#pragma once
// zelctl sub-commands. Each group lives in its own file and is listed by main().

#include <QStringList>
#include <memory>
#include <vector>

namespace zel {
class DeviceImage;
class TraceLog;
struct IdentityTexts;
}

namespace zel::cli {

struct Command {
    const char* name;
    const char* summary;   // one line for `zelctl --help`
    const char* usage;     // full text for `zelctl NAME --help`
    int (*run)(const QStringList& args); // args after the command name; returns the exit code
};

std::vector<Command> fileCommands(); // defaults, check
std::vector<Command> linkCommands(); // simulate, identify, ... (device link)
std::vector<Command> textCommands(); // show, diff, export, import, set, get (field meanings)
std::vector<Command> provisionCommands(); // provision (many controllers, one base, a journal)
std::vector<Command> portCommands(); // ports (finding the controller)
std::vector<Command> registryCommands(); // units, history, checkout, site (the registry of units)
std::vector<Command> passportCommands(); // passport (the configuration on paper)

// Whether stderr is a terminal: colours and progress bars only then.
bool StderrIsTerminal();

// The log of --trace FILE (nullptr without one). When the file cannot be written, a
// message goes to stderr and *failed is set.
std::shared_ptr<TraceLog> OpenTraceLog(const QString& path, bool* failed);

// Reads the controller's configuration area on `port` into `image` (identify, password,
// read, validity check), with progress on stderr. linkArgs: --password and --trace with
// their values. Returns the exit code of the link
// commands (0 when read).
// registry: the --registry value (empty: the default) that records the read.
// identity: when given, receives the identity texts of the controller that answered.
int readControllerConfiguration(const QString& port, const QStringList& passwordArg, DeviceImage& image,
                                const QString& registry = {}, IdentityTexts* identity = nullptr);

} // namespace zel::cli
