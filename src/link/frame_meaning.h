#pragma once
// Frames of the controller link put into words for the traffic log: what a request
// asks for and what a reply says, judged from the bytes alone.

#include <QString>
#include <cstdint>

namespace zel {

// What a written block of bytes is: the binary-mode preamble, a request frame or
// something else. code is the frame's command code, -1 when it is not a frame.
struct RequestMeaning {
    int code = -1;
    QString text;
    // Bytes of the payload the log must not show (the administrative password).
    int hiddenFrom = 0;
    int hiddenCount = 0;
};
RequestMeaning DescribeRequest(const std::uint8_t* data, int n);

// A complete reply of n bytes to a request with `requestCode` (-1 when unknown).
QString DescribeReply(int requestCode, const std::uint8_t* data, int n);

} // namespace zel
