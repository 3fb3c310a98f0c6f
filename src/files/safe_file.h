#pragma once
// Every file the program writes goes through here, so that a full disk, a broken pipe
// or a failing sync is seen where it happens and reported with its real reason.
//
// Whole files (.cnt, .pcl, settings, texts, saved logs) are written to a new file
// beside the target, synced and renamed over it: on any failure the new file is
// removed and the old one is left as it was. Streams (journal, trace, recordings)
// are written with StreamFile: every write checked, and a write that fails on a
// regular file is cut back off, so a line is on disk whole or not at all.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zel {

// Replaces the file at `path` (a symbolic link: the file it points to) by `bytes`.
// Returns the reason when it could not ("" when written).
QString WriteFileReplacing(const QString& path, const QByteArray& bytes);

class StreamFile {
public:
    enum Mode { Truncate, Append };

    StreamFile() = default;
    ~StreamFile() { close(); }
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // Opens without blocking: a FIFO without a reader is refused at once instead of
    // waiting for one. The reason when it cannot be opened.
    QString open(const QString& path, Mode mode);
    bool isOpen() const { return file_.isOpen(); }
    // Writes all of `bytes` in one piece; the reason when it could not. On a regular
    // file a failed write leaves the file as it was before the call.
    QString write(const QByteArray& bytes);
    // Forces what was written to the disk; the reason when that failed.
    QString sync();
    // The file's last byte; -1 for an empty file, -2 when it cannot be read back (a pipe).
    int lastByte();
    void close();

private:
    QFile file_;
    QString path_;
    bool regular_ = false;
};

// Test seam: after `budget` more bytes (counted over every writer of this process)
// writes fail as on a full disk; with failSync set, every sync fails. Negative
// budget: no limit.
struct WriteFaultForTesting {
    qint64 budget = -1;
    bool failSync = false;
};
void SetWriteFaultForTesting(const WriteFaultForTesting& fault);

} // namespace zel
