// The registry against each database it supports: what an operation leaves behind, the
// unit's state, configurations kept once, exactly-once delivery and the spool.
#include "registry/registry.h"
#include "registry_backend.h"

#include "files/config_file.h"
#include "image/device_image.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel::registry;
using zel::registry_test::Backend;

namespace {

QByteArray area(char fill, const QByteArray& password = {})
{
    QByteArray a(zel::kConfigurationSize, fill);
    for (int i = 0; i < zel::kPasswordSize; ++i)
        a[zel::kPasswordOffset + i] = i < password.size() ? password[i] : '\0';
    return a;
}

Event event(const QString& imei, Operation op, std::optional<QByteArray> a = std::nullopt, qint64 time = 0)
{
    Event e;
    e.imei = imei;
    e.port = QStringLiteral("/dev/ttyUSB0");
    e.model = QStringLiteral("KV-20M");
    e.hardware = QStringLiteral("12.02");
    e.firmware = QStringLiteral("01.04");
    e.operation = op;
    e.area = std::move(a);
    e.timeMs = time;
    return e;
}

class RegistryTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        backend_ = QLatin1String(GetParam()) == QLatin1String("SQLite") ? zel::registry_test::MakeSqliteBackend()
                                                                         : zel::registry_test::MakePostgresBackend();
        if (!backend_->skipReason().isEmpty())
            GTEST_SKIP() << backend_->skipReason().toStdString();
        ASSERT_TRUE(ParseLocation(backend_->freshLocation(), &location_, &error_)) << error_.toStdString();
        spool_ = spoolDir_.filePath(QStringLiteral("spool.sqlite"));
    }
    std::unique_ptr<Registry> open() { return Registry::open(location_, spool_); }

    std::unique_ptr<Backend> backend_;
    Location location_;
    QTemporaryDir spoolDir_;
    QString spool_;
    QString error_;
};

TEST_P(RegistryTest, ReadKeepsTheAreaWithoutThePasswordAndTheUnitKnowsIt)
{
    auto r = open();
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    ASSERT_EQ(r->record(event("111", Operation::Read, area('a', "secret"))), RecordResult::Stored) << r->problem().toStdString();

    const auto u = r->unit("111", &error_);
    ASSERT_TRUE(u) << error_.toStdString();
    EXPECT_EQ(u->state, UnitState::Known);
    EXPECT_EQ(u->configurations, 1);
    EXPECT_EQ(u->model, "KV-20M");
    EXPECT_EQ(u->version, "01.04");
    EXPECT_EQ(u->lastOperation, "read");
    EXPECT_EQ(u->lastResult, "ok");

    const auto held = r->configuration("111", std::nullopt, &error_);
    ASSERT_TRUE(held) << error_.toStdString();
    EXPECT_EQ(*held, area('a')); // the password is blank, every other byte as read

    const auto h = r->history("111", &error_);
    ASSERT_TRUE(h && h->size() == 1);
    EXPECT_EQ(h->at(0).operation, "read");
    EXPECT_EQ(h->at(0).result, "ok");
    ASSERT_TRUE(h->at(0).config);
    EXPECT_EQ(h->at(0).sha256, AreaSha256(area('a')));
    EXPECT_FALSE(h->at(0).operatorName.isEmpty());
    EXPECT_FALSE(h->at(0).host.isEmpty());
}

TEST_P(RegistryTest, ConfigurationsAreKeptOncePerContent)
{
    auto r = open();
    // The same content with two passwords is one configuration.
    r->record(event("111", Operation::Read, area('a', "one")));
    r->record(event("111", Operation::Write, area('a', "two")));
    r->record(event("222", Operation::Read, area('a')));
    r->record(event("111", Operation::Compare, area('b')));

    const auto h = r->history("111", &error_);
    ASSERT_TRUE(h && h->size() == 3);
    EXPECT_EQ(h->at(1).config, h->at(2).config);
    EXPECT_NE(h->at(0).config, h->at(1).config);
    EXPECT_EQ(r->unit("111", &error_)->configurations, 2);
    EXPECT_EQ(r->unit("222", &error_)->configurations, 1);
    EXPECT_EQ(r->history("222", &error_)->at(0).config, h->at(1).config);
    // An earlier version stays reachable by its id; one the unit never held is refused.
    EXPECT_EQ(r->configuration("111", h->at(2).config, &error_), area('a'));
    EXPECT_EQ(r->configuration("111", h->at(0).config, &error_), area('b'));
    EXPECT_FALSE(r->configuration("222", h->at(0).config, &error_));
}

