#pragma once
// Where the registry of units lives: nowhere, an SQLite file, or a PostgreSQL database.

#include <QString>

namespace zel::registry {

struct Location {
    enum Kind { None, Sqlite, Postgres };
    Kind kind = None;
    QString path;       // Sqlite: the database file
    QString user;       // Postgres
    QString password;   // Postgres; empty: libpq takes it from ~/.pgpass
    QString host;       // Postgres: a name, an address or a socket directory
    int port = -1;      // Postgres; -1: the driver's default
    QString database;   // Postgres
    QString options;    // Postgres: extra connect options ("connect_timeout=3")

    // The location as the user may see it: never the password.
    QString display() const;
    // The same text, also the key that ties spooled events to their database.
    QString key() const { return display(); }
};

// "none", "postgresql://user[:password]@host[:port]/db[?host=/socket/dir&port=N]" or a file
// path. False with the reason on a malformed URL.
bool ParseLocation(const QString& text, Location* out, QString* error);

// The shared default file of the window and zelctl, and the spool beside it.
QString DefaultRegistryPath();
QString DefaultSpoolPath();

// --registry if given, else ZEL_REGISTRY, else the default file.
QString ChosenLocationText(const QString& option);

} // namespace zel::registry
