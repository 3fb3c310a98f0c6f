// The station against simulated controllers wired straight to their ports: the right
// values reach the right controller, refusals write nothing, a failing unit does not
// stop the others, and station mode serves controllers as they come and go.
#include "image/configuration.h"
#include "image/field_meaning.h"
#include "provision/provision_station.h"
#include "sim/sim_engine.h"
#include "sim/sim_port.h"
#include "files/safe_file.h"
#include "link/frame.h"

#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace zel {
namespace {

using namespace std::chrono_literals;

constexpr const char* kImeiA = "111111111111111";
constexpr const char* kImeiB = "222222222222222";
constexpr const char* kImeiC = "333333333333333";

// Controllers plugged into named ports; they can be plugged and unplugged while the
// station runs. Engines live as long as the rack, so a port never outlives its engine.
class Rack {
public:
    sim::SimEngine& plug(const QString& port, const QString& imei, const QString& faults = {})
    {
        sim::SimOptions options;
        options.identity.imei = imei;
        auto engine = std::make_unique<sim::SimEngine>(options);
        if (!faults.isEmpty())
            engine->setFaults(faults);
        std::lock_guard<std::mutex> lock(mutex_);
        engines_.push_back(std::move(engine));
        slots_[port] = engines_.back().get();
        return *engines_.back();
    }
    void unplug(const QString& port)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_.erase(port);
    }
    // Called on every opening of a port (on the worker thread), before it connects.
    std::function<void(const QString& port, int opening)> onOpen;

    std::unique_ptr<BytePort> port(const QString& name) { return std::make_unique<RackPort>(*this, name); }

private:
    class RackPort : public BytePort {
    public:
        RackPort(Rack& rack, QString name) : rack_(rack), name_(std::move(name)) {}
        QString name() const override { return name_; }
        bool open() override
        {
            if (rack_.onOpen)
                rack_.onOpen(name_, ++openings_);
            sim::SimEngine* engine = nullptr;
            {
                std::lock_guard<std::mutex> lock(rack_.mutex_);
                auto it = rack_.slots_.find(name_);
                engine = it == rack_.slots_.end() ? nullptr : it->second;
            }
            inner_.reset(engine ? new sim::SimEnginePort(*engine, name_) : nullptr);
            return inner_ && inner_->open();
        }
        void close() override
        {
            if (inner_)
                inner_->close();
        }
        bool isOpen() const override { return inner_ && inner_->isOpen(); }
        bool clear() override { return inner_ && inner_->clear(); }
        bool write(const std::uint8_t* d, int n) override { return inner_ && inner_->write(d, n); }
        int read(std::uint8_t* d, int n) override { return inner_ ? inner_->read(d, n) : -1; }

    private:
        Rack& rack_;
        QString name_;
        std::unique_ptr<sim::SimEnginePort> inner_;
        int openings_ = 0;
    };

    std::mutex mutex_;
    std::vector<std::unique_ptr<sim::SimEngine>> engines_;
    std::map<QString, sim::SimEngine*> slots_;
};

QString fieldOf(const QByteArray& area1, const char* key)
{
    DeviceImage image;
    BuildDefaultImage(image);
    image.setArea(1, area1);
    // Texts as stored: a stored administrative password has no control text of its own.
    const FieldEntry& e = *findFieldEntry(QString::fromLatin1(key));
    if (e.field->kind == FieldKind::Text)
        return image.text(e.field->recordOffset(e.record), e.field->width);
    return fieldText(image, e);
}

QString sha256Of(const QByteArray& area1)
{
    DeviceImage image;
    image.setArea(1, area1);
    return ConfigurationSha256(image);
}

class Station : public ::testing::Test {
protected:
    Rack rack;
    QTemporaryDir dir;
    ProvisionPlan plan;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ProvisionRecord> finished;
    std::vector<QString> started;

    void load(const QString& base, const QString& units)
    {
        std::vector<ProvisionSourceError> errors;
        ASSERT_TRUE(plan.loadText(base, "base.txt", units, units.isEmpty() ? QString() : QStringLiteral("u.csv"), &errors))
            << errors.front().text().toStdString();
    }

