// zelctl and the registry of units, end to end: `zelctl simulate` controllers on
// pseudo-terminals, the device commands recording into an SQLite registry, and what
// history and checkout say against what each simulator holds.
#include "cli_harness.h"
#include "files/config_file.h"
#include "image/configuration.h"
#include "registry/registry.h"
#include "sim/sim_engine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zel {
namespace {

using namespace cli_test;

// Every zelctl this program starts records nowhere unless a test names a registry, and
// its spool (beside the default file) lands in a folder of this run, never the user's.
struct QuietRegistry {
    // Members are built before this body runs, so the temporary folder already exists when its
    // path is exported. A ZEL_REGISTRY already set outside is left as it is; otherwise every child
    // zelctl gets "none" unless a test passes --registry.
    QuietRegistry()
    {
        if (!qEnvironmentVariableIsSet("ZEL_REGISTRY"))
            qputenv("ZEL_REGISTRY", "none");
        if (data.isValid())
            qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    }
    // Lives as long as the static object below, so the folder and anything spooled into it last
    // until the test program exits.
    QTemporaryDir data;
};
// A namespace-scope object: its constructor runs during static initialisation, before any test
// starts a zelctl, so every child process inherits these variables.
const QuietRegistry quietRegistry;

constexpr const char* kImeiA = "350000000000011";
constexpr const char* kImeiB = "350000000000012";

// Reads the simulator's saved state and returns its area 1, or an empty array when the state file
// cannot be loaded. The tests call it only after stop(), once the simulator has saved its state.
QByteArray heldConfiguration(const QString& stateFile)
{
    sim::SimEngine engine;
    if (!engine.loadState(stateFile))
        return {};
    return engine.area(1);
}

// Parses configuration-file bytes onto a default image and cuts out the configuration slice, so a
// checked-out file can be compared with a simulator's area 1. Any load result other than
// ConfigLoaded gives an empty array, which then fails the comparison instead of passing silently.
QByteArray areaOfFile(const QByteArray& cnt)
{
    DeviceImage image;
    BuildDefaultImage(image);
    if (ReadConfigurationBytes(image, cnt) != ConfigLoaded)
        return {};
    return image.slice(kConfigurationOffset, kConfigurationSize);
}

class RegistryCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString registry() const { return path("registry.sqlite"); }
    // The state file is the port name plus ".state" in the same folder, which is the path
    // heldConfiguration is later given. A simulator that is not ready records a failure but the
    // test goes on.
    std::unique_ptr<SimulatorProcess> simulator(const QString& name, const char* imei, const QStringList& extra = {})
    {
        auto s = std::make_unique<SimulatorProcess>(
            path(name), QStringList{"--imei", QString::fromLatin1(imei), "--state", path(name + ".state")} + extra);
        EXPECT_TRUE(s->ready());
        return s;
    }
    // Every command sent through here records into this test's own registry file, not the one set
    // by QuietRegistry.
    CliResult run(QStringList args) { return zelctl(args << "--registry" << registry()); }
    // Requires exit code 0 and parses stdout as a JSON array. Output that is not an array parses
    // to an empty one, so size checks catch it.
    QJsonArray json(const QStringList& args)
    {
        const CliResult r = run(QStringList(args) << "--json");
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    // The old output file is removed first so that a failed checkout cannot return bytes left by
    // an earlier call. A non-zero exit gives an empty array, and an empty version means the newest
    // configuration is asked for.
    QByteArray checkout(const char* imei, const QString& version = {})
    {
        QStringList args{"checkout", QString::fromLatin1(imei), "-o", path("out.cnt")};
        if (!version.isEmpty())
            args << "--version" << version;
        QFile::remove(path("out.cnt"));
        const CliResult r = run(args);
        return r.code == 0 ? readFile(path("out.cnt")) : QByteArray();
    }
    // A configuration file unlike the simulator's factory one.
    QString otherConfiguration()
    {
        // Factory defaults with one phone changed, so its configuration differs from what a fresh
        // simulator holds.
        const CliResult d = zelctl({"defaults", "-o", path("other.cnt")});
        EXPECT_EQ(d.code, 0);
        const CliResult s = zelctl({"set", path("other.cnt"), "MaskEditPhone[1]=+79990000001"});
        EXPECT_EQ(s.code, 0) << s.err.toStdString();
        return path("other.cnt");
    }
};

TEST_F(RegistryCli, ReadWriteAndCompareLeaveHistoryAndCheckoutOfWhatTheControllerHolds)
{
    auto sim = simulator("a", kImeiA, {"--password", "pw1"});
    const CliResult read = run({"read", "--port", path("a"), "--password", "pw1", "-o", path("read.cnt")});
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    EXPECT_EQ(checkout(kImeiA), readFile(path("read.cnt"))); // byte for byte, password blank as in the file

    const QString other = otherConfiguration();
    ASSERT_EQ(run({"write", "--port", path("a"), "--password", "pw1", other}).code, 0);
    // Different from the file read first; the registry keeps what the controller holds.
    EXPECT_EQ(run({"compare", "--port", path("a"), "--password", "pw1", path("read.cnt")}).code, 1);
    // The controller keeps its password, the file has none: different again, yet the
    // configuration kept is the one written, the password being no part of it.
    EXPECT_EQ(run({"compare", "--port", path("a"), "--password", "pw1", other}).code, 1);
    // Stopped first so the state file holds the area left after the write.
    sim->stop();
    // The simulator holds the password pw1 given on its command line, while the registry keeps
    // configurations with the password blanked, so the held area is blanked before the two are
    // compared.
    const QByteArray held = registry::BlankPassword(heldConfiguration(path("a.state")));
    ASSERT_EQ(held.size(), kConfigurationSize);
    EXPECT_EQ(areaOfFile(checkout(kImeiA)), held);
    EXPECT_EQ(checkout(kImeiA), readFile(other));

    // History is newest first: the four events read in the reverse of the order they were run.
    const QJsonArray h = json({"history", kImeiA});
    ASSERT_EQ(h.size(), 4);
    const char* operations[] = {"compare", "compare", "write", "read"};
    const bool ok[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject e = h[i].toObject();
        EXPECT_EQ(e["operation"].toString(), operations[i]) << i;
        EXPECT_EQ(e["result"].toString() == "ok", ok[i]) << i << e["result"].toString().toStdString();
        EXPECT_EQ(e["imei"].toString(), kImeiA);
        EXPECT_EQ(e["port"].toString(), path("a"));
        EXPECT_EQ(e["model"].toString(), "KV-20M");
        EXPECT_EQ(e["version"].toString(), "01.04");
        for (const char* key : {"id", "time", "operator", "host", "config", "sha256"})
            EXPECT_TRUE(e.contains(key)) << key;
        // config is a numeric id of a stored configuration, the same id checkout --version accepts
        // below.
        EXPECT_TRUE(e["config"].isDouble()) << i;
    }
    // Every event after the write saw the written configuration; the read saw another.
    EXPECT_EQ(h[0].toObject()["config"], h[2].toObject()["config"]);
    EXPECT_EQ(h[1].toObject()["config"], h[2].toObject()["config"]);
    EXPECT_NE(h[3].toObject()["config"], h[2].toObject()["config"]);
    // The newest event's hash is the hash of the blanked area the controller actually holds.
    EXPECT_EQ(h[0].toObject()["sha256"].toString(), registry::AreaSha256(held));
    // The first version is still there by its id.
    EXPECT_EQ(checkout(kImeiA, QString::number(h[3].toObject()["config"].toInteger())), readFile(path("read.cnt")));

    const QJsonArray units = json({"units"});
    ASSERT_EQ(units.size(), 1);
    const QJsonObject u = units[0].toObject();
    EXPECT_EQ(u["imei"].toString(), kImeiA);
    EXPECT_EQ(u["state"].toString(), "known");
    EXPECT_EQ(u["last_operation"].toString(), "compare");
    EXPECT_NE(u["last_result"].toString(), "ok");
    // Two stored configurations, the one read and the one written. The compares after the write
    // point to the written one, as checked above, rather than adding new ones.
    EXPECT_EQ(u["configurations"].toInt(), 2);
    for (const char* key : {"site", "comment", "model", "version", "last_time"})
        EXPECT_TRUE(u.contains(key)) << key;

    // The unit filter matches the site without regard to case ("насосная" finds "Насосная 2") and
    // also searches the comment, since "шкаф" finds this unit.
    ASSERT_EQ(run({"site", kImeiA, "Насосная 2", "--comment", "шкаф у входа"}).code, 0);
    EXPECT_EQ(json({"units", "насосная"}).size(), 1);
    EXPECT_EQ(json({"units", "нет такого"}).size(), 0);
    EXPECT_EQ(json({"units", "шкаф"})[0].toObject()["site"].toString(), "Насосная 2");
}

TEST_F(RegistryCli, AWriteCutMidwayMakesTheConfigurationUnknownUntilTheNextRead)
{
    // The fault option makes the simulator cut the write partway, so zelctl exits with 2.
    auto sim = simulator("a", kImeiA, {"--fault", "stall:3"});
    const CliResult cut = run({"write", "--port", path("a"), otherConfiguration()});
    EXPECT_EQ(cut.code, 2) << cut.err.toStdString();
    sim->stop();

    const QJsonObject u = json({"units"})[0].toObject();
    EXPECT_EQ(u["state"].toString(), "interrupted");
    EXPECT_EQ(u["last_operation"].toString(), "write");
    EXPECT_NE(u["last_result"].toString(), "ok");
    // Run directly rather than through checkout() so the error text can be checked and the absence
    // of an output file confirmed.
    const CliResult unknown = run({"checkout", kImeiA, "-o", path("out.cnt")});
    EXPECT_NE(unknown.code, 0);
    EXPECT_TRUE(unknown.err.contains("interrupted")) << unknown.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.cnt")));
    // The cut write records no configuration and no hash, because what the controller holds is not
    // known.
    const QJsonObject failed = json({"history", kImeiA})[0].toObject();
    EXPECT_TRUE(failed["config"].isNull());
    EXPECT_TRUE(failed["sha256"].isNull());

    // A new simulator on the same port and state file, without the fault, so the following read
    // completes and makes the unit known again.
    sim = simulator("a", kImeiA);
    ASSERT_EQ(run({"read", "--port", path("a"), "-o", path("after.cnt")}).code, 0);
    sim->stop();
    EXPECT_EQ(json({"units"})[0].toObject()["state"].toString(), "known");
    EXPECT_EQ(checkout(kImeiA), readFile(path("after.cnt")));
    EXPECT_EQ(areaOfFile(checkout(kImeiA)), registry::BlankPassword(heldConfiguration(path("a.state"))));
    // Only two events: the cut write and the read that followed it.
    EXPECT_EQ(json({"history", kImeiA}).size(), 2);
}

TEST_F(RegistryCli, ProvisioningTwoUnitsRecordsWhatEachHolds)
{
    QFile base(path("base.txt"));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.write("MaskEditPhone[1] = +70000000001\n");
    base.close();
    QFile units(path("units.csv"));
    ASSERT_TRUE(units.open(QIODevice::WriteOnly));
    units.write(QStringLiteral("IMEI,MaskEditPhone[2]\r\n%1,+71111111111\r\n%2,+72222222222\r\n").arg(kImeiA, kImeiB).toUtf8());
    units.close();
    auto a = simulator("a", kImeiA);
    auto b = simulator("b", kImeiB);
    // Sent through run, so both units' provisioning is recorded in this test's registry.
    const CliResult r = run({"provision", "--port", path("a"), "--port", path("b"), "--base", path("base.txt"),
                             "--units", path("units.csv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    a->stop();
    b->stop();
    for (const auto& [imei, state] : {std::pair{kImeiA, "a.state"}, std::pair{kImeiB, "b.state"}}) {
        const QJsonArray h = json({"history", imei});
        ASSERT_EQ(h.size(), 1) << imei;
        EXPECT_EQ(h[0].toObject()["operation"].toString(), "provision");
        EXPECT_EQ(h[0].toObject()["result"].toString(), "ok");
        // The port is the state file's first letter, so "a.state" gives path("a").
        EXPECT_EQ(h[0].toObject()["port"].toString(), path(QString::fromLatin1(state).left(1)));
        const QByteArray held = registry::BlankPassword(heldConfiguration(path(state)));
        ASSERT_EQ(held.size(), kConfigurationSize);
        EXPECT_EQ(areaOfFile(checkout(imei)), held) << imei;
    }
    // Each unit got its own row value, so the two stored configurations must differ.
    EXPECT_NE(checkout(kImeiA), checkout(kImeiB));
}

TEST_F(RegistryCli, AnUnreachableRegistryWarnsKeepsTheExitCodeAndDeliversLater)
{
    // A file where the registry's folder must be: it cannot be created until it goes.
    QFile blocker(path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a plain file, so the registry's folder cannot be created while it
    // exists.
    const QString where = path("blocked/registry.sqlite");
    auto sim = simulator("a", kImeiA);
    const CliResult read = zelctl({"read", "--port", path("a"), "-o", path("read.cnt"), "--registry", where});
    // The registry failure only adds a warning about spooling; the read itself still exits with 0.
    EXPECT_EQ(read.code, 0);
    EXPECT_TRUE(read.err.contains("warning") && read.err.contains("spool")) << read.err.toStdString();
    // A failed operation keeps its own exit code too.
    const CliResult refused = zelctl({"read", "--port", path("a"), "--password", "wrong", "-o", path("x.cnt"), "--registry", where});
    EXPECT_EQ(refused.code, 4);
    sim->stop();
    // Queries have nothing to spool and fail outright with 10 while the registry cannot be
    // reached.
    EXPECT_EQ(zelctl({"units", "--registry", where}).code, 10);

    // Once the blocking file is gone, the next zelctl can create the registry and deliver the
    // spooled events, which the following queries check.
    ASSERT_TRUE(QFile::remove(path("blocked")));
    const CliResult units = zelctl({"units", "--json", "--registry", where});
    ASSERT_EQ(units.code, 0) << units.err.toStdString();
    const QJsonArray h = QJsonDocument::fromJson(zelctl({"history", kImeiA, "--json", "--registry", where}).out.toUtf8()).array();
    // Newest first: the read refused for its wrong password, then the successful read.
    ASSERT_EQ(h.size(), 2);
    EXPECT_NE(h[0].toObject()["result"].toString(), "ok");
    EXPECT_EQ(h[1].toObject()["result"].toString(), "ok");
    const CliResult out = zelctl({"checkout", kImeiA, "-o", path("out.cnt"), "--registry", where});
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(readFile(path("out.cnt")), readFile(path("read.cnt")));
    // Delivered once: another open adds nothing.
    EXPECT_EQ(QJsonDocument::fromJson(zelctl({"history", kImeiA, "--json", "--registry", where}).out.toUtf8()).array().size(), 2);
}

} // namespace
} // namespace zel
