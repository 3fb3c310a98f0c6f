#include "provision/provision_station.h"

#include "link/link_operation.h"
#include "link/serial_port.h"

#include "files/safe_file.h"

#include <QCoreApplication>

namespace zel {

namespace {

// One line for the journal and the console, whatever line breaks the text had.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

// Which unit answers: its IMEI and the controller's own identifier, so that units
// without a GSM module are told apart as well.
QString unitKey(const IdentityTexts& identity)
{
    return identity.imei.trimmed() + QLatin1Char('/') + identity.uniqueId;
}

QString isoTime(const QDateTime& time)
{
    // Local time with its offset, so journals from stations in other zones still sort.
    const QDateTime local = time.toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

QString ProvisionJournalHeader()
{
    return QStringLiteral("time,port,imei,version,result,sha256");
}

QString ProvisionJournalLine(const ProvisionRecord& r)
{
    const QStringList fields{isoTime(r.time), r.port, r.imei, r.version, r.resultText(), r.sha256};
    QStringList cells;
    for (const QString& f : fields)
        cells << CsvField(f);
    return cells.join(QLatin1Char(','));
}

QString ProvisionJournal::prepare()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return writeLocked({});
}

QString ProvisionJournal::append(const ProvisionRecord& record)
{
    const QByteArray line = ProvisionJournalLine(record).toUtf8() + "\r\n";
    std::lock_guard<std::mutex> lock(mutex_);
    return writeLocked(line);
}

QString ProvisionJournal::writeLocked(const QByteArray& line)
{
    // Opened for each line: every line is on disk before the next controller starts,
    // and a journal moved away meanwhile is simply started again.
    StreamFile file;
    const QString opened = file.open(path_, StreamFile::Append);
    if (!opened.isEmpty())
        return QCoreApplication::translate("ProvisionStation", "невозможно открыть журнал %1: %2").arg(path_, opened);
    QByteArray bytes;
    const int last = file.lastByte();
    if (last == -1) {
        // The byte-order mark lets spreadsheets read the Cyrillic failure texts.
        bytes = "\xEF\xBB\xBF" + ProvisionJournalHeader().toUtf8() + "\r\n";
    } else if (last >= 0 && last != '\n') {
        // A line cut short earlier (a full disk, a crash) is closed, never continued.
        bytes = "\r\n";
    }
    bytes += line;
    if (bytes.isEmpty())
        return {};
    // One write: the line is in the journal whole or not at all.
    QString reason = file.write(bytes);
    if (reason.isEmpty())
        reason = file.sync();
    if (!reason.isEmpty())
        return QCoreApplication::translate("ProvisionStation", "невозможно записать журнал %1: %2").arg(path_, reason);
    return {};
}

ProvisionStation::ProvisionStation(const ProvisionPlan& plan, ProvisionJournal* journal, ProvisionSettings settings,
                                   ProvisionEvents events)
    : plan_(plan), journal_(journal), settings_(std::move(settings)), events_(std::move(events))
{
    if (!settings_.portFactory)
        settings_.portFactory = [](const QString& name) { return std::make_unique<SerialBytePort>(name); };
}

ProvisionStation::~ProvisionStation()
{
    requestStop();
    wait();
}

void ProvisionStation::start(const QStringList& ports)
{
    active_ = int(ports.size());
    for (const QString& port : ports) {
        workers_.emplace_back(QThread::create([this, port] { runPort(port); }));
        workers_.back()->start();
    }
}

void ProvisionStation::requestStop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopChanged_.notify_all();
}

void ProvisionStation::wait()
{
    for (const std::unique_ptr<QThread>& t : workers_)
        t->wait();
}

bool ProvisionStation::running() const
{
    return active_.load() > 0;
}

std::vector<ProvisionRecord> ProvisionStation::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

bool ProvisionStation::pause()
{
    std::unique_lock<std::mutex> lock(mutex_);
    return !stopChanged_.wait_for(lock, std::chrono::milliseconds(settings_.pollIntervalMs), [this] { return stop_.load(); });
}

void ProvisionStation::setState(const QString& port, ProvisionPortState state)
{
    if (events_.portState)
        events_.portState(port, state);
}

SequenceResult ProvisionStation::identifyQuietly(BytePort& port)
{
    SequenceHooks hooks;
    hooks.port = &port;
    hooks.texts = settings_.texts;
    return IdentifySequence(hooks);
}

void ProvisionStation::runPort(const QString& name)
{
    std::unique_ptr<BytePort> port = settings_.portFactory(name);
    if (!settings_.wait) {
        setState(name, ProvisionPortState::Programming);
        finish(provision(*port, name));
    } else {
        SequenceResult found;
        bool next = false; // a new controller already answered while the last one was awaited to go
        while (!stop_) {
            if (!next) {
                setState(name, ProvisionPortState::WaitingForController);
                found = identifyQuietly(*port);
                bool stopped = false;
                while (found.outcome == SequenceOutcome::NotIdentified && !stopped) {
                    stopped = !pause();
                    if (!stopped)
                        found = identifyQuietly(*port);
                }
                if (stopped)
                    break;
            }
            next = false;
            if (stop_)
                break;
            const QString imei = found.identity.imei.trimmed();
            const QString key = unitKey(found.identity);
            bool repeat = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                repeat = done_.count(key) != 0;
            }
            if (repeat) {
                // A controller done in this run answers again (after its restart, or
                // plugged in once more): it is not written twice.
                if (events_.report)
                    events_.report(name, QCoreApplication::translate("ProvisionStation", "Контроллер IMEI %1 уже запрограммирован; ожидание следующего").arg(imei),
                                   ReportColour::Blue);
            } else {
                setState(name, ProvisionPortState::Programming);
                const ProvisionRecord record = provision(*port, name);
                if (record.ok()) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    done_.insert(key);
                }
                finish(record);
            }
            // Until it stops answering; a controller swapped faster than the polls
            // shows itself by another identity.
            setState(name, ProvisionPortState::WaitingForRemoval);
            while (pause()) {
                const SequenceResult still = identifyQuietly(*port);
                if (still.outcome == SequenceOutcome::NotIdentified)
                    break;
                if (unitKey(still.identity) != key) {
                    found = still;
                    next = true;
                    break;
                }
            }
        }
    }
    setState(name, ProvisionPortState::Finished);
    if (--active_ == 0 && events_.finished)
        events_.finished();
}