    ProvisionSettings settings(bool wait = false)
    {
        ProvisionSettings s;
        s.wait = wait;
        s.pollIntervalMs = 10;
        s.portFactory = [this](const QString& name) { return rack.port(name); };
        return s;
    }

    ProvisionEvents events()
    {
        ProvisionEvents e;
        e.unitStarted = [this](const QString& port, const QString& imei, const QString&) {
            std::lock_guard<std::mutex> lock(mutex);
            started.push_back(port + QLatin1Char('=') + imei);
        };
        e.unitFinished = [this](const ProvisionRecord& r) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                finished.push_back(r);
            }
            changed.notify_all();
        };
        return e;
    }

    bool waitForResults(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return finished.size() >= count; });
    }

    const ProvisionRecord* recordOf(const std::vector<ProvisionRecord>& records, const QString& port)
    {
        for (const ProvisionRecord& r : records)
            if (r.port == port)
                return &r;
        return nullptr;
    }

    QStringList journalLines(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(Station, EachControllerGetsItsOwnRowAndAMissingRowIsRefused)
{
    load("MaskEditPhone[1] = +70000000001\n",
         QStringLiteral("IMEI,MaskEditPhone[2],MaskEditPassword\n%1,+71111111111,sms1\n%2,+72222222222,\n").arg(kImeiA, kImeiB));
    sim::SimEngine& a = rack.plug("P1", kImeiA);
    sim::SimEngine& b = rack.plug("P2", kImeiB);
    sim::SimEngine& c = rack.plug("P3", kImeiC);
    const QByteArray untouched = c.area(1);

    ProvisionJournal journal(dir.filePath("journal.csv"));
    ASSERT_TRUE(journal.prepare().isEmpty());
    {
        ProvisionStation station(plan, &journal, settings(), events());
        station.start({"P1", "P2", "P3"});
        station.wait();
        EXPECT_FALSE(station.running());
    }
    ASSERT_EQ(finished.size(), 3u);

    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPhone[1]"), "+70000000001");
    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPhone[2]"), "+71111111111");
    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPassword"), "sms1");
    EXPECT_EQ(fieldOf(b.area(1), "MaskEditPhone[1]"), "+70000000001");
    EXPECT_EQ(fieldOf(b.area(1), "MaskEditPhone[2]"), "+72222222222");
    EXPECT_EQ(fieldOf(b.area(1), "MaskEditPassword"), fieldOf(plan.base().area(1), "MaskEditPassword"));
    EXPECT_EQ(a.restartCount(), 1);
    EXPECT_EQ(c.area(1), untouched);
    EXPECT_EQ(c.restartCount(), 0);

    const ProvisionRecord* ra = recordOf(finished, "P1");
    const ProvisionRecord* rc = recordOf(finished, "P3");
    ASSERT_TRUE(ra && rc);
    EXPECT_TRUE(ra->ok());
    EXPECT_EQ(ra->imei, kImeiA);
    EXPECT_EQ(ra->version, "KV-20M.01.04");
    EXPECT_EQ(ra->sha256, sha256Of(a.area(1))); // the hash is of what the controller holds
    EXPECT_FALSE(rc->ok());
    EXPECT_TRUE(rc->noUnitRow);
    EXPECT_EQ(rc->failure, QStringLiteral("нет строки для IMEI %1 в файле значений").arg(kImeiC));
    EXPECT_TRUE(rc->sha256.isEmpty());
    EXPECT_EQ(started.size(), 2u);

    // The journal: a header, then one line per controller in the order they ended.
    const QStringList lines = journalLines(journal.path());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "time,port,imei,version,result,sha256");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(lines[i], ProvisionJournalLine(finished[std::size_t(i - 1)]));
    const QString lineA = ProvisionJournalLine(*ra);
    const QStringList cells = lineA.split(QLatin1Char(','));
    ASSERT_EQ(cells.size(), 6);
    EXPECT_TRUE(QDateTime::fromString(cells[0], Qt::ISODate).isValid()) << cells[0].toStdString();
    EXPECT_EQ(cells.mid(1), QStringList({"P1", kImeiA, "KV-20M.01.04", "ok", sha256Of(a.area(1))}));
    EXPECT_TRUE(ProvisionJournalLine(*rc).endsWith(QStringLiteral(",%1,KV-20M.01.04,%2,").arg(kImeiC, rc->failure)));
}

