// The registry shared by processes: zelctl stations provisioning into one PostgreSQL at
// once, the spool while the server is down, and processes killed mid-operation.
#include "../cli/cli_harness.h"
#include "registry/registry.h"
#include "registry_backend.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace zel::registry;
using namespace zel::cli_test;

namespace {

class RegistryProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each zelctl of a test keeps its spool in this test's folder, never the user's.
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env_.remove(QStringLiteral("ZEL_REGISTRY"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString spool() const { return dir.filePath(QStringLiteral("data/zelconfigurator/registry-spool.sqlite")); }
    void startZelctl(QProcess& p, const QStringList& args)
    {
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral(ZEL_ZELCTL), args);
    }
    int runZelctl(const QStringList& args, QString* err = nullptr)
    {
        QProcess p;
        startZelctl(p, args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    std::unique_ptr<SimulatorProcess> simulator(const QString& name, const QString& imei)
    {
        auto s = std::make_unique<SimulatorProcess>(path(name), QStringList{"--imei", imei});
        EXPECT_TRUE(s->ready());
        return s;
    }
    QString base()
    {
        writeFile(path("base.txt"), "MaskEditPhone[1] = +70000000001\n");
        return path("base.txt");
    }
    // `zelctl provision --wait` on one port until its first result line, then killed.
    void provisionAndKill(const QString& port, const QString& where)
    {
        QProcess p;
        startZelctl(p, {"provision", "--wait", "--port", port, "--base", base(), "--registry", where});
        QByteArray out;
        while (!out.contains('\n') && p.waitForReadyRead(60000))
            out += p.readAllStandardOutput();
        EXPECT_TRUE(out.contains("ok")) << out.constData();
        p.kill();
        p.waitForFinished();
    }

    QTemporaryDir dir;
    QProcessEnvironment env_;
};

TEST_F(RegistryProcesses, TwoStationsProvisioningIntoOnePostgresRecordEveryEventOnce)
{
    auto pg = zel::registry_test::MakePostgresBackend();
    if (!pg->skipReason().isEmpty())
        GTEST_SKIP() << pg->skipReason().toStdString();
    const QString where = pg->freshLocation();
    const QStringList imeis{"350000000000101", "350000000000102", "350000000000103", "350000000000104"};
    std::vector<std::unique_ptr<SimulatorProcess>> sims;
    for (int i = 0; i < 4; ++i)
        sims.push_back(simulator(QStringLiteral("s%1").arg(i), imeis[i]));
    const QString b = base();
    // Both stations write the same configuration: its first store races too.
    QProcess one, two;
    startZelctl(one, {"provision", "--port", path("s0"), "--port", path("s1"), "--base", b, "--registry", where});
    startZelctl(two, {"provision", "--port", path("s2"), "--port", path("s3"), "--base", b, "--registry", where});
    ASSERT_TRUE(one.waitForFinished(120000));
    ASSERT_TRUE(two.waitForFinished(120000));
    EXPECT_EQ(one.exitCode(), 0) << one.readAllStandardError().constData();
    EXPECT_EQ(two.exitCode(), 0) << two.readAllStandardError().constData();
    EXPECT_FALSE(one.readAllStandardError().contains("warning"));

    Location l;
    QString error;
    ASSERT_TRUE(ParseLocation(where, &l, &error));
    auto r = Registry::open(l, spool());
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    const auto units = r->units({}, &error);
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 4);
    std::optional<qint64> config;
    for (const QString& imei : imeis) {
        const auto h = r->history(imei, &error);
        ASSERT_TRUE(h && h->size() == 1) << imei.toStdString();
        EXPECT_EQ(h->at(0).operation, "provision");
        EXPECT_EQ(h->at(0).result, "ok");
        ASSERT_TRUE(h->at(0).config);
        if (config) {
            EXPECT_EQ(*config, *h->at(0).config); // one configuration for all four
        }
        config = h->at(0).config;
    }
}

TEST_F(RegistryProcesses, EventsSpooledWhilePostgresIsDownArriveOnceItRunsAgain)
{
    auto pg = zel::registry_test::MakePostgresBackend();
    if (!pg->skipReason().isEmpty())
        GTEST_SKIP() << pg->skipReason().toStdString();
    const QString where = pg->freshLocation();
    auto sim = simulator("a", "350000000000201");
    ASSERT_TRUE(pg->stopServer());
    QString err;
    EXPECT_EQ(runZelctl({"read", "--port", path("a"), "-o", path("1.cnt"), "--registry", where}, &err), 0);
    EXPECT_TRUE(err.contains("spool (1 waiting)")) << err.toStdString();
    // Killed while waiting for the next controller, with its event in the spool.
    provisionAndKill(path("a"), where);
    ASSERT_TRUE(pg->startServer());
    sim->stop();

    Location l;
    QString error;
    ASSERT_TRUE(ParseLocation(where, &l, &error));
    auto r = Registry::open(l, spool());
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    EXPECT_EQ(r->pending(), 0);
    const auto h = r->history("350000000000201", &error);
    ASSERT_TRUE(h);
    ASSERT_EQ(h->size(), 2);
    EXPECT_EQ(h->at(0).operation, "provision"); // in their order
    EXPECT_EQ(h->at(1).operation, "read");
    // A second delivery attempt finds nothing to add.
    auto again = Registry::open(l, spool());
    EXPECT_EQ(again->history("350000000000201", &error)->size(), 2);
}

TEST_F(RegistryProcesses, AProcessKilledMidOperationLeavesAnSqliteRegistryThatOpens)
{
    const QString where = path("registry.sqlite");
    auto sim = simulator("a", "350000000000301");
    provisionAndKill(path("a"), where);
    sim->stop();
    Location l;
    QString error;
    ASSERT_TRUE(ParseLocation(where, &l, &error));
    auto r = Registry::open(l, spool());
    ASSERT_TRUE(r->available()) << r->problem().toStdString();
    const auto h = r->history("350000000000301", &error);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->size(), 1);
    // And it takes new events.
    Event e;
    e.imei = QStringLiteral("350000000000301");
    EXPECT_EQ(r->record(e), RecordResult::Stored);
}

} // namespace
