// The simulated controller's request handling (SimEngine::receive) on arbitrary traffic.
//
// Input: a flags byte (faults from the input, no preamble, the empty password first),
// then records: raw line bytes or the preamble, a frame of any code and payload, an
// area write or read built from an area, address, count and data, or a step of the
// clock. Any record may arrive in two pieces.
//
// Properties, fault-free: in binary mode every well-formed frame of a known command is
// answered exactly once; every reply is a sequence of well-formed frames, each of a
// known command in the shape that command answers with; an area write is accepted
// only for a chunk that lies inside its area (checked in 64 bits) and then stores
// exactly the chunk; an area read returns exactly the count it echoes, from inside the
// area, and the bytes the area holds. With faults: no area ever changes its size, and
// after a hang-up nothing more is answered.
#include "fuzz_support.h"
#include "link/frame.h"
#include "sim/sim_engine.h"

#include <algorithm>
#include <vector>

using namespace zel;
using namespace zel::fuzz;
using namespace zel::sim;

namespace {

struct Reply {
    std::uint8_t code = 0;
    QByteArray body;
};

// The frames of an answer; traps on anything that is not a sequence of frames.
std::vector<Reply> splitFrames(const QByteArray& out)
{
    std::vector<Reply> frames;
    const auto* p = reinterpret_cast<const std::uint8_t*>(out.constData());
    int at = 0;
    while (at < out.size()) {
        FUZZ_CHECK(out.size() - at >= kFrameOverhead && p[at] == kFrameStart, "a reply starts a frame");
        const int length = getU16(p + at + 2);
        FUZZ_CHECK(at + length + kFrameOverhead <= out.size(), "a reply frame is complete");
        FUZZ_CHECK(FrameChecksumValid(p + at, length + kFrameOverhead), "a reply frame has a valid checksum");
        frames.push_back({p[at + 1], out.mid(at + 4, length)});
        at += length + kFrameOverhead;
    }
    return frames;
}

bool inArea(std::uint32_t address, int count, int area)
{
    return std::uint64_t(address) + std::uint64_t(count) <= std::uint64_t(SimEngine::areaSize(area));
}

std::uint8_t status(const Reply& r) { return std::uint8_t(r.body.at(0)); }

// The largest frame the controller takes: 300 payload bytes.
constexpr int kMaxRequest = 300 + kFrameOverhead;

bool isKnownCommand(int code)
{
    switch (code) {
    case Cmd::Identify:
    case Cmd::Status:
    case Cmd::SetClock:
    case Cmd::KeyCode:
    case Cmd::Apply:
    case Cmd::Restart:
    case Cmd::Password:
    case Cmd::DeviceControl:
    case Cmd::Query21: return true;
    default: return AreaForWriteCode(code) || AreaForReadCode(code);
    }
}

// The shape each command answers with, and the area rules. An area read's bytes are
// compared with the memory only when nothing else was stored since it was answered.
void checkReply(const SimEngine& engine, const Reply& r, bool compareMemory)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(r.body.constData());
    const int n = int(r.body.size());
    switch (r.code) {
    case Cmd::Identify: FUZZ_CHECK(n == kIdentitySize, "identity reply size"); return;
    case Cmd::Status: FUZZ_CHECK(n == kStatusBlockSize, "status block reply size"); return;
    case Cmd::KeyCode: FUZZ_CHECK(n == kKeyCodeSize || (n == 1 && status(r) == 2), "key code reply"); return;
    case Cmd::Query21: FUZZ_CHECK(n == 16, "query 21 reply size"); return;
    case Cmd::SetClock:
    case Cmd::Apply:
    case Cmd::Restart:
    case Cmd::Password:
    case Cmd::DeviceControl: FUZZ_CHECK(n == 1 && status(r) <= 3, "command status reply"); return;
    default: break;
    }
    if (const int area = AreaForWriteCode(r.code)) {
        if (n == 1) {
            FUZZ_CHECK(status(r) == 3, "a short area write is refused with status 3");
            return;
        }
        FUZZ_CHECK(n == 8 && b[6] <= 2 && b[7] == 0, "area write reply: echo, status, zero");
        if (b[6] == 0)
            FUZZ_CHECK(inArea(getU32(b), getU16(b + 4), area) && getU16(b + 4) >= 1 && getU16(b + 4) <= kMaxChunk,
                       "an accepted area write lies inside its area");
        return;
    }
    if (const int area = AreaForReadCode(r.code)) {
        if (n == 1) {
            FUZZ_CHECK(status(r) >= 1 && status(r) <= 3, "a refused area read answers with a failure status");
            return;
        }
        FUZZ_CHECK(n >= 6, "area read reply holds the echo");
        const std::uint32_t address = getU32(b);
        const int count = getU16(b + 4);
        FUZZ_CHECK(count >= 1 && count <= kMaxChunk && n == 6 + count, "an area read returns the count it echoes");
        FUZZ_CHECK(inArea(address, count, area), "an area read lies inside its area");
        if (compareMemory)
            FUZZ_CHECK(r.body.mid(6) == engine.area(area).mid(int(address), count), "an area read returns the area's bytes");
        return;
    }
    FUZZ_CHECK(false, "a reply names a command the controller knows");
}