TEST_F(Station, WithoutUnitsEveryControllerGetsTheBase)
{
    load("MaskEditPhone[3] = +73333\n", QString());
    sim::SimEngine& a = rack.plug("P1", kImeiA);
    sim::SimEngine& b = rack.plug("P2", kImeiB);
    ProvisionSettings s = settings();
    s.restart = false;
    ProvisionStation station(plan, nullptr, s, events());
    station.start({"P1", "P2"});
    station.wait();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[0].ok() && finished[1].ok());
    EXPECT_EQ(a.area(1), b.area(1));
    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPhone[3]"), "+73333");
    // Without a restart the configuration is applied instead.
    EXPECT_EQ(a.restartCount(), 0);
    EXPECT_EQ(a.appliedCount(), 1);
}

// The line goes away in the middle of one transfer: that unit fails with the port's
// text and the others finish.
TEST_F(Station, AUnitUnpluggedMidTransferFailsAndTheOthersFinish)
{
    load("", QStringLiteral("IMEI,MaskEditPhone[1]\n%1,+71\n%2,+72\n%3,+73\n").arg(kImeiA, kImeiB, kImeiC));
    sim::SimEngine& a = rack.plug("P1", kImeiA);
    rack.plug("P2", kImeiB, "hangup:12");
    sim::SimEngine& c = rack.plug("P3", kImeiC);
    ProvisionStation station(plan, nullptr, settings(), events());
    station.start({"P1", "P2", "P3"});
    station.wait();
    const std::vector<ProvisionRecord> records = station.records();
    ASSERT_EQ(records.size(), 3u);
    const ProvisionRecord* broken = recordOf(records, "P2");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->outcome, SequenceOutcome::LinkFailed);
    EXPECT_EQ(broken->imei, kImeiB);
    EXPECT_TRUE(broken->sha256.isEmpty()); // the controller does not hold that configuration
    EXPECT_TRUE(broken->failure.startsWith(QStringLiteral("Ошибка порта"))) << broken->failure.toStdString();
    EXPECT_TRUE(recordOf(records, "P1")->ok());
    EXPECT_TRUE(recordOf(records, "P3")->ok());
    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPhone[1]"), "+71");
    EXPECT_EQ(fieldOf(c.area(1), "MaskEditPhone[1]"), "+73");
}

// Should another controller answer by the time programming begins, it gets nothing.
TEST_F(Station, ASwappedControllerGetsNothing)
{
    load("", QStringLiteral("IMEI,MaskEditPhone[1]\n%1,+71\n%2,+72\n").arg(kImeiA, kImeiB));
    rack.plug("P1", kImeiA);
    sim::SimEngine* other = nullptr;
    rack.onOpen = [&](const QString& port, int opening) {
        if (opening == 2) // the sequence's own identification
            other = &rack.plug(port, kImeiB);
    };
    ProvisionStation station(plan, nullptr, settings(), events());
    station.start({"P1"});
    station.wait();
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(finished[0].ok());
    EXPECT_EQ(finished[0].failure, QStringLiteral("на порту сменился контроллер (IMEI %1)").arg(kImeiB));
    EXPECT_EQ(fieldOf(other->area(1), "MaskEditPhone[1]"), "");
    EXPECT_FALSE(other->authorized());
}

struct PasswordCase {
    const char* name;
    const char* held;      // the controller's password
    const char* given;     // the station's password setting, nullptr when not given
    const char* own;       // MaskEditSysPassword of the base, "" for none
    bool ok;
    const char* written;   // the password the controller holds afterwards
};

