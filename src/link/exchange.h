#pragma once
// The four exchange primitives of the controller link and the binary-mode preamble.
// Each primitive returns 0 on success and 1 on failure, having reported the failure
// text in red.
//
// Replies are read as frames: the receiver looks for the start byte, takes the length
// from the header and checks the checksum. Bytes before a start byte are dropped and a
// complete frame answering an earlier request is passed over, both within the attempt's
// time. An attempt without an answer is followed by a wait for the line to go quiet (a
// late answer arriving meanwhile is taken: the request was the same) and the request is
// sent again; the last of the three attempts waits longer for its answer to begin.

#include "link/byte_port.h"
#include "link/line_health.h"
#include "link/link_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

// How long the line must stay silent before a request is sent again.
constexpr int kQuietLineMs = 100;
// A quiet-line wait ends after this long even on a line that never falls silent.
constexpr int kQuietWaitCapMs = 2000;
// The longest frame the receiver accepts: a 256-byte area read reply has 267 bytes.
constexpr int kMaxReplyFrame = 300;

class LinkExchange {
public:
    LinkExchange(BytePort& port, const QStringList& texts, LinkReporter reporter, LinkProgress progress = {});

    // Clears both buffers and writes "BINARY\r". False after a reported port error.
    bool Preamble();

    int QueryExchange(std::uint8_t code, std::uint8_t* destination, int size);
    int CommandExchange(std::uint8_t code, const std::uint8_t* payload, int size);
    int AreaWriteExchange(int area, std::uint32_t baseAddress, const std::uint8_t* source, int size);
    int AreaReadExchange(int area, std::uint32_t baseAddress, std::uint8_t* destination, int size);

    void report(const QString& text, ReportColour colour) const;
    void reportText(int index, ReportColour colour) const;
    const QStringList& texts() const { return texts_; }

    // The extra time of the last attempt (kLastChanceMs); the live monitor, which asks
    // again a moment later anyway, gives none.
    void setLastChanceMs(int ms) { lastChanceMs_ = ms; }
    // What the exchanges so far had to do.
    const LineHealth& health() const { return health_; }
    // Area write chunks the controller has confirmed so far.
    int chunksWritten() const { return chunksWritten_; }

    // The frame an exchange waits for.
    struct Expect {
        std::uint8_t code = 0;
        int length = 0;              // the whole frame
        bool area = false;           // the reply echoes address and count
        std::uint32_t address = 0;
        int count = 0;
    };

private:
    enum class Scan { More, Answer, BadAnswer };
    enum class Got { Answer, Closed, PortError };
    // The strongest sign of what came instead of the answer, for the failure text; a
    // broken frame outweighs what its bytes may look like once it is dropped.
    enum class Evidence { Nothing, Bytes, OtherFrame, BadChecksum };
    void witness(Evidence e) { evidence_ = std::max(evidence_, e); }

    // One request with up to three attempts: 1 with the answer in `reply` (e.length
    // bytes), 0 without one (evidence_ tells what came), -1 on a port error.
    int exchange(const QByteArray& request, const Expect& e, std::uint8_t* reply);
    Got receive(const Expect& e, std::uint8_t* reply, qint64 deadline, int quietMs, bool draining);
    Scan scan(const Expect& e, std::uint8_t* reply);
    std::size_t findAnswer(const Expect& e, std::size_t from) const;
    void dropUnread();
    void noteDropped(std::size_t from, std::size_t count);
    int failureText(int noReply, int someBytes) const;
    bool openingRead();
    int portError();
    int fail(int index);
    void progress(int position, int maximum) const;

    BytePort& port_;
    QStringList texts_;
    LinkReporter reporter_;
    LinkProgress progress_;
    int lastChanceMs_ = kLastChanceMs;
    std::vector<std::uint8_t> rx_; // received, not yet taken
    LineHealth health_;
    Evidence evidence_ = Evidence::Nothing;
    int chunksWritten_ = 0;
};

// True when `frame` (e.length bytes, checksum already checked) answers the request.
bool FrameAnswers(const LinkExchange::Expect& e, const std::uint8_t* frame, int length);

} // namespace zel