ProvisionRecord ProvisionStation::provision(BytePort& port, const QString& name)
{
    ProvisionRecord record;
    record.port = name;
    QString lastText;
    // The first failure (red) text: a later step that still succeeds (applying after a
    // refused write) must not turn the journal's result into a success text.
    QString failureText;
    SequenceHooks hooks;
    hooks.port = &port;
    hooks.texts = settings_.texts;
    hooks.report = [&](const QString& text, ReportColour colour) {
        lastText = text;
        if (colour == ReportColour::Red && failureText.isEmpty())
            failureText = text;
        if (events_.report)
            events_.report(name, text, colour);
    };
    hooks.hiddenReport = [&](const QString& text, ReportColour colour) {
        lastText = text;
        if (colour == ReportColour::Red && failureText.isEmpty())
            failureText = text;
    };
    hooks.progress = [&](int position, int maximum) {
        if (events_.progress)
            events_.progress(name, position, maximum);
    };

    const SequenceResult identified = IdentifySequence(hooks);
    record.time = QDateTime::currentDateTime();
    record.outcome = identified.outcome;
    if (identified.outcome != SequenceOutcome::NotIdentified) {
        record.imei = identified.identity.imei.trimmed();
        record.version = identified.identity.version;
        record.model = identified.identity.modification;
        record.hardware = identified.identity.hardware;
        record.firmware = identified.identity.firmware;
    }
    if (!identified.ok()) {
        record.failure = oneLine(failureText.isEmpty() ? lastText : failureText);
        return record;
    }

    DeviceImage image = plan_.base();
    if (plan_.hasUnits()) {
        const std::optional<ProvisionUnit> unit = plan_.unitFor(record.imei);
        if (!unit) {
            // A unit must never get another unit's values, nor only the common ones.
            record.noUnitRow = true;
            record.failure = record.imei.isEmpty()
                ? QCoreApplication::translate("ProvisionStation", "контроллер не сообщил IMEI")
                : QCoreApplication::translate("ProvisionStation", "нет строки для IMEI %1 в файле значений").arg(record.imei);
            return record;
        }
        image = unit->image;
    }
    if (events_.unitStarted)
        events_.unitStarted(name, record.imei, record.version);

    SequenceOptions options;
    options.password = settings_.password.value_or(QByteArray());
    options.keepOwnPassword = image.byte(20) != 0;

    // The sequence identifies again; should another controller answer by now, none of
    // this unit's values may reach it.
    bool first = true;
    bool swapped = false;
    bool verified = false; // the configuration area was written and read back equal
    QString otherImei;
    hooks.showIdentity = [&](const IdentityTexts& identity) {
        if (first && identity.imei.trimmed() != record.imei) {
            swapped = true;
            otherImei = identity.imei.trimmed();
        }
        first = false;
    };
    hooks.runner = [&](BytePort& p, const LinkRequest& request, const LinkCallbacks& callbacks) {
        if (swapped)
            return 1;
        const int r = RunLinkOperation(p, request, callbacks);
        if (request.operation == int(LinkOperation::ProgramArea) && request.area == 1)
            verified = r == 0;
        return r;
    };
    const SequenceResult result = settings_.restart ? ProgramSequence(hooks, image, options)
                                                    : ReconfigureSequence(hooks, image, options);
    record.time = QDateTime::currentDateTime();
    record.outcome = result.outcome;
    // Only a configuration the controller holds (its read-back was equal) has a hash.
    if (verified) {
        record.sha256 = ConfigurationSha256(image);
        record.area = image.slice(kConfigurationOffset, kConfigurationSize);
    }
    record.writeFailed = result.writeFailed && !verified;
    if (swapped) {
        record.outcome = SequenceOutcome::LinkFailed;
        record.failure = QCoreApplication::translate("ProvisionStation", "на порту сменился контроллер (IMEI %1)").arg(otherImei);
    } else if (result.outcome == SequenceOutcome::HardwareRefused) {
        record.failure = oneLine(result.hardware.message);
    } else if (!result.ok()) {
        record.failure = oneLine(failureText.isEmpty() ? lastText : failureText);
        if (result.writeFailed) {
            // The console and the journal both say what the controller may now hold.
            const QString partial = IncompleteWriteText(result.chunksWritten, result.chunksPlanned);
            if (events_.report)
                events_.report(name, partial, ReportColour::Red);
            record.failure += QLatin1Char(' ') + partial;
        }
    }
    if (!record.ok() && record.failure.isEmpty())
        record.failure = QCoreApplication::translate("ProvisionStation", "ошибка");
    return record;
}

registry::Event ProvisionRegistryEvent(const ProvisionRecord& r)
{
    registry::Event e;
    e.operation = registry::Operation::Provision;
    e.timeMs = r.time.toMSecsSinceEpoch();
    e.port = r.port;
    e.imei = r.imei;
    e.model = r.model;
    e.hardware = r.hardware;
    e.firmware = r.firmware;
    e.ok = r.ok();
    e.failure = r.ok() ? QString() : r.failure;
    // zelctl's exit codes of the outcomes; 9: no row for the IMEI.
    static const int exitClass[] = {0, 2, 3, 3, 5, 4, 2, 6, 1};
    e.exitClass = r.noUnitRow ? 9 : exitClass[int(r.outcome)];
    if (!r.area.isEmpty())
        e.area = r.area;
    e.interrupted = r.writeFailed;
    return e;
}

void ProvisionStation::finish(ProvisionRecord record)
{
    std::lock_guard<std::mutex> order(finishing_);
    if (journal_)
        record.journalError = journal_->append(record);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
    }
    if (events_.unitFinished)
        events_.unitFinished(record);
}

} // namespace zel