class StationPassword : public Station, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(StationPassword, PresentsTheHeldOneAndWritesTheConfigurations)
{
    const PasswordCase& k = GetParam();
    load(QStringLiteral("MaskEditSysPassword = %1\n").arg(QString::fromLatin1(k.own)), QString());
    sim::SimEngine& e = rack.plug("P1", kImeiA);
    {
        DeviceImage image;
        image.setArea(1, e.area(1));
        image.setText(20, 9, QString::fromLatin1(k.held));
        e.setArea(1, image.area(1));
    }
    const QByteArray before = e.area(1);
    ProvisionSettings s = settings();
    if (k.given)
        s.password = QByteArray(k.given);
    ProvisionStation station(plan, nullptr, s, events());
    station.start({"P1"});
    station.wait();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].ok(), k.ok) << finished[0].failure.toStdString();
    if (k.ok) {
        EXPECT_EQ(fieldOf(e.area(1), "MaskEditSysPassword"), QString::fromLatin1(k.written));
    } else {
        EXPECT_EQ(finished[0].outcome, SequenceOutcome::PasswordRefused);
        EXPECT_EQ(e.area(1), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StationPassword,
                         ::testing::Values(PasswordCase{"FreshUnitNewPassword", "", nullptr, "new1", true, "new1"},
                                           PasswordCase{"HeldKeptWhenBaseHasNone", "old", "old", "", true, "old"},
                                           PasswordCase{"HeldReplacedByBase", "old", "old", "new1", true, "new1"},
                                           PasswordCase{"HeldNotGiven", "old", nullptr, "", false, ""},
                                           PasswordCase{"OwnIsNotPresented", "new1", nullptr, "new1", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Station mode: controllers attached one after the other on one port are each
// provisioned once, and a stop ends the waiting at once.
TEST_F(Station, StationModeServesControllersAsTheyCome)
{
    load("", QStringLiteral("IMEI,MaskEditPhone[1]\n%1,+71\n%2,+72\n").arg(kImeiA, kImeiB));
    std::vector<ProvisionPortState> states;
    ProvisionEvents e = events();
    e.portState = [&](const QString&, ProvisionPortState state) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            states.push_back(state);
        }
        changed.notify_all();
    };
    bool allEnded = false;
    e.finished = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        allEnded = true;
    };
    ProvisionStation station(plan, nullptr, settings(true), e);
    station.start({"P1"});
    sim::SimEngine& a = rack.plug("P1", kImeiA);
    ASSERT_TRUE(waitForResults(1));
    // Still attached (and restarted): it is not written again while it answers.
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 30s, [&] {
            return !states.empty() && states.back() == ProvisionPortState::WaitingForRemoval;
        }));
    }
    // Swapped faster than the polls: the other IMEI tells.
    rack.unplug("P1");
    sim::SimEngine& b = rack.plug("P1", kImeiB);
    ASSERT_TRUE(waitForResults(2));
    auto waitForState = [&](ProvisionPortState state, std::size_t after) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return states.size() > after && states.back() == state; });
    };
    ASSERT_TRUE(waitForState(ProvisionPortState::WaitingForRemoval, 0));
    // Unplugged, and the first unit plugged in once more: it is left alone.
    rack.unplug("P1");
    ASSERT_TRUE(waitForState(ProvisionPortState::WaitingForController, 0));
    const std::size_t seen = states.size();
    sim::SimEngine& again = rack.plug("P1", kImeiA);
    ASSERT_TRUE(waitForState(ProvisionPortState::WaitingForRemoval, seen));
    EXPECT_EQ(again.restartCount(), 0);
    EXPECT_FALSE(again.authorized());
    station.requestStop();
    station.wait();
    EXPECT_TRUE(allEnded);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].imei, kImeiA);
    EXPECT_EQ(finished[1].imei, kImeiB);
    EXPECT_TRUE(finished[0].ok() && finished[1].ok());
    EXPECT_EQ(fieldOf(a.area(1), "MaskEditPhone[1]"), "+71");
    EXPECT_EQ(fieldOf(b.area(1), "MaskEditPhone[1]"), "+72");
    EXPECT_EQ(a.restartCount(), 1);
    EXPECT_EQ(states.back(), ProvisionPortState::Finished);
}

} // namespace
// A write the controller refused or stored wrongly: the journal's result is the
// failure the console showed (not the text of a later step that went through), and
// no hash, since the controller does not hold that configuration.
TEST_F(Station, AFailedWriteIsJournalledWithItsFailureAndWithoutAHash)
{
    struct Case {
        const char* name;
        QString fault;
        bool restart;
        QString failure;
    };
    const QString write1 = QString::number(AreaWriteCode(1));
    const Case cases[] = {
        {"read-back differs, restart", "flip-stored@" + write1, true, QStringLiteral("Ошибка, найдены несоответствия в данных")},
        {"read-back differs, apply", "flip-stored@" + write1, false, QStringLiteral("Ошибка, найдены несоответствия в данных")},
        // The console's text for this refusal, whatever its number.
        {"status 2, apply", "status2@" + write1, false, QStringLiteral("Ошибка передачи данных, код ")},
    };
    load("MaskEditPhone[3] = +73333\n", QString());
    int n = 0;
    for (const Case& c : cases) {
        const QString port = QStringLiteral("P%1").arg(++n);
        const QString path = dir.filePath(QStringLiteral("journal%1.csv").arg(n));
        rack.plug(port, kImeiA, c.fault);
        ProvisionJournal journal(path);
        ASSERT_EQ(journal.prepare(), QString());
        ProvisionSettings s = settings();
        s.restart = c.restart;
        ProvisionEvents e = events();
        QStringList red; // what the console showed in red
        e.report = [&](const QString&, const QString& text, ReportColour colour) {
            if (colour == ReportColour::Red)
                red << text;
        };
        ProvisionStation station(plan, &journal, s, e);
        station.start({port});
        station.wait();
        const std::vector<ProvisionRecord> records = station.records();
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_FALSE(records[0].ok()) << c.name;
        ASSERT_FALSE(red.isEmpty()) << c.name;
        // The first red text, then the partial-write warning the console showed last.
        ASSERT_GE(red.size(), 2) << c.name;
        EXPECT_TRUE(red.back().startsWith(QStringLiteral("Конфигурация в контроллере могла остаться неполной"))) << c.name;
        EXPECT_EQ(records[0].failure, red.front() + QLatin1Char(' ') + red.back()) << c.name;
        EXPECT_TRUE(records[0].failure.startsWith(c.failure)) << c.name << ": " << records[0].failure.toStdString();
        EXPECT_EQ(records[0].sha256, QString()) << c.name;
        const QStringList lines = journalLines(path);
        ASSERT_EQ(lines.size(), 2) << c.name;
        // The failure text (quoted where it holds a comma), then an empty hash.
        EXPECT_TRUE(lines[1].endsWith(QLatin1Char(',') + CsvField(records[0].failure) + QLatin1Char(','))) << c.name << ": "
                                                                                               << lines[1].toStdString();
    }
}

