// The link layer against a controller whose replies are the fuzz bytes: the four
// exchange primitives and the numbered link operations over an in-memory port.
//
// Input: operation, area, flags, size, base address and code, then the caller's
// buffer, then one reply recipe per request frame (a good reply, a good reply with
// trailing bytes, one byte damaged or cut short, raw bytes, silence, or a port error),
// each followed by the status and data bytes it needs. An exhausted input answers
// with good replies, so short inputs still run long operations to the end.
//
// Properties: every request is a well-formed frame, sent at most three times in a row;
// a refused request opens nothing; the port is open during traffic and closed after
// each operation; the bytes around the caller's buffer are never touched; a failed
// operation leaves the buffer unchanged and ends with a red report, a successful one
// ends with a blue report; what a successful read returns is exactly the data of the
// replies it accepted, and what a write sends is exactly the caller's buffer; progress
// never runs backwards or past its end.
#include "fuzz_support.h"
#include "link/exchange.h"
#include "link/frame.h"
#include "link/link_operation.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace zel;
using namespace zel::fuzz;

namespace {

struct Exchange {
    QByteArray request;
    QByteArray returned; // what the link read after sending it
};

bool isQueryCode(int code)
{
    return code == Cmd::Identify || code == Cmd::Status || code == Cmd::KeyCode || code == Cmd::Query21;
}

class ReplyPort : public BytePort {
public:
    ReplyPort(FuzzInput& in, int querySize) : in_(in), querySize_(querySize) {}

    QString name() const override { return QStringLiteral("FUZZ"); }
    bool open() override
    {
        ++opens;
        open_ = openable;
        return open_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool clear() override
    {
        FUZZ_CHECK(open_, "only an open port is cleared");
        pending_.clear();
        return !std::exchange(failClear_, false);
    }
    bool write(const std::uint8_t* data, int n) override
    {
        FUZZ_CHECK(open_, "only an open port is written");
        FUZZ_CHECK(n > 0, "a write carries bytes");
        if (std::exchange(failWrite_, false))
            return false;
        const QByteArray w(reinterpret_cast<const char*>(data), n);
        if (w == "BINARY\r")
            return true;
        FUZZ_CHECK(FrameChecksumValid(data, n) && data[0] == kFrameStart && getU16(data + 2) == n - kFrameOverhead,
                   "every request is a well-formed frame");
        exchanges.push_back({w, {}});
        respond(w);
        return true;
    }
    int read(std::uint8_t* data, int n) override
    {
        FUZZ_CHECK(open_, "only an open port is read");
        FUZZ_CHECK(n >= 0, "a read asks for a count");
        if (std::exchange(failRead_, false))
            return -1;
        const int k = std::min<int>(n, int(pending_.size()));
        std::memcpy(data, pending_.constData(), size_t(k));
        if (!exchanges.empty())
            exchanges.back().returned += pending_.left(k);
        pending_.remove(0, k);
        return k;
    }

    bool openable = true;
    int opens = 0;
    std::vector<Exchange> exchanges;

private:
    std::uint8_t status()
    {
        // Mostly success; now and then the FLASH, password or another status.
        const std::uint8_t s = in_.u8();
        return s >= 0xE0 ? std::uint8_t(s & 3) : 0;
    }

    QByteArray goodReply(const QByteArray& request)
    {
        const auto* r = reinterpret_cast<const std::uint8_t*>(request.constData());
        const std::uint8_t code = r[1];
        const int size = int(request.size()) - kFrameOverhead;
        if (AreaForWriteCode(code) && size >= 6) {
            QByteArray body = request.mid(4, 6);
            body += char(status());
            body += '\0';
            return BuildReply(code, body);
        }
        if (AreaForReadCode(code) && size >= 6)
            return BuildReply(code, request.mid(4, 6) + in_.bytes(getU16(r + 8)));
        if (isQueryCode(code))
            return BuildReply(code, in_.bytes(querySize_));
        return BuildReply(code, QByteArray(1, char(status())));
    }

    void respond(const QByteArray& request)
    {
        const std::uint8_t recipe = in_.u8();
        QByteArray reply;
        switch (recipe % 8) {
        case 0: reply = goodReply(request); break;
        case 1: reply = goodReply(request) + in_.bytes(in_.u8() % 16); break;
        case 2:
            reply = goodReply(request);
            reply[in_.u8() % reply.size()] ^= char(in_.u8() | 1);
            break;
        case 3: reply = in_.bytes(in_.u8()); break;
        case 4:
            reply = goodReply(request);
            reply.chop(1 + in_.u8() % reply.size());
            break;
        case 5: break; // silence
        case 6: failRead_ = true; break;
        case 7:
            reply = goodReply(request);
            (recipe & 8 ? failClear_ : failWrite_) = true;
            break;
        }
        pending_ += reply;
    }

    FuzzInput& in_;
    int querySize_;
    QByteArray pending_;
    bool open_ = false;
    bool failRead_ = false;
    bool failClear_ = false;
    bool failWrite_ = false;
};

// The caller's buffer with guard bytes on both sides.
class GuardedBuffer {
public:
    static constexpr int kGuard = 32;
    explicit GuardedBuffer(const QByteArray& contents)
        : size_(int(contents.size())), bytes_(size_t(size_ + 2 * kGuard), 0xA5)
    {
        std::memcpy(data(), contents.constData(), size_t(size_));
    }
    std::uint8_t* data() { return bytes_.data() + kGuard; }
    QByteArray contents() const { return QByteArray(reinterpret_cast<const char*>(bytes_.data() + kGuard), size_); }
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (bytes_[size_t(i)] != 0xA5 || bytes_[size_t(kGuard + size_ + i)] != 0xA5)
                return false;
        return true;
    }

private:
    int size_;
    std::vector<std::uint8_t> bytes_;
};

struct Recorder {
    std::vector<ReportColour> colours;
    int lastPosition = -1;
    int maximum = -1;

