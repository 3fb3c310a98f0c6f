/*
 * TraceLog keeps the newest lines in a bounded deque, numbering every line ever added so readers
 * can ask for what came after a number. While a file is open, the same lines are also queued as
 * bytes in pending_ for a writer thread, which takes them in batches and writes them without
 * holding the mutex. flush compares written_ with queued_ to know when the file has caught up.
 * TracingPort wraps another BytePort and, only while the log is enabled, turns each open, close,
 * write, read and line event into one recorded line. It also remembers the command of the last
 * request so that replies can be described.
 */
#include "link/trace.h"

#include "files/safe_file.h"

#include "link/frame.h"
#include "link/frame_meaning.h"

#include <QDateTime>
#include <cstdio>

namespace zel {

// The count is clamped to at least one, so the trimming in append always keeps the newest line;
// elapsedNs counts from the clock started here.
TraceLog::TraceLog(int keptLines) : keptLines_(std::max(1, keptLines))
{
    clock_.start();
    startedAt_ = QDateTime::currentDateTime();
}

// writerLoop leaves only when stop_ is set and pending_ is empty, so every queued byte is written
// before the join; the file is closed only after the thread has ended.
TraceLog::~TraceLog()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable())
        writer_.join();
    if (file_)
        file_->close();
}

bool TraceLog::openFile(const QString& path, QString* error)
{
    std::lock_guard lock(mutex_);
    // Only one file per log: writer_ is started below, and assigning to a std::thread that is
    // still joinable would call std::terminate.
    if (file_) {
        if (error)
            *error = QStringLiteral("the log already goes to ") + filePath_;
        return false;
    }
    auto file = std::make_unique<StreamFile>();
    // Without blocking: a FIFO nobody reads is refused at once rather than holding
    // up the link.
    const QString reason = file->open(path, StreamFile::Truncate);
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    file_ = std::move(file);
    filePath_ = path;
    const QByteArray heading = QStringLiteral("# ZEL470 link traffic, started %1; times in ms since the start\n")
                                   .arg(startedAt_.toString(Qt::ISODateWithMs))
                                   .toUtf8();
    // The heading is counted in queued_ like any line, so flush also waits for it; it is queued
    // under the lock, so no traced line can come before it.
    pending_ += heading;
    queued_ += heading.size();
    writer_ = std::thread([this] { writerLoop(); });
    wake_.notify_one();
    // Opening a file also switches the log on.
    enabled_.store(true);
    return true;
}

QString TraceLog::filePath() const
{
    std::lock_guard lock(mutex_);
    return filePath_;
}

QString TraceLog::fileError() const
{
    std::lock_guard lock(mutex_);
    return fileError_;
}

void TraceLog::writerLoop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.isEmpty(); });
        // On stop, the loop still drains whatever is pending before it leaves.
        if (pending_.isEmpty() && stop_)
            break;
        QByteArray chunk;
        // The swap takes the whole batch and leaves pending_ empty, so appenders keep queuing
        // while this batch is written unlocked.
        chunk.swap(pending_);
        lock.unlock();
        // Whole batches, written at once: a crash later loses nothing already written.
        // After a failure (disk full, the reader gone) the file gets nothing more: the
        // link goes on, the log stays in memory.
        const QString reason = fileError_.isEmpty() ? file_->write(chunk) : QString();
        std::function<void(const QString&)> report;
        lock.lock();
        // written_ advances even when the write was skipped or failed, so flush never waits
        // forever after a file error.
        written_ += chunk.size();
        if (!reason.isEmpty()) {
            fileError_ = reason;
            file_->close();
            // After fileError_ is set, later batches are skipped with an empty reason, so the
            // handler is taken only once. It is called outside the lock, so it can call
            // fileError() without deadlocking.
            report = fileErrorHandler_;
        }
        drained_.notify_all();
        if (report) {
            lock.unlock();
            report(reason);
            lock.lock();
        }
    }
}