TEST_P(RegistryTest, AnInterruptedWriteMakesTheConfigurationUnknownUntilSettled)
{
    auto r = open();
    r->record(event("111", Operation::Read, area('a'), 1000));
    Event failed = event("111", Operation::Write, std::nullopt, 2000);
    failed.ok = false;
    failed.failure = QStringLiteral("Ошибка передачи данных");
    failed.exitClass = 2;
    failed.interrupted = true;
    r->record(failed);

    auto u = r->unit("111", &error_);
    EXPECT_EQ(u->state, UnitState::Interrupted);
    EXPECT_EQ(u->interruptedMs, 2000);
    EXPECT_EQ(u->lastResult, "Ошибка передачи данных");
    EXPECT_FALSE(r->configuration("111", std::nullopt, &error_));
    EXPECT_TRUE(error_.contains("interrupted")) << error_.toStdString();

    // A failure that wrote nothing (password refused) settles nothing either way.
    Event refused = event("111", Operation::Read, std::nullopt, 3000);
    refused.ok = false;
    refused.failure = QStringLiteral("refused");
    r->record(refused);
    EXPECT_EQ(r->unit("111", &error_)->state, UnitState::Interrupted);

    r->record(event("111", Operation::Read, area('c'), 4000));
    u = r->unit("111", &error_);
    EXPECT_EQ(u->state, UnitState::Known);
    EXPECT_EQ(r->configuration("111", std::nullopt, &error_), area('c'));

    const auto h = r->history("111", &error_);
    ASSERT_EQ(h->size(), 4);
    EXPECT_EQ(h->at(0).timeMs, 4000); // newest first
    EXPECT_EQ(h->at(3).timeMs, 1000);
    EXPECT_FALSE(h->at(2).config);
    EXPECT_EQ(h->at(2).exitClass, 2);
}

TEST_P(RegistryTest, AnEventIsStoredOnceAndALateOneNeverHidesANewerState)
{
    auto r = open();
    Event e = event("111", Operation::Read, area('n'), 5000);
    e.uuid = QByteArray(16, '\x07');
    EXPECT_EQ(r->record(e), RecordResult::Stored);
    EXPECT_EQ(r->record(e), RecordResult::Stored);
    EXPECT_EQ(r->history("111", &error_)->size(), 1);

    // Delivered later from some station's spool, but older.
    r->record(event("111", Operation::Write, area('o'), 1000));
    const auto u = r->unit("111", &error_);
    EXPECT_EQ(u->lastOperation, "read");
    EXPECT_EQ(r->configuration("111", std::nullopt, &error_), area('n'));
    EXPECT_EQ(u->configurations, 2);
}

TEST_P(RegistryTest, SiteCommentAndFilter)
{
    auto r = open();
    r->record(event("860000000000001", Operation::Read, area('a')));
    r->record(event("860000000000002", Operation::Read, area('a')));
    ASSERT_TRUE(r->setSite("860000000000001", QStringLiteral("Котельная №3"), QStringLiteral("100%"), &error_))
        << error_.toStdString();
    // A site without a comment keeps the comment; a unit never seen is created.
    ASSERT_TRUE(r->setSite("860000000000001", QStringLiteral("КОТЕЛЬНАЯ №4"), std::nullopt, &error_));
    ASSERT_TRUE(r->setSite("999", QStringLiteral("склад"), std::nullopt, &error_));

    const struct {
        const char* filter;
        QStringList imeis;
    } cases[] = {
        {"", {"860000000000001", "860000000000002", "999"}},
        {"котельная", {"860000000000001"}},  // case-blind in Cyrillic too
        {"0002", {"860000000000002"}},
        {"100%", {"860000000000001"}},       // the comment; % is a character, not a wildcard
        {"1_0", {}},
        {"СКЛАД", {"999"}},
    };
    for (const auto& c : cases) {
        const auto rows = r->units(QString::fromUtf8(c.filter), &error_);
        ASSERT_TRUE(rows) << error_.toStdString();
        QStringList imeis;
        for (const UnitRow& u : *rows)
            imeis << u.imei;
        EXPECT_EQ(imeis, c.imeis) << c.filter;
    }
    const auto u = r->unit("860000000000001", &error_);
    EXPECT_EQ(u->site, QStringLiteral("КОТЕЛЬНАЯ №4"));
    EXPECT_EQ(u->comment, "100%");
    EXPECT_EQ(r->unit("999", &error_)->state, UnitState::Unknown);
}