    LinkReporter reporter()
    {
        return [this](const QString&, ReportColour c) { colours.push_back(c); };
    }
    LinkProgress progress()
    {
        return [this](int position, int max) {
            FUZZ_CHECK(position >= 0 && position <= max, "progress stays within its range");
            // Each area exchange starts its own run of progress at 0.
            if (position == 0 || max != maximum)
                lastPosition = 0;
            FUZZ_CHECK(position >= lastPosition, "progress never runs backwards");
            lastPosition = position;
            maximum = max;
        };
    }
};

QByteArray areaReadRequest(int code, std::uint32_t address, int count)
{
    std::uint8_t p[8] = {};
    putU32(p, address);
    putU16(p + 4, std::uint16_t(count));
    return BuildRequest(std::uint8_t(code), p, 8);
}

const Exchange* lastExchange(const std::vector<Exchange>& exchanges, const QByteArray& request)
{
    for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it)
        if (it->request == request)
            return &*it;
    return nullptr;
}

// Whether `data` is what a reply frame of `total` bytes answering e's request carries
// after its first `echo` data bytes, which repeat the request's. The receiver reads in
// blocks, so what it read may also hold noise, a broken frame or trailing bytes.
bool answeredWith(const Exchange& e, int total, int echo, const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(e.returned.constData());
    for (qsizetype j = 0; j + total <= e.returned.size(); ++j) {
        const std::uint8_t* p = bytes + j;
        if (p[0] == kFrameStart && p[1] == std::uint8_t(e.request[1]) && getU16(p + 2) + kFrameOverhead == total
            && FrameChecksumValid(p, total) && e.returned.mid(j + 4, echo) == e.request.mid(4, echo)
            && e.returned.mid(j + 4 + echo, data.size()) == data)
            return true;
    }
    return false;
}