void checkAreas(const SimEngine& engine)
{
    for (int a = 1; a <= 7; ++a)
        FUZZ_CHECK(engine.area(a).size() == SimEngine::areaSize(a), "every area keeps its size");
}

struct Session {
    SimEngine engine;
    qint64 now = 1000;
    bool faults = false;

    Session() { engine.setClock([this] { return now; }); }

    // Long enough for the controller to abandon any half frame still pending, so that
    // the next frame the harness builds is read from its first byte.
    void flush() { now += 201; }

    // Delivers the bytes, whole or in two pieces, and checks the answer. `request` is
    // the code of a well-formed frame of a known command the harness built, which a
    // controller in binary mode must answer; -1 for anything else. For an area write,
    // `echo` and `written` are its address, count and chunk, so that what it stores
    // can be checked.
    void deliver(const QByteArray& bytes, int split, int request = -1, int writeArea = 0, const QByteArray& echo = {},
                 const QByteArray& written = {})
    {
        const bool wasHungUp = engine.hungUp();
        const bool binary = engine.binaryMode();
        QByteArray out;
        if (split > 0 && split < bytes.size()) {
            out += engine.receive(bytes.left(split));
            out += engine.receive(bytes.mid(split));
        } else {
            out += engine.receive(bytes);
        }
        checkAreas(engine);
        if (wasHungUp)
            FUZZ_CHECK(out.isEmpty(), "nothing is answered after a hang-up");
        if (faults)
            return;
        const std::vector<Reply> replies = splitFrames(out);
        for (const Reply& r : replies)
            checkReply(engine, r, replies.size() == 1);
        if (request >= 0 && binary)
            FUZZ_CHECK(replies.size() == 1 && replies.front().code == request, "every request is answered once");
        if (replies.size() != 1 || writeArea == 0)
            return;
        const Reply& r = replies.front();
        const auto* b = reinterpret_cast<const std::uint8_t*>(r.body.constData());
        if (AreaForWriteCode(r.code) == writeArea && r.body.size() == 8 && b[6] == 0 && r.body.left(6) == echo)
            FUZZ_CHECK(engine.area(writeArea).mid(int(getU32(b)), getU16(b + 4)) == written,
                       "an accepted area write stores exactly the chunk");
    }
};

QByteArray frame(std::uint8_t code, const QByteArray& payload)
{
    return BuildRequest(code, reinterpret_cast<const std::uint8_t*>(payload.constData()), int(payload.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    Session s;
    const std::uint8_t flags = in.u8();
    if (flags & 1) {
        // Fault specifications from the input also exercise their parser.
        s.faults = true;
        s.engine.setFaults(QString::fromLatin1(in.bytes(in.u8() % 48)));
    }
    if (!(flags & 2))
        s.deliver(QByteArray("BINARY\r"), 0);
    if (flags & 4)
        s.deliver(frame(Cmd::Password, QByteArray(kPasswordPayloadSize, '\0')), 0);

    while (!in.empty()) {
        const std::uint8_t c = in.u8();
        const bool pieces = c & 0x80;
        switch (c & 3) {
        case 0: {
            const QByteArray bytes = (c & 4) ? QByteArray("BINARY\r") : in.bytes(in.u8());
            s.deliver(bytes, pieces ? in.u8() : 0);
            break;
        }
        case 1: {
            const std::uint8_t code = in.u8();
            const QByteArray payload = in.bytes(in.u16() % 301);
            s.flush();
            s.deliver(frame(code, payload), pieces ? in.u8() : 0, isKnownCommand(code) ? code : -1);
            break;
        }
        case 2: {
            const int area = in.u8() % 9;
            const bool write = c & 4;
            const int areaSize = SimEngine::areaSize(area);
            // Mostly addresses around the area, sometimes any 32-bit address.
            const std::uint32_t address = (c & 8) ? in.u32() : std::uint32_t(in.u16() % (areaSize + 300));
            const int count = (c & 16) ? in.u16() : 1 + in.u8();
            QByteArray payload(6, '\0');
            putU32(reinterpret_cast<std::uint8_t*>(payload.data()), address);
            putU16(reinterpret_cast<std::uint8_t*>(payload.data()) + 4, std::uint16_t(count));
            const QByteArray chunk = write ? in.bytes(std::min(count, 300)) : QByteArray(2, '\0');
            const int code = write ? AreaWriteCode(area) : AreaReadCode(area);
            const std::uint8_t sent = code < 0 ? in.u8() : std::uint8_t(code);
            const QByteArray f = frame(sent, payload + chunk);
            const int request = isKnownCommand(sent) && f.size() <= kMaxRequest ? sent : -1;
            s.flush();
            if (write && code >= 0)
                s.deliver(f, pieces ? in.u8() : 0, request, area, payload, chunk);
            else
                s.deliver(f, pieces ? in.u8() : 0, request);
            break;
        }
        default: s.now += qint64(in.u16()) * ((c & 4) ? 1000 : 1); break;
        }
    }
    return 0;
}