TEST_P(RegistryTest, ReopeningKeepsEverythingAndANewerSchemaIsRefused)
{
    {
        auto r = open();
        r->record(event("111", Operation::Read, area('a')));
    }
    auto r = open();
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    EXPECT_EQ(r->history("111", &error_)->size(), 1);

    {
        const QString name = QStringLiteral("schema-bump");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(location_.kind == Location::Postgres ? "QPSQL" : "QSQLITE", name);
            db.setDatabaseName(location_.kind == Location::Postgres ? location_.database : location_.path);
            db.setHostName(location_.host);
            db.setUserName(location_.user);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(Registry::schemaVersion() + 1)));
        }
        QSqlDatabase::removeDatabase(name);
    }
    auto newer = open();
    EXPECT_FALSE(newer->available());
    EXPECT_TRUE(newer->problem().contains("newer")) << newer->problem().toStdString();
    // The operation is still recorded, in the spool.
    EXPECT_EQ(newer->record(event("111", Operation::Read)), RecordResult::Spooled);
    EXPECT_EQ(newer->pending(), 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, RegistryTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

// ---- the spool (SQLite: a database that cannot be created until a folder frees up) --

TEST(RegistrySpool, EventsWaitWhileTheDatabaseIsUnreachableAndArriveInOrderOnce)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly); // a file where the database's folder must be
    Location where;
    QString error;
    ASSERT_TRUE(ParseLocation(blocker + QStringLiteral("/registry.sqlite"), &where, &error));
    const QString spool = dir.filePath(QStringLiteral("spool.sqlite"));

    {
        auto r = Registry::open(where, spool);
        EXPECT_FALSE(r->available());
        EXPECT_FALSE(r->problem().isEmpty());
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(r->record(event("111", Operation::Read, area(char('0' + i)), i * 1000)), RecordResult::Spooled);
        EXPECT_EQ(r->pending(), 3);
    }
    {
        // Another location's spooled events are not delivered to this one.
        Location other;
        ASSERT_TRUE(ParseLocation(dir.filePath(QStringLiteral("other.sqlite")), &other, &error));
        auto r = Registry::open(other, spool);
        EXPECT_TRUE(r->available());
        EXPECT_EQ(r->pending(), 0);
        EXPECT_EQ(r->units({}, &error)->size(), 0);
    }
    ASSERT_TRUE(QFile::remove(blocker));
    auto r = Registry::open(where, spool);
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    EXPECT_EQ(r->pending(), 0);
    const auto h = r->history("111", &error);
    ASSERT_TRUE(h && h->size() == 3);
    EXPECT_EQ(h->at(0).timeMs, 3000);
    EXPECT_EQ(r->configuration("111", std::nullopt, &error), area('3'));
    // Opening again delivers nothing twice.
    auto again = Registry::open(where, spool);
    EXPECT_EQ(again->history("111", &error)->size(), 3);
}

TEST(RegistryLocation, ParsesAndNeverShowsThePassword)
{
    const struct {
        const char* text;
        Location::Kind kind;
        const char* host;
        int port;
        const char* database;
        const char* display;
    } cases[] = {
        {"none", Location::None, "", -1, "", "none"},
        {"", Location::None, "", -1, "", "none"},
        {"postgresql://ops:s3cr%40t@db.local:5433/units", Location::Postgres, "db.local", 5433, "units",
         "postgresql://ops@db.local:5433/units"},
        {"postgres://ops@db.local/units", Location::Postgres, "db.local", -1, "units", "postgresql://ops@db.local/units"},
        {"postgresql://ops:pw@/units?host=/run/pg&port=5999", Location::Postgres, "/run/pg", 5999, "units",
         "postgresql://ops@/units?host=/run/pg&port=5999"},
    };
    for (const auto& c : cases) {
        Location l;
        QString error;
        ASSERT_TRUE(ParseLocation(QString::fromUtf8(c.text), &l, &error)) << c.text;
        EXPECT_EQ(l.kind, c.kind) << c.text;
        EXPECT_EQ(l.host, c.kind == Location::Postgres ? QString::fromUtf8(c.host) : QString()) << c.text;
        EXPECT_EQ(l.port, c.port) << c.text;
        EXPECT_EQ(l.database, QString::fromUtf8(c.database)) << c.text;
        EXPECT_EQ(l.display(), QString::fromUtf8(c.display)) << c.text;
    }
    Location l;
    QString error;
    ASSERT_TRUE(ParseLocation("postgresql://ops:s3cr%40t@db/units", &l, &error));
    EXPECT_EQ(l.password, "s3cr@t");
    EXPECT_FALSE(ParseLocation("postgresql://ops:s3cret@db", &l, &error));
    EXPECT_FALSE(error.contains("s3cret"));
    ASSERT_TRUE(ParseLocation("relative/file.sqlite", &l, &error));
    EXPECT_EQ(l.kind, Location::Sqlite);
}

} // namespace