// Each chunk of `data` holds the data of a reply to the last sending of that chunk's
// read request, which is the one the link accepted.
void checkReadData(const std::vector<Exchange>& exchanges, int area, std::uint32_t base, const QByteArray& data, int chunks)
{
    for (int k = 0; k < chunks; ++k) {
        const int offset = k * kMaxChunk;
        const int c = std::min<int>(int(data.size()) - offset, kMaxChunk);
        const Exchange* e = lastExchange(exchanges, areaReadRequest(AreaReadCode(area), base + std::uint32_t(offset), c));
        FUZZ_CHECK(e, "every chunk read was asked for");
        FUZZ_CHECK(answeredWith(*e, areaReadReplySize(c), 6, data.mid(offset, c)),
                   "read data are the data of a reply that answers the chunk's request");
    }
}

// A query's result is the data of a reply to its last request.
void checkQueryData(const std::vector<Exchange>& exchanges, const QByteArray& data)
{
    if (data.isEmpty())
        return;
    FUZZ_CHECK(!exchanges.empty() && answeredWith(exchanges.back(), int(data.size()) + kFrameOverhead, 0, data),
               "a query returns the data of a reply that answers it");
}

// Every chunk of `data` went out in area write requests carrying exactly its bytes.
void checkWrittenData(const std::vector<Exchange>& exchanges, int area, std::uint32_t base, const QByteArray& data)
{
    for (int offset = 0; offset < data.size(); offset += kMaxChunk) {
        const int c = std::min<int>(int(data.size()) - offset, kMaxChunk);
        const std::uint32_t address = base + std::uint32_t(offset);
        bool found = false;
        for (const Exchange& e : exchanges) {
            const auto* r = reinterpret_cast<const std::uint8_t*>(e.request.constData());
            if (r[1] == AreaWriteCode(area) && e.request.size() == c + 6 + kFrameOverhead && getU32(r + 4) == address) {
                FUZZ_CHECK(getU16(r + 8) == c && e.request.mid(10, c) == data.mid(offset, c),
                           "a written chunk carries the caller's bytes");
                found = true;
            }
        }
        FUZZ_CHECK(found, "every chunk of the buffer is sent");
    }
}

void checkAttempts(const std::vector<Exchange>& exchanges)
{
    int run = 0;
    for (size_t i = 0; i < exchanges.size(); ++i) {
        run = i > 0 && exchanges[i].request == exchanges[i - 1].request ? run + 1 : 1;
        FUZZ_CHECK(run <= 3, "a request is sent at most three times in a row");
    }
}

int chunksOf(int size) { return (size + kMaxChunk - 1) / kMaxChunk; }

void runOperation(FuzzInput& in, int operation, int area, std::uint8_t flags, int size, std::uint32_t base)
{
    const QByteArray initial = in.bytes(std::max(size, 0));
    GuardedBuffer buffer(initial);
    ReplyPort port(in, std::max(size, 0));
    port.openable = !(flags & 1);
    Recorder recorder;
    LinkCallbacks callbacks;
    callbacks.report = recorder.reporter();
    callbacks.progress = recorder.progress();
    const bool noBuffer = (flags & 4) && size > 0;
    const LinkRequest request{operation, area, noBuffer ? nullptr : buffer.data(), size, base};

    const int result = RunLinkOperation(port, request, callbacks);

    FUZZ_CHECK(result == 0 || result == 1, "an operation returns 0 or 1");
    FUZZ_CHECK(buffer.guardsIntact(), "the bytes around the buffer are never touched");
    FUZZ_CHECK(!port.isOpen(), "the port is closed after the operation");
    checkAttempts(port.exchanges);
    if (operation < 0 || operation > 11 || size < 0 || noBuffer) {
        FUZZ_CHECK(result == 1 && port.opens == 0, "a refused request opens nothing");
        return;
    }
    FUZZ_CHECK(port.opens == 1, "an operation opens the port once");
    FUZZ_CHECK(!recorder.colours.empty(), "an operation reports");
    if (result != 0) {
        FUZZ_CHECK(recorder.colours.back() == ReportColour::Red, "a failure ends with a red report");
        FUZZ_CHECK(buffer.contents() == initial, "a failed operation leaves the buffer unchanged");
        return;
    }
    FUZZ_CHECK(recorder.colours.back() == ReportColour::Blue, "a success ends with a blue report");
    const QByteArray after = buffer.contents();
    switch (static_cast<LinkOperation>(operation)) {
    case LinkOperation::ReadArea: checkReadData(port.exchanges, area, base, after, chunksOf(size)); break;
    case LinkOperation::CompareArea:
        FUZZ_CHECK(after == initial, "a comparison does not change the buffer");
        checkReadData(port.exchanges, area, base, after, chunksOf(size));
        break;
    case LinkOperation::ProgramArea:
        FUZZ_CHECK(after == initial, "programming does not change the buffer");
        checkWrittenData(port.exchanges, area, base, after);
        checkReadData(port.exchanges, area, base, after, chunksOf(size));
        break;
    case LinkOperation::Identify:
    case LinkOperation::ReadStatus:
    case LinkOperation::ReadKeyCode:
    case LinkOperation::Query21:
        checkQueryData(port.exchanges, after);
        break;
    default:
        FUZZ_CHECK(after == initial, "a command does not change the buffer");
        FUZZ_CHECK(port.exchanges.back().request.mid(4, size) == initial, "a command sends the caller's bytes");
        break;
    }
}

