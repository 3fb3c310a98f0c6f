#include "registry/registry_location.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace zel::registry {

QString Location::display() const
{
    switch (kind) {
    case None:
        return QStringLiteral("none");
    case Sqlite:
        return QFileInfo(path).absoluteFilePath();
    case Postgres: {
        QString text = QStringLiteral("postgresql://");
        if (!user.isEmpty())
            text += user + QLatin1Char('@');
        if (!host.startsWith(QLatin1Char('/')))
            text += host;
        if (port > 0 && !host.startsWith(QLatin1Char('/')))
            text += QLatin1Char(':') + QString::number(port);
        text += QLatin1Char('/') + database;
        if (host.startsWith(QLatin1Char('/'))) {
            text += QStringLiteral("?host=") + host;
            if (port > 0)
                text += QStringLiteral("&port=") + QString::number(port);
        }
        return text;
    }
    }
    return {};
}

bool ParseLocation(const QString& text, Location* out, QString* error)
{
    *out = Location{};
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return true;
    if (!t.startsWith(QLatin1String("postgresql://")) && !t.startsWith(QLatin1String("postgres://"))) {
        out->kind = Location::Sqlite;
        out->path = t;
        return true;
    }
    // Parsed by hand: QUrl does not take the empty host of a socket-directory URL.
    static const QRegularExpression re(QStringLiteral(
        R"(^postgres(?:ql)?://(?:([^:@/]*)(?::([^@/]*))?@)?([^:/?]*)(?::(\d+))?/([^?/]+)(?:\?(.*))?$)"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) {
        // The text may hold a password: the reason never repeats it.
        *error = QStringLiteral("malformed PostgreSQL URL (postgresql://user@host:port/db)");
        return false;
    }
    auto decode = [](const QString& s) { return QUrl::fromPercentEncoding(s.toUtf8()); };
    out->kind = Location::Postgres;
    out->user = decode(m.captured(1));
    out->password = decode(m.captured(2));
    out->host = decode(m.captured(3));
    out->port = m.captured(4).isEmpty() ? -1 : m.captured(4).toInt();
    out->database = decode(m.captured(5));
    const QUrlQuery query(m.captured(6));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name == QLatin1String("host"))
            out->host = value;
        else if (name == QLatin1String("port"))
            out->port = value.toInt();
        else if (name == QLatin1String("connect_timeout"))
            out->options = QStringLiteral("connect_timeout=") + QString::number(value.toInt());
        else {
            *error = QStringLiteral("unknown PostgreSQL URL parameter ") + name;
            return false;
        }
    }
    if (out->options.isEmpty())
        out->options = QStringLiteral("connect_timeout=5"); // a station never waits long for a gone server
    if (out->host.isEmpty())
        out->host = QStringLiteral("localhost");
    return true;
}

namespace {
// The window and zelctl have different application names, so their AppDataLocation
// differ; both use this one folder so that they share one file.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zelconfigurator");
}
} // namespace

QString DefaultRegistryPath()
{
    return dataFolder() + QStringLiteral("/registry.sqlite");
}

QString DefaultSpoolPath()
{
    return dataFolder() + QStringLiteral("/registry-spool.sqlite");
}

QString ChosenLocationText(const QString& option)
{
    if (!option.isEmpty())
        return option;
    const QString env = qEnvironmentVariable("ZEL_REGISTRY");
    if (!env.isEmpty())
        return env;
    return DefaultRegistryPath();
}

} // namespace zel::registry