void TraceLog::flush()
{
    std::unique_lock lock(mutex_);
    if (!file_)
        return;
    // With no file ever opened, flush returns at once, because queued_ and written_ are not
    // counted then.
    drained_.wait(lock, [this] { return written_ >= queued_; });
}

void TraceLog::setFileErrorHandler(std::function<void(const QString& reason)> handler)
{
    std::lock_guard lock(mutex_);
    fileErrorHandler_ = std::move(handler);
}

void TraceLog::setNotifier(std::function<void()> notifier)
{
    std::lock_guard lock(mutex_);
    notifier_ = std::move(notifier);
    // Clearing the pending mark lets the new notifier fire on the next append even if the old one
    // was never acknowledged.
    notifyPending_.store(false);
}

void TraceLog::append(QByteArray line, bool polling)
{
    std::function<void()> notify;
    bool toFile = false;
    {
        std::lock_guard lock(mutex_);
        // Lines reach the file only while one is open, while the in-memory copy is always kept.
        // The polling mark stays in memory and never reaches the file.
        toFile = file_ != nullptr;
        if (toFile) {
            pending_ += line;
            pending_ += '\n';
            queued_ += line.size() + 1;
        }
        kept_.push_back({std::move(line), polling});
        while (int(kept_.size()) > keptLines_)
            kept_.pop_front();
        // sequence_ counts every line, including ones trimmed from kept_, which is what lets
        // linesAfter find the number of the oldest kept line.
        ++sequence_;
        // The exchange lets only the first append after notified() fire. The notifier is copied
        // under the lock and called after it is released.
        if (notifier_ && !notifyPending_.exchange(true))
            notify = notifier_;
    }
    if (toFile)
        wake_.notify_one();
    if (notify)
        notify();
}

void TraceLog::addLine(const QString& line) { append(line.toUtf8()); }

void TraceLog::record(qint64 timeNs, const char* direction, int code, int length, const QString& meaning,
                      const std::uint8_t* bytes, int count, int hiddenFrom, int hiddenCount,
                      const QByteArray& source, bool polling)
{
    char head[64];
    // Codes outside 0 to 0xFF keep "--"; code 0x5A prints as "5A".
    char codeText[4] = "--";
    if (code >= 0 && code <= 0xFF)
        std::snprintf(codeText, sizeof codeText, "%02X", code);
    // Example: timeNs 1,234,567,000 and length 12 give "    1234.567  TX  5A    12  ".
    const int headLength = std::snprintf(head, sizeof head, "%12.3f  %s  %s  %4d  ", double(timeNs) / 1e6, direction,
                                         codeText, length);
    QByteArray line;
    if (!source.isEmpty()) {
        line += source;
        line += "  ";
    }
    // snprintf returns the length it would have written, so it is clamped to the 63 characters
    // that fit in head.
    line.append(head, std::min<int>(headLength, int(sizeof head) - 1));
    line += meaning.toUtf8();
    if (bytes && count > 0) {
        line += "  | ";
        QByteArray hex = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), count).toHex(' ').toUpper();
        // Covered bytes keep their place, so the frame still reads as a frame.
        for (int i = std::max(0, hiddenFrom); i < std::min(count, hiddenFrom + hiddenCount); ++i) {
            // toHex(' ') puts byte i at offset 3*i ("AA BB CC"). With hiddenFrom 2, hiddenCount 3
            // and count 4, only bytes 2 and 3 become "**", since the loop stops at count.
            hex[3 * i] = '*';
            hex[3 * i + 1] = '*';
        }
        line += hex;
    }
    append(std::move(line), polling);
}

QStringList TraceLog::lines() const
{
    std::lock_guard lock(mutex_);
    QStringList out;
    out.reserve(qsizetype(kept_.size()));
    for (const Kept& k : kept_)
        out << QString::fromUtf8(k.line);
    return out;
}