void runPrimitive(FuzzInput& in, int primitive, int area, std::uint8_t flags, int size, std::uint32_t base)
{
    const std::uint8_t code = in.u8();
    const QByteArray initial = in.bytes(std::max(size, 0));
    GuardedBuffer buffer(initial);
    ReplyPort port(in, std::max(size, 0));
    Recorder recorder;
    LinkExchange link(port, DefaultLinkStatusTexts(), recorder.reporter(), recorder.progress());
    FUZZ_CHECK(port.open(), "the harness port opens");
    if (flags & 16)
        link.Preamble();

    int result = 0;
    switch (primitive) {
    case 0: result = link.QueryExchange(code, buffer.data(), size); break;
    case 1: result = link.CommandExchange(code, buffer.data(), size); break;
    case 2: result = link.AreaWriteExchange(area, base, buffer.data(), size); break;
    default: result = link.AreaReadExchange(area, base, buffer.data(), size); break;
    }
    port.close();

    FUZZ_CHECK(result == 0 || result == 1, "a primitive returns 0 or 1");
    FUZZ_CHECK(buffer.guardsIntact(), "the bytes around the buffer are never touched");
    checkAttempts(port.exchanges);
    const QByteArray after = buffer.contents();
    if (result != 0) {
        FUZZ_CHECK(!recorder.colours.empty() && recorder.colours.back() == ReportColour::Red,
                   "a failed primitive reports in red");
        if (primitive != 3) {
            FUZZ_CHECK(after == initial, "a failed primitive leaves the destination unchanged");
            return;
        }
        // The area read stores chunk by chunk and reports the progress after each: the
        // chunks reported hold their accepted data and nothing after them is touched.
        const int done = std::max(recorder.lastPosition, 0);
        FUZZ_CHECK(after.mid(done) == initial.mid(done), "a failed chunk leaves its destination unchanged");
        checkReadData(port.exchanges, area, base, after.left(done), chunksOf(done));
        return;
    }
    FUZZ_CHECK(recorder.colours.empty(), "a successful primitive reports nothing");
    switch (primitive) {
    case 0: checkQueryData(port.exchanges, after); break;
    case 1:
        FUZZ_CHECK(port.exchanges.back().request == BuildRequest(code, buffer.data(), size),
                   "a command sends its code and the caller's bytes");
        break;
    case 2: checkWrittenData(port.exchanges, area, base, after); break;
    default: checkReadData(port.exchanges, area, base, after, chunksOf(size)); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int selector = in.u8() % 18;
    const int area = in.u8() % 9; // 0 and 8 are areas the controller does not have
    const std::uint8_t flags = in.u8();
    const int length = (flags & 2) ? -1 - (in.u16() % 4) : in.u16() % 1100;
    const std::uint32_t base = (flags & 8) ? in.u32() : 0;
    if (selector < 12)
        runOperation(in, selector, area, flags, length, base);
    else if (selector < 16)
        runPrimitive(in, selector - 12, area, flags, length, base);
    else
        runOperation(in, selector == 16 ? -1 : 12, area, flags, length, base);
    return 0;
}
