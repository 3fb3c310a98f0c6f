#pragma once
// What a link operation had to do to get its answers through: a clean line leaves all
// of it at zero except the longest wait.

#include <QString>

namespace zel {

struct LineHealth {
    int retries = 0;        // requests sent again after an attempt brought no answer
    int droppedBytes = 0;   // bytes that belonged to no frame
    int staleFrames = 0;    // complete frames answering an earlier request, passed over
    int checksumErrors = 0; // frames whose checksum did not match
    int longestWaitMs = 0;  // the longest one exchange waited for its answer

    // Anything beyond waiting happened.
    bool troubled() const { return retries != 0 || droppedBytes != 0 || staleFrames != 0 || checksumErrors != 0; }
    void add(const LineHealth& other);
    bool operator==(const LineHealth&) const = default;
};

// "line: 3 retries, 12 dropped bytes, 1 stale frame, 0 checksum errors, longest wait 1480 ms"
QString LineHealthSummary(const LineHealth& health);
// What the window adds to its blue text after a transfer that needed retries:
// " (повторов: 3; проверьте кабель)".
QString RetryNote(int retries);

} // namespace zel
