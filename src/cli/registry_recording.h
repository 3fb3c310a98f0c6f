#pragma once
// zelctl's side of the registry of units: the --registry option and the events of the
// device commands. A registry problem is a warning on stderr; it never changes an exit code.

#include "link/sequences.h"
#include "registry/registry.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zel::cli {

#define ZEL_REGISTRY_HELP                                                                          \
    "  --registry WHERE  the registry of units that records this operation: a file (SQLite),\n"    \
    "                 postgresql://user@host:port/db, or none; default ZEL_REGISTRY, else the\n"     \
    "                 shared file in the user's data folder\n"

// Removes "--registry VALUE" from args. False (with a message) when the value is missing.
bool TakeRegistryOption(const char* command, QStringList& args, QString* value);

// Whether the chosen registry (option, ZEL_REGISTRY or the default) records anything.
bool recordsSomewhere(const QString& option);

// Records events of one command to the chosen registry, opened when the first event comes
// (after the device operation, so a slow server never delays the controller).
class CommandRecorder {
public:
    explicit CommandRecorder(QString option) : option_(std::move(option)) {}

    // A device sequence's event. area: what the controller holds afterwards, if known.
    void record(registry::Operation op, const QString& port, const SequenceResult& r, int exitCode,
                const QString& failureText, std::optional<QByteArray> area);
    void record(registry::Event event);

private:
    QString option_;
};

} // namespace zel::cli
