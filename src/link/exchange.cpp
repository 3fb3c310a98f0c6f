/*
 * Carries out request/answer exchanges with the controller over a BytePort. Each of the four
 * public primitives does an opening read, builds a request and passes it to exchange(). exchange()
 * makes up to three attempts. In each attempt, receive() reads blocks into rx_ and scan() walks
 * rx_ frame by frame: it drops noise, passes over stale or broken frames and copies the expected
 * frame into the reply buffer. rx_ carries unconsumed bytes between the receive calls of one
 * exchange. health_ and chunksWritten_ accumulate over all exchanges. evidence_, which is reset
 * for each request, selects the failure text.
 */
#include "link/exchange.h"

#include "link/frame.h"

#include <algorithm>
#include <cstring>

namespace zel {

namespace {
constexpr int kAttempts = 3;
constexpr char kPreamble[] = "BINARY\r";
// Returned by findAnswer when no complete answer lies ahead.
constexpr std::size_t kNone = std::size_t(-1);
// The size of the stack block that each readAvailable call fills. It exceeds kMaxReplyFrame, so
// one read can hold a whole reply.
constexpr int kReadBlock = 512;
} // namespace

bool FrameAnswers(const LinkExchange::Expect& e, const std::uint8_t* frame, int length)
{
    // Requires the exact expected length and code. For area replies, the echoed address (bytes 4
    // to 7) and count (bytes 8 and 9) must also match, so a reply to another chunk is not taken.
    // The length >= 10 test keeps those reads inside the frame.
    if (length != e.length || frame[0] != kFrameStart || frame[1] != e.code)
        return false;
    return !e.area || (length >= 10 && getU32(frame + 4) == e.address && getU16(frame + 8) == e.count);
}

LinkExchange::LinkExchange(BytePort& port, const QStringList& texts, LinkReporter reporter, LinkProgress progress)
    : port_(port), texts_(texts), reporter_(std::move(reporter)), progress_(std::move(progress))
{
}

void LinkExchange::report(const QString& text, ReportColour colour) const
{
    if (reporter_)
        reporter_(text, colour);
}

void LinkExchange::reportText(int index, ReportColour colour) const { report(linkText(texts_, index), colour); }

void LinkExchange::progress(int position, int maximum) const
{
    if (progress_)
        progress_(position, maximum);
}

int LinkExchange::portError()
{
    // Returns 1 so that callers can return portError() directly as a primitive's failure.
    report(linkText(texts_, TextPortError) + port_.name(), ReportColour::Red);
    return 1;
}

int LinkExchange::fail(int index)
{
    reportText(index, ReportColour::Red);
    return 1;
}

bool LinkExchange::Preamble()
{
    // Clears the port first so stale input is discarded. The size excludes the string's
    // terminating NUL.
    if (!port_.clear() || !port_.write(reinterpret_cast<const std::uint8_t*>(kPreamble), int(sizeof kPreamble - 1))) {
        portError();
        return false;
    }
    return true;
}

bool LinkExchange::openingRead()
{
    // The controller may leave one stray byte after the preamble.
    std::uint8_t stray = 0;
    // Zero bytes read still counts as success; only a port error (-1) fails.
    return port_.read(&stray, 1) >= 0;
}

void LinkExchange::noteDropped(std::size_t from, std::size_t count)
{
    if (count == 0)
        return;
    health_.droppedBytes += int(count);
    port_.noteLine(LineEvent::DroppedBytes, int(count), rx_.data() + from, int(count), 0);
}

// Bytes still unread when the request goes out again, or when the exchange gives up,
// belong to no answer.
void LinkExchange::dropUnread()
{
    noteDropped(0, rx_.size());
    rx_.clear();
}

std::size_t LinkExchange::findAnswer(const Expect& e, std::size_t from) const
{
    // The loop bound keeps every candidate frame wholly inside rx_. A candidate must have a start
    // byte, a header length matching e.length, a valid checksum and matching content.
    for (std::size_t j = from; j + std::size_t(e.length) <= rx_.size(); ++j) {
        const std::uint8_t* p = rx_.data() + j;
        if (p[0] == kFrameStart && getU16(p + 2) + kFrameOverhead == e.length && FrameChecksumValid(p, e.length)
            && FrameAnswers(e, p, e.length))
            return j;
    }
    return kNone;
}

LinkExchange::Scan LinkExchange::scan(const Expect& e, std::uint8_t* reply)
{
    bool badAnswer = false;
    std::size_t i = 0;
    Scan result = Scan::More;
    while (i < rx_.size()) {
        const std::uint8_t* p = rx_.data() + i;
        const std::size_t left = rx_.size() - i;
        // Skips to the next start byte. If there is none, k equals left and all remaining bytes
        // are dropped.
        if (p[0] != kFrameStart) {
            const std::size_t k = std::size_t(std::find(p, p + left, kFrameStart) - p);
            noteDropped(i, k);
            i += k;
            continue;
        }
        // The length field sits in bytes 2 and 3. A shorter tail is kept for the next read.
        if (left < 4)
            break;
        const int total = getU16(p + 2) + kFrameOverhead;
        // Taking the max with e.length keeps an expected frame longer than kMaxReplyFrame
        // acceptable.
        if (total > std::max(kMaxReplyFrame, e.length)) { // no frame is that long: the start byte was noise
            noteDropped(i, 1);
            ++i;
            continue;
        }
        // An incomplete frame normally waits for more bytes.
        if (left < std::size_t(total)) {
            // A whole answer further on shows this start byte to be noise.
            const std::size_t j = findAnswer(e, i + 1);
            if (j == kNone)
                break;
            noteDropped(i, j - i);
            i = j;
            continue;
        }
        if (!FrameChecksumValid(p, total)) {
            ++health_.checksumErrors;
            witness(Evidence::BadChecksum);
            port_.noteLine(LineEvent::BadChecksum, 0, p, total, e.length);
            // A broken frame with the expected code and length is taken for the answer arriving
            // damaged. scan then reports BadAnswer, which lets receive stop early.
            badAnswer = badAnswer || (p[1] == e.code && total == e.length);
            // The frame's real start may lie inside what looked like one.
            noteDropped(i, 1);
            ++i;
            continue;
        }
        // Bytes after the answer stay in rx_.
        if (FrameAnswers(e, p, total)) {
            std::memcpy(reply, p, std::size_t(total));
            i += std::size_t(total);
            result = Scan::Answer;
            break;
        }
        // Any other valid frame is counted as stale and skipped as a whole.
        ++health_.staleFrames;
        // The answer's code at another length says the length was wrong; anything else
        // is another frame than the one asked for.
        witness(p[1] == e.code && total != e.length ? Evidence::Bytes : Evidence::OtherFrame);
        port_.noteLine(LineEvent::StaleFrame, 0, p, total, e.length);
        i += std::size_t(total);
    }
    // Removes the consumed prefix. An unfinished frame at the tail stays for the next read.
    rx_.erase(rx_.begin(), rx_.begin() + std::ptrdiff_t(i));
    if (result == Scan::Answer)
        return result;
    return badAnswer ? Scan::BadAnswer : Scan::More;
}

LinkExchange::Got LinkExchange::receive(const Expect& e, std::uint8_t* reply, qint64 deadline, int quietMs,
                                        bool draining)
{
    std::uint8_t block[kReadBlock];
    for (;;) {
        // Scans before reading, so bytes already in rx_ from an earlier call are checked first.
        const Scan s = scan(e, reply);
        if (s == Scan::Answer)
            return Got::Answer;
        // The answer came broken and nothing follows it: no use waiting out the window.
        if (s == Scan::BadAnswer && rx_.empty() && !draining)
            return Got::Closed;
        // In quiet mode, each read waits at most quietMs. With quietMs 100 and a 2000 ms deadline,
        // the wait ends after any 100 ms gap with no byte, or after 2000 ms in all.
        qint64 wait = deadline - port_.clockMs();
        if (quietMs > 0)
            wait = std::min<qint64>(wait, quietMs);
        if (wait <= 0)
            return Got::Closed;
        const int n = port_.readAvailable(block, kReadBlock, int(wait));
        if (n < 0)
            return Got::PortError;
        if (n == 0)
            return Got::Closed;
        // Any arrival raises the evidence to at least Bytes.
        witness(Evidence::Bytes);
        rx_.insert(rx_.end(), block, block + n);
    }
}

int LinkExchange::exchange(const QByteArray& request, const Expect& e, std::uint8_t* reply)
{
    const auto* req = reinterpret_cast<const std::uint8_t*>(request.constData());
    // Reset per request, so the failure text reflects only this exchange.
    evidence_ = Evidence::Nothing;
    rx_.clear(); // the port's clear below drops whatever is unread
    const qint64 began = port_.clockMs();
    // Records the longest wait over all exchanges. The cap of 1 << 30 keeps the conversion to int
    // from overflowing.
    auto done = [&](int result) {
        const qint64 waited = port_.clockMs() - began;
        health_.longestWaitMs = std::max(health_.longestWaitMs, int(std::min<qint64>(waited, 1 << 30)));
        return result;
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const bool last = attempt == kAttempts - 1;
        if (attempt > 0) {
            ++health_.retries;
            port_.noteLine(LineEvent::Retry, attempt + 1, nullptr, 0, e.length);
            // Leftover bytes from the failed attempt are logged as dropped before the request is
            // resent.
            dropUnread();
        }
        // Clearing before every write also discards bytes still held by the port.
        if (!port_.clear() || !port_.write(req, int(request.size())))
            return done(-1);
        const qint64 sent = port_.clockMs();
        // For a 267-byte reply the window is 100 + 3 × 267 = 901 ms, and 2401 ms on the last
        // attempt.
        const int window = readTimeoutMs(e.length) + (last ? lastChanceMs_ : 0);
        Got got = receive(e, reply, sent + window, 0, false);
        if (got == Got::Answer) {
            port_.noteLine(LineEvent::Answer, int(port_.clockMs() - sent), reply, e.length, e.length);
            return done(1);
        }
        if (got == Got::PortError)
            return done(-1);
        port_.noteLine(LineEvent::NoAnswer, int(port_.clockMs() - sent), rx_.data(), int(rx_.size()), e.length);
        // Before sending again, let the line go quiet; after the last attempt, only wait
        // out a frame already under way. An answer arriving meanwhile is the answer: the
        // request was the same.
        if (last && rx_.empty())
            break;
        const qint64 quietFrom = port_.clockMs();
        // A gap of kInterByteTimeoutMs ends the last attempt's wait, and kQuietLineMs ends the
        // others; both are capped at kQuietWaitCapMs.
        got = receive(e, reply, quietFrom + kQuietWaitCapMs, last ? kInterByteTimeoutMs : kQuietLineMs, true);
        if (got == Got::Answer) {
            port_.noteLine(LineEvent::Answer, int(port_.clockMs() - sent), reply, e.length, e.length);
            return done(1);
        }
        if (got == Got::PortError)
            return done(-1);
        port_.noteLine(LineEvent::QuietLine, int(port_.clockMs() - quietFrom), nullptr, 0, e.length);
    }
    dropUnread();
    return done(0);
}

// Maps the evidence to a text index: a bad checksum gives TextTransferError2, another frame gives
// TextTransferError3, bytes alone give the caller's someBytes, and nothing gives noReply.
int LinkExchange::failureText(int noReply, int someBytes) const
{
    switch (evidence_) {
    case Evidence::BadChecksum: return TextTransferError2;
    case Evidence::OtherFrame: return TextTransferError3;
    case Evidence::Bytes: return someBytes;
    case Evidence::Nothing: break;
    }
    return noReply;
}

int LinkExchange::QueryExchange(std::uint8_t code, std::uint8_t* destination, int size)
{
    // The size must fit the 16-bit length field of a frame.
    if (size < 0 || size > 0xFFFF)
        return fail(TextTransferError3);
    if (!openingRead())
        return portError();
    const int r = size + kFrameOverhead;
    std::vector<std::uint8_t> reply(std::size_t(r), 0);
    const int got = exchange(BuildRequest(code), Expect{code, r}, reply.data());
    if (got < 0)
        return portError();
    if (got == 0)
        return fail(failureText(TextNoReply, TextBadReply));
    // With size 0, destination is never touched. Payload data starts after the 4-byte header.
    if (size > 0)
        std::memcpy(destination, reply.data() + 4, size_t(size));
    return 0;
}

int LinkExchange::CommandExchange(std::uint8_t code, const std::uint8_t* payload, int size)
{
    if (size < 0 || size > 0xFFFF)
        return fail(TextTransferError3);
    if (!openingRead())
        return portError();
    std::uint8_t reply[kStatusReplySize] = {};
    const int got = exchange(BuildRequest(code, payload, size), Expect{code, kStatusReplySize}, reply);
    if (got < 0)
        return portError();
    if (got == 0)
        return fail(failureText(TextNoReply, TextBadReply));
    // Byte 4 of the status reply is the result: 0 means success, 1 a flash error, 2 a password
    // required, and anything else a transfer error.
    if (reply[4] == 0)
        return 0;
    if (reply[4] == 1)
        return fail(TextFlashError);
    if (reply[4] == 2)
        return fail(TextPasswordRequired);
    return fail(TextTransferError3);
}

int LinkExchange::AreaWriteExchange(int area, std::uint32_t baseAddress, const std::uint8_t* source, int size)
{
    const int code = AreaWriteCode(area);
    // A negative code means the area number has no request code.
    if (code < 0) {
        report(QString::fromUtf8(kAreaIdentifierErrorText), ReportColour::Red);
        return 1;
    }
    if (size < 0)
        return fail(TextTransferError3);
    if (!openingRead())
        return portError();
    progress(0, size);
    // The payload holds a 4-byte address, a 2-byte count, then up to kMaxChunk data bytes.
    std::uint8_t payload[6 + kMaxChunk];
    std::uint8_t reply[kAreaWriteReplySize];
    // The size is split into chunks of at most kMaxChunk bytes. A size of two and a half chunks
    // takes three exchanges, the last one shorter.
    for (int offset = 0; offset < size;) {
        const int c = std::min(size - offset, kMaxChunk);
        const std::uint32_t address = baseAddress + std::uint32_t(offset);
        putU32(payload, address);
        putU16(payload + 4, std::uint16_t(c));
        std::memcpy(payload + 6, source + offset, size_t(c));
        // area is true, so the reply must echo this chunk's address and count.
        const Expect e{std::uint8_t(code), kAreaWriteReplySize, true, address, c};
        const int got = exchange(BuildRequest(std::uint8_t(code), payload, c + 6), e, reply);
        if (got < 0)
            return portError();
        if (got == 0)
            return fail(failureText(TextNoReply, TextBadReply));
        // Byte 10 follows the echoed address and count: 1 reports a flash error, and any other
        // non-zero value a transfer error.
        if (reply[10] != 0)
            return fail(reply[10] == 1 ? TextFlashError : TextTransferError3);
        offset += c;
        // Not reset here, so the count runs across calls.
        ++chunksWritten_;
        progress(offset, size);
    }
    return 0;
}

int LinkExchange::AreaReadExchange(int area, std::uint32_t baseAddress, std::uint8_t* destination, int size)
{
    const int code = AreaReadCode(area);
    if (code < 0) {
        report(QString::fromUtf8(kAreaIdentifierErrorText), ReportColour::Red);
        return 1;
    }
    if (size < 0)
        return fail(TextTransferError3);
    if (!openingRead())
        return portError();
    progress(0, size);
    std::uint8_t payload[8];
    // Sized for the largest chunk and reused for every chunk.
    std::vector<std::uint8_t> reply(size_t(areaReadReplySize(kMaxChunk)));
    for (int offset = 0; offset < size;) {
        const int c = std::min(size - offset, kMaxChunk);
        const int r = areaReadReplySize(c);
        const std::uint32_t address = baseAddress + std::uint32_t(offset);
        putU32(payload, address);
        putU16(payload + 4, std::uint16_t(c));
        payload[6] = 0;
        payload[7] = 0;
        const Expect e{std::uint8_t(code), r, true, address, c};
        const int got = exchange(BuildRequest(std::uint8_t(code), payload, 8), e, reply.data());
        if (got < 0)
            return portError();
        // Both no reply and stray bytes give TextTransferError1 here.
        if (got == 0)
            return fail(failureText(TextTransferError1, TextTransferError1));
        // The chunk's data follows the 4-byte header, the 4-byte address and the 2-byte count.
        std::memcpy(destination + offset, reply.data() + 10, size_t(c));
        offset += c;
        progress(offset, size);
    }
    return 0;
}

} // namespace zel
