/*
 * Writes files so that a failure leaves no half-written result. WriteFileReplacing writes a new
 * file beside the target, syncs it and renames it over the target. StreamFile appends or truncates
 * in place and cuts a regular file back after a failed write. Both go through writeAll and
 * syncFile, which share two process-wide test settings: a byte budget after which writes fail as
 * on a full disk, and a flag that makes every sync fail.
 */
#include "files/safe_file.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#define NOMINMAX
#include <windows.h>
#endif

namespace zel {

namespace {

// Bytes that may still be written before writes fail with ENOSPC; a negative value means no limit.
std::atomic<qint64> g_budget{-1};
std::atomic<bool> g_failSync{false};

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// QFile reports a write cut short by a full disk as a short count without a reason;
// writing the rest again brings the system's reason out.
QString writeAll(QFile& file, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        qint64 chunk = left;
        bool cut = false;
        // Takes up to chunk bytes from the budget atomically; a failed exchange reloads budget and
        // tries again, and a negative budget leaves chunk whole. With a budget of 10 and 25 bytes
        // to write, 10 are written, ENOSPC is returned and the budget is left at 0.
        for (qint64 budget = g_budget.load(); budget >= 0;) {
            const qint64 allowed = std::min(chunk, budget);
            if (g_budget.compare_exchange_weak(budget, budget - allowed)) {
                cut = allowed < chunk;
                chunk = allowed;
                break;
            }
        }
        if (chunk > 0) {
            const qint64 n = file.write(data, chunk);
            if (n < 0)
                return file.errorString();
            if (n == 0)
                return systemError(EIO);
            data += n;
            left -= n;
            // After a short write the loop writes the rest, so the next call either makes progress
            // or reports the system's reason.
            if (n < chunk)
                continue;
        }
        if (cut)
            return systemError(ENOSPC);
    }
    return {};
}

QString syncFile(QFile& file)
{
    if (g_failSync.load())
        return systemError(EIO);
#if defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0)
        return systemError(errno);
#elif defined(Q_OS_WIN)
    if (::_commit(file.handle()) != 0)
        return systemError(errno);
#endif
    return {};
}

bool renameOver(const QString& from, const QString& to, QString* reason)
{
#if defined(Q_OS_WIN)
    if (!::MoveFileExW(reinterpret_cast<const wchar_t*>(from.utf16()), reinterpret_cast<const wchar_t*>(to.utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *reason = QStringLiteral("cannot rename (error %1)").arg(::GetLastError());
        return false;
    }
    return true;
#else
    // rename replaces the target in one step on POSIX, so readers see either the old file or the
    // new one.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *reason = systemError(errno);
        return false;
    }
    // The rename itself reaches the disk with its directory; best effort.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
#endif
}

} // namespace

void SetWriteFaultForTesting(const WriteFaultForTesting& fault)
{
    g_budget.store(fault.budget);
    g_failSync.store(fault.failSync);
}

QString WriteFileReplacing(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file name");
    QString target = path;
    const QFileInfo given(path);
    // A symbolic link is kept, and the file it points to is replaced.
    if (given.isSymLink())
        target = given.symLinkTarget();
    if (QFileInfo(target).isDir())
        return systemError(EISDIR);

    // A new file beside the target, so that the rename never crosses file systems.
    QFile temp;
    // NewOnly refuses an existing name, so a taken random name just draws another, up to 17 tries;
    // any other open failure returns at once.
    for (int attempt = 0;; ++attempt) {
        temp.setFileName(target + QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 16));
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!temp.exists() || attempt >= 16)
            return temp.errorString();
    }
    // The new file gets the replaced file's permissions, not the default ones.
    if (QFileInfo::exists(target))
        temp.setPermissions(QFile::permissions(target));

    QString reason = writeAll(temp, bytes);
    if (reason.isEmpty())
        reason = syncFile(temp);
    if (reason.isEmpty()) {
        // Close errors are checked so that a file the system failed to finish is never renamed
        // into place.
        temp.close();
        if (temp.error() != QFileDevice::NoError)
            reason = temp.errorString();
    }
    if (reason.isEmpty() && renameOver(temp.fileName(), target, &reason))
        return {};
    // On any failure the temporary file is removed and the target is left as it was.
    temp.close();
    QFile::remove(temp.fileName());
    return reason;
}

QString StreamFile::open(const QString& path, Mode mode)
{
    close();
    path_ = path;
#ifdef Q_OS_UNIX
    // O_NONBLOCK makes opening a FIFO with no reader fail with ENXIO instead of waiting for a
    // reader.
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (mode == Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0)
        return errno == ENXIO ? QStringLiteral("no process reads it") : systemError(errno);
    struct stat st {};
    // Only regular files are synced and cut back after a failed write; pipes and devices are not.
    // Ignoring SIGPIPE for them applies to the whole process and is not undone on close.
    regular_ = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A reader that goes away must come back as a failed write, never end the program.
    if (!regular_)
        ::signal(SIGPIPE, SIG_IGN);
    // Non-blocking only to open: the writes may wait for a slow reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QIODevice::OpenMode openMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (mode == Append)
        openMode |= QIODevice::Append;
    // With AutoCloseHandle the QFile owns fd on success; on failure fd is closed here.
    if (!file_.open(fd, openMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file_.errorString();
    }
#else
    file_.setFileName(path);
    QIODevice::OpenMode openMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    openMode |= mode == Append ? QIODevice::Append : QIODevice::Truncate;
    if (!file_.open(openMode))
        return file_.errorString();
    // On other platforms any sequential device counts as not regular.
    regular_ = !file_.isSequential();
#endif
    return {};
}

QString StreamFile::write(const QByteArray& bytes)
{
    if (!file_.isOpen())
        return QStringLiteral("the file is not open");
    // For a regular file the size before the write is kept, so a failed write can be cut back and
    // leaves no partial record; other files keep whatever was written.
    const qint64 before = regular_ ? file_.size() : -1;
    const QString reason = writeAll(file_, bytes);
    if (!reason.isEmpty() && before >= 0)
        file_.resize(before);
    return reason;
}

QString StreamFile::sync()
{
    if (!file_.isOpen())
        return QStringLiteral("the file is not open");
    // Pipes and devices have nothing to sync and report success.
    return regular_ ? syncFile(file_) : QString();
}

int StreamFile::lastByte()
{
    // Returns -2 when the last byte cannot be known (not a regular file, never opened, closed, or
    // unreadable), -1 for an empty file, and otherwise the byte as 0 to 255.
    if (!regular_ || path_.isEmpty())
        return -2;
    if (file_.size() == 0)
        return -1;
    // Uses a separate read-only handle, since file_ is open for writing only.
    QFile reader(path_);
    if (!reader.open(QIODevice::ReadOnly) || !reader.seek(reader.size() - 1))
        return -2;
    char c = 0;
    return reader.read(&c, 1) == 1 ? int(std::uint8_t(c)) : -2;
}

void StreamFile::close()
{
    if (file_.isOpen())
        file_.close();
    // path_ is kept, but with regular_ cleared lastByte returns -2 until the next open.
    regular_ = false;
}

} // namespace zel
