#pragma once
// The traffic log of the controller link. A TracingPort sits between the link and the
// real port and writes one line per frame sent or received (and per preamble, time-out,
// open and close) into a TraceLog, which keeps the last lines in memory for the window
// and appends every line to a file when one is given.
//
// Line layout, one event per line:
//   <ms since the log started>  <TX|RX|-->  <command code or -->  <bytes>  <meaning> | <hex>
//
// The link pays for the log only while it is enabled: a disabled log costs one atomic
// load per port call and no formatting. Lines reach the file through a writer thread,
// so the link thread never waits for the disk.

#include "link/byte_port.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zel {

class StreamFile;

// A kept line and whether the live monitor's polling wrote it (the window can hide those).
struct TraceEntry {
    QString line;
    bool polling = false;
};

class TraceLog {
public:
    static constexpr int kDefaultKeptLines = 10000;

    explicit TraceLog(int keptLines = kDefaultKeptLines);
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // Starts appending every line to path (replacing the file) and enables the log.
    // False with a message when the file cannot be created.
    bool openFile(const QString& path, QString* error = nullptr);
    QString filePath() const;
    // Set when writing the file failed later (disk full, the reader of a pipe gone):
    // the file is closed and the log goes on in memory.
    QString fileError() const;
    // Called once, on the writer thread, when writing the file fails.
    void setFileErrorHandler(std::function<void(const QString& reason)> handler);

    void setEnabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
    bool enabled() const { return enabled_.load(std::memory_order_relaxed); }

    // Monotonic time since the log was made.
    qint64 elapsedNs() const { return clock_.nsecsElapsed(); }
    // The wall-clock time the log was made, which its times count from.
    QDateTime startedAt() const { return startedAt_; }

    // One event. direction: "TX", "RX" or "--"; code -1 shows as "--". A non-empty
    // source (the port, where one log serves several) starts the line. polling: the
    // line belongs to the live monitor's polling (kept with the line, not written).
    void record(qint64 timeNs, const char* direction, int code, int length, const QString& meaning,
                const std::uint8_t* bytes = nullptr, int count = 0, int hiddenFrom = 0, int hiddenCount = 0,
                const QByteArray& source = {}, bool polling = false);
    // A line as it stands (a comment or a heading).
    void addLine(const QString& line);

    // The kept lines, oldest first, and the number of the last line ever added.
    QStringList lines() const;
    // Lines numbered after `sequence` that are still kept; *last := the newest number.
    QStringList linesAfter(qint64 sequence, qint64* last) const;
    // The same with the polling mark of each line.
    std::vector<TraceEntry> entriesAfter(qint64 sequence, qint64* last) const;
    qint64 lastSequence() const;
    // Forgets the kept lines (the file keeps them).
    void clearKept();
    // Writes the kept lines to path (to a temporary name, then renamed over it).
    bool saveKept(const QString& path, QString* error = nullptr) const;

    // Called on the adding thread after lines were added, once until notified() is
    // called again, so a window can post itself one update per batch.
    void setNotifier(std::function<void()> notifier);
    void notified() { notifyPending_.store(false); }

    // Waits until the writer thread has written every line added so far.
    void flush();

private:
    void append(QByteArray line, bool polling = false);
    void writerLoop();

    QElapsedTimer clock_;
    QDateTime startedAt_;
    std::atomic<bool> enabled_{false};
    const int keptLines_;

    // Guards the kept lines, the pending file bytes and the file state: the link
    // thread adds while the UI thread reads and the writer thread drains.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    struct Kept {
        QByteArray line;
        bool polling = false;
    };
    std::deque<Kept> kept_;
    qint64 sequence_ = 0;
    QByteArray pending_;
    qint64 written_ = 0;   // bytes handed to the file
    qint64 queued_ = 0;    // bytes ever queued for it
    bool stop_ = false;
    QString filePath_;
    QString fileError_;
    std::unique_ptr<StreamFile> file_;
    std::function<void(const QString&)> fileErrorHandler_;
    std::thread writer_;

    std::function<void()> notifier_;
    std::atomic<bool> notifyPending_{false};
};

// Traces every call on `inner` into `log` while the log is enabled. With a source,
// every line of this port starts with it (one log for several ports). A polling port's
// lines are marked as the live monitor's.
class TracingPort : public BytePort {
public:
    TracingPort(std::unique_ptr<BytePort> inner, std::shared_ptr<TraceLog> log, QString source = {},
                bool polling = false);

    QString name() const override { return inner_->name(); }
    bool open() override;
    void close() override;
    bool isOpen() const override { return inner_->isOpen(); }
    bool clear() override { return inner_->clear(); }
    bool write(const std::uint8_t* data, int n) override;
    int read(std::uint8_t* data, int n) override;
    int readAvailable(std::uint8_t* data, int max, int waitMs) override
    {
        return inner_->readAvailable(data, max, waitMs);
    }
    qint64 clockMs() const override { return inner_->clockMs(); }
    void noteLine(LineEvent event, int value, const std::uint8_t* bytes, int count, int expected) override;
    void noteText(const QString& text) override;
    QString accessGroup() const override { return inner_->accessGroup(); }
    QString openErrorText() const override { return inner_->openErrorText(); }

private:
    void note(qint64 timeNs, const char* direction, int code, int length, const QString& meaning,
              const std::uint8_t* bytes = nullptr, int count = 0, int hiddenFrom = 0, int hiddenCount = 0);

    std::unique_ptr<BytePort> inner_;
    std::shared_ptr<TraceLog> log_;
    QByteArray source_;
    bool polling_ = false;
    int lastCode_ = -1; // command of the last request written
};

// `port` traced into `log`; the port itself when there is no log.
std::unique_ptr<BytePort> TracedPort(std::unique_ptr<BytePort> port, std::shared_ptr<TraceLog> log,
                                     const QString& source = {}, bool polling = false);

} // namespace zel
