#pragma once
// The databases the registry tests run against: an SQLite file always, and a throwaway
// PostgreSQL cluster when Debian's postgresql binaries are installed.

#include "registry/registry_location.h"

#include <QString>
#include <memory>

namespace zel::registry_test {

class Backend {
public:
    virtual ~Backend() = default;
    virtual QString name() const = 0;
    // Empty when it cannot run here; skipReason() says why.
    virtual QString skipReason() const { return {}; }
    // The location text of a fresh, empty database.
    virtual QString freshLocation() = 0;
    // Stops and starts the server (PostgreSQL only); false when not supported.
    virtual bool stopServer() { return false; }
    virtual bool startServer() { return false; }
};

std::unique_ptr<Backend> MakeSqliteBackend();
// One cluster for the whole test program, started on first use.
std::unique_ptr<Backend> MakePostgresBackend();

} // namespace zel::registry_test
