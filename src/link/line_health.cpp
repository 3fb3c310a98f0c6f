/*
 * Merges the line counters of several link operations and puts them into words.
 */
#include "link/line_health.h"

#include <algorithm>

namespace zel {

void LineHealth::add(const LineHealth& other)
{
    retries += other.retries;
    droppedBytes += other.droppedBytes;
    staleFrames += other.staleFrames;
    checksumErrors += other.checksumErrors;
    // The counters are summed, but the longest wait is the wait of a single exchange, so the
    // larger of the two is kept.
    longestWaitMs = std::max(longestWaitMs, other.longestWaitMs);
}

QString LineHealthSummary(const LineHealth& h)
{
    auto count = [](int n, const char* one, const char* many) {
        // Only a count of exactly one takes the singular, so 0 gives "0 retries".
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return QStringLiteral("line: %1, %2, %3, %4, longest wait %5 ms")
        .arg(count(h.retries, "retry", "retries"), count(h.droppedBytes, "dropped byte", "dropped bytes"),
             count(h.staleFrames, "stale frame", "stale frames"),
             count(h.checksumErrors, "checksum error", "checksum errors"))
        .arg(h.longestWaitMs);
}

QString RetryNote(int retries)
{
    return QStringLiteral(" (повторов: %1; проверьте кабель)").arg(retries);
}

} // namespace zel