QStringList TraceLog::linesAfter(qint64 sequence, qint64* last) const
{
    std::lock_guard lock(mutex_);
    // first is the number of the oldest kept line. With sequence_ 12000 and 10000 kept lines,
    // first is 2001, so asking after 500 starts at 2001. After clearKept, first is sequence_ + 1
    // and nothing is returned.
    const qint64 first = sequence_ - qint64(kept_.size()) + 1;
    QStringList out;
    for (qint64 s = std::max(sequence + 1, first); s <= sequence_; ++s)
        out << QString::fromUtf8(kept_[size_t(s - first)].line);
    if (last)
        *last = sequence_;
    return out;
}

std::vector<TraceEntry> TraceLog::entriesAfter(qint64 sequence, qint64* last) const
{
    std::lock_guard lock(mutex_);
    const qint64 first = sequence_ - qint64(kept_.size()) + 1;
    std::vector<TraceEntry> out;
    // The max with 0 keeps the reserve from going negative when the caller already has everything.
    out.reserve(size_t(std::max<qint64>(0, sequence_ - std::max(sequence + 1, first) + 1)));
    for (qint64 s = std::max(sequence + 1, first); s <= sequence_; ++s) {
        const Kept& k = kept_[size_t(s - first)];
        out.push_back({QString::fromUtf8(k.line), k.polling});
    }
    if (last)
        *last = sequence_;
    return out;
}

qint64 TraceLog::lastSequence() const
{
    std::lock_guard lock(mutex_);
    return sequence_;
}

void TraceLog::clearKept()
{
    std::lock_guard lock(mutex_);
    kept_.clear();
}

bool TraceLog::saveKept(const QString& path, QString* error) const
{
    // The lines are copied under the lock and written after it is released, so the link is not
    // held up by the disk.
    QByteArray text;
    {
        std::lock_guard lock(mutex_);
        for (const Kept& k : kept_) {
            text += k.line;
            text += '\n';
        }
    }
    const QString reason = WriteFileReplacing(path, text);
    // The error is set even on success, to the empty reason.
    if (error)
        *error = reason;
    return reason.isEmpty();
}

// ---- TracingPort ----------------------------------------------------------------

TracingPort::TracingPort(std::unique_ptr<BytePort> inner, std::shared_ptr<TraceLog> log, QString source,
                         bool polling)
    : inner_(std::move(inner)), log_(std::move(log)), source_(source.toUtf8()), polling_(polling)
{
}

void TracingPort::note(qint64 timeNs, const char* direction, int code, int length, const QString& meaning,
                       const std::uint8_t* bytes, int count, int hiddenFrom, int hiddenCount)
{
    // Every line of this port carries its source and polling mark.
    log_->record(timeNs, direction, code, length, meaning, bytes, count, hiddenFrom, hiddenCount, source_, polling_);
}

bool TracingPort::open()
{
    // The open is logged after it is tried; on failure the line includes the inner port's error
    // text.
    const bool ok = inner_->open();
    if (log_->enabled()) {
        QString text = (ok ? QStringLiteral("open ") : QStringLiteral("cannot open ")) + inner_->name();
        if (!ok && !inner_->openErrorText().isEmpty())
            text += QStringLiteral(": ") + inner_->openErrorText();
        note(log_->elapsedNs(), "--", -1, 0, text);
    }
    return ok;
}

void TracingPort::close()
{
    // A close is logged only when the port was open, so repeated closes add no lines.
    if (log_->enabled() && inner_->isOpen())
        note(log_->elapsedNs(), "--", -1, 0, QStringLiteral("close ") + inner_->name());
    inner_->close();
}

bool TracingPort::write(const std::uint8_t* data, int n)
{
    if (!log_->enabled()) {
        // The reply read needs the command even when the log is switched on between them.
        lastCode_ = n >= kFrameOverhead && data[0] == kFrameStart ? data[1] : -1;
        return inner_->write(data, n);
    }
    // The start time is taken before the write, because the inner write holds until the bytes have
    // left the line.
    const qint64 start = log_->elapsedNs();
    const RequestMeaning m = DescribeRequest(data, n);
    lastCode_ = m.code;
    const bool ok = inner_->write(data, n);
    const QString text = ok ? m.text : m.text + QStringLiteral(", port error");
    note(start, "TX", m.code, n, text, data, n, m.hiddenFrom, m.hiddenCount);
    return ok;
}