// A journal line is on disk whole or not at all; a line cut short before (a full disk,
// a crash) is closed, so the next one is a row of its own; the reason is the system's.
TEST(ProvisionJournalFile, LinesAreWholeAndACutLineIsNotContinued)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    ProvisionRecord record;
    record.time = QDateTime::currentDateTime();
    record.port = "P1";
    record.imei = kImeiA;
    record.version = "KV-20M.01.04";
    record.outcome = SequenceOutcome::Completed;
    record.sha256 = QString(64, QLatin1Char('a'));
    const QByteArray line = ProvisionJournalLine(record).toUtf8() + "\r\n";
    auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    ProvisionJournal journal(path);
    ASSERT_EQ(journal.prepare(), QString());
    const QByteArray header = contents();
    ASSERT_TRUE(header.endsWith("\r\n"));
    {
        SetWriteFaultForTesting({20, false});
        const QString reason = journal.append(record);
        SetWriteFaultForTesting({});
        EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << reason.toStdString();
    }
    EXPECT_EQ(contents(), header);
    ASSERT_EQ(journal.append(record), QString());
    EXPECT_EQ(contents(), header + line);

    // An earlier run left half a line.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(line.left(30));
    }
    ProvisionJournal next(path);
    ASSERT_EQ(next.prepare(), QString());
    ASSERT_EQ(next.append(record), QString());
    EXPECT_EQ(contents(), header + line + line.left(30) + "\r\n" + line);
}

} // namespace zel