int TracingPort::read(std::uint8_t* data, int n)
{
    if (!log_->enabled())
        return inner_->read(data, n);
    const qint64 start = log_->elapsedNs();
    const int r = inner_->read(data, n);
    const qint64 end = log_->elapsedNs();
    // Rounded to the nearest millisecond: 1,499,999 ns gives 1 ms, and 1,500,000 ns gives 2 ms.
    const int waitedMs = int((end - start + 500'000) / 1'000'000);
    if (r < 0) {
        note(end, "RX", -1, 0, QStringLiteral("port error"));
        return r;
    }
    // A code is shown only when at least two bytes came and the first is the frame start.
    const int code = r >= 2 && data[0] == kFrameStart ? data[1] : -1;
    if (n == 1) {
        // The opening read of every primitive: one stray byte is waited for and dropped.
        note(end, "RX", -1, r,
                     r == 0 ? QStringLiteral("opening read: no stray byte, waited %1 ms as usual").arg(waitedMs)
                            : QStringLiteral("opening read: 1 byte dropped"),
                     data, r);
    } else if (r == 0) {
        note(end, "RX", -1, 0, QStringLiteral("time-out: nothing of %1 bytes within %2 ms").arg(n).arg(waitedMs));
    } else if (r < n) {
        note(end, "RX", code, r, QStringLiteral("time-out: %1 of %2 bytes within %3 ms").arg(r).arg(n).arg(waitedMs),
                     data, r);
    } else {
        // A complete reply is described against the command last written.
        note(end, "RX", code, r, DescribeReply(lastCode_, data, r), data, r);
    }
    return r;
}

void TracingPort::noteLine(LineEvent event, int value, const std::uint8_t* bytes, int count, int expected)
{
    if (!log_->enabled())
        return;
    const qint64 now = log_->elapsedNs();
    const int code = count >= 2 && bytes[0] == kFrameStart ? bytes[1] : -1;
    switch (event) {
    case LineEvent::Answer: note(now, "RX", code, count, DescribeReply(lastCode_, bytes, count), bytes, count); break;
    case LineEvent::StaleFrame:
        // A stale frame answers some earlier request, so it is described by its own code rather
        // than lastCode_.
        note(now, "RX", code, count, QStringLiteral("stale frame passed over: ") + DescribeReply(code, bytes, count),
             bytes, count);
        break;
    case LineEvent::BadChecksum:
        note(now, "RX", code, count, QStringLiteral("checksum error, frame not taken"), bytes, count);
        break;
    case LineEvent::DroppedBytes:
        note(now, "RX", -1, count, QStringLiteral("%1 byte(s) outside any frame dropped").arg(value), bytes, count);
        break;
    case LineEvent::NoAnswer:
        if (count == 0)
            note(now, "RX", -1, 0, QStringLiteral("time-out: nothing of %1 bytes within %2 ms").arg(expected).arg(value));
        else
            note(now, "RX", code, count,
                 QStringLiteral("time-out: %1 of %2 bytes within %3 ms").arg(count).arg(expected).arg(value), bytes,
                 count);
        break;
    case LineEvent::QuietLine: note(now, "--", -1, 0, QStringLiteral("line quiet after %1 ms").arg(value)); break;
    case LineEvent::Retry: note(now, "--", -1, 0, QStringLiteral("attempt %1 of 3").arg(value)); break;
    }
}

void TracingPort::noteText(const QString& text)
{
    if (log_->enabled())
        note(log_->elapsedNs(), "--", -1, 0, text);
}

std::unique_ptr<BytePort> TracedPort(std::unique_ptr<BytePort> port, std::shared_ptr<TraceLog> log,
                                     const QString& source, bool polling)
{
    // With no log, the port is handed back unwrapped, so it costs nothing.
    if (!log)
        return port;
    return std::make_unique<TracingPort>(std::move(port), std::move(log), source, polling);
}

} // namespace zel
