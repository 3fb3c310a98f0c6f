/*
 * Runs the simulated controller behind a pseudo-terminal: a worker thread reads what the
 * configurator writes on the master side, passes it to SimEngine::receive, runs each reply through
 * a LineShaper and queues it with the time it may leave. start() opens the terminal and a wake-up
 * pipe, then launches the thread. stop() writes one byte to that pipe, which ends serve(), then
 * joins the thread and closes the descriptors. Builds without pseudo-terminals keep the same
 * interface, but start() only reports why it cannot serve.
 */
#include "sim/sim_host.h"

#include "link/byte_port.h"

#ifndef ZEL_SIM_PTY
#error "the build says whether the simulator is served on a pseudo-terminal (ZEL_SIM_PTY=0 or 1)"
#endif

#if ZEL_SIM_PTY
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace zel::sim {

QString SimHost::unavailableReason()
{
    return QStringLiteral("the simulated controller needs pseudo-terminals, which this platform does not have");
}

#if ZEL_SIM_PTY

bool SimHost::available() { return true; }

namespace {

using Clock = std::chrono::steady_clock;
// Time one byte takes on the line at 10 bits per byte; at 19200 baud the integer division gives
// 520833 ns.
constexpr auto kByteTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / kLineBaudRate);

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

} // namespace

SimHost::SimHost(SimEngine& engine) : engine_(engine) {}

SimHost::~SimHost() { stop(); }

QString SimHost::start(QString* error)
{
    if (running())
        return slavePath_;
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QStringLiteral("openpty: ") + QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // Raw line on both sides: no echo, no line editing, no CR/LF translation. The host
    // keeps the slave open so the line survives the configurator closing its port.
    termios tio{};
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B19200);
    ::tcsetattr(slave_, TCSANOW, &tio);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    setNonBlocking(master_);
    // The pipe lets stop() wake the thread out of ppoll(), and out of the wait after a hang-up.
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
        closeFds();
        return {};
    }
    slavePath_ = QString::fromLocal8Bit(name);
    // Cleared before the thread exists, so a restarted host does not report an earlier hang-up.
    hungUp_ = false;
    thread_ = std::thread([this] { serve(); });
    return slavePath_;
}

void SimHost::stop()
{
    if (thread_.joinable()) {
        const char c = 'x';
        [[maybe_unused]] const auto n = ::write(wake_[1], &c, 1);
        thread_.join();
    }
    // Closing after the join means the thread never uses a descriptor that is gone; each closed
    // one becomes -1, so a second stop() closes nothing twice.
    closeFds();
}

void SimHost::closeFds()
{
    for (int* fd : {&master_, &slave_, &wake_[0], &wake_[1]})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void SimHost::serve()
{
    struct Segment {
        QByteArray bytes;
        Clock::time_point readyAt;
    };
    constexpr int kBatch = 8; // bytes released per wake-up when pacing
    std::deque<Segment> out;
    Clock::time_point rxLineFree{}; // when the last received byte has fully arrived on a real line
    Clock::time_point txLineFree{}; // when the last byte we sent has fully left
    std::uint8_t buf[4096];
    LineShaper shaper(line_);
    // Delivery in bursts: bytes reach the configurator only at the ticks of the burst clock.
    const auto burst = std::chrono::milliseconds(std::max(0, line_.burstMs));
    const auto started = Clock::now();
    // Rounds down to the last burst tick: with 50 ms bursts, a time 120 ms after the start maps to
    // 100 ms, and tickCeil maps it to 150 ms. Without bursts, both return the time unchanged.
    auto tickFloor = [&](Clock::time_point t) {
        return burst.count() > 0 ? started + ((t - started) / burst) * burst : t;
    };
    auto tickCeil = [&](Clock::time_point t) {
        const auto f = tickFloor(t);
        return f < t ? f + burst : f;
    };

    for (;;) {
        const auto now = Clock::now();
        const auto lineNow = tickFloor(now);
        bool wantPollOut = false;
        bool timed = false;
        Clock::time_point wakeAt{};
        // Releases queued replies in order; a segment that is not yet due ends the loop and sets
        // when ppoll() should wake.
        while (!out.empty() && !hungUp_) {
            Segment& s = out.front();
            qsizetype due = s.bytes.size();
            if (pacing_) {
                txLineFree = std::max(txLineFree, s.readyAt);
                // Whole byte times since the line was last free: 2.1 ms after txLineFree, that is
                // 4 bytes at 19200 baud, so at most 4 are written now.
                const auto done = (lineNow - txLineFree) / kByteTime;
                if (done <= 0) {
                    timed = true;
                    // Sleeps until a batch of up to kBatch bytes would have left, so paced bytes
                    // go out in groups rather than one wake-up per byte.
                    wakeAt = tickCeil(txLineFree + kByteTime * std::min<qsizetype>(due, kBatch));
                    break;
                }
                due = std::min<qsizetype>(due, qsizetype(done));
            } else if (s.readyAt > lineNow) {
                timed = true;
                wakeAt = tickCeil(s.readyAt);
                break;
            }
            const ssize_t n = ::write(master_, s.bytes.constData(), size_t(due));
            if (n < 0) {
                // A full or interrupted write waits for POLLOUT; any other error counts as the
                // line going away.
                if (errno == EAGAIN || errno == EINTR)
                    wantPollOut = true;
                else
                    hungUp_ = true;
                break;
            }
            if (pacing_)
                txLineFree += kByteTime * n;
            s.bytes.remove(0, qsizetype(n));
            if (s.bytes.isEmpty()) {
                out.pop_front();
            } else if (n < due) {
                wantPollOut = true; // the terminal's buffer is full
                break;
            } else if (pacing_) {
                timed = true;
                wakeAt = tickCeil(txLineFree + kByteTime * std::min<qsizetype>(s.bytes.size(), kBatch));
                break;
            }
        }
        // The engine's hang-up is acted on here, and the host's own flag is what hungUp() reports
        // from outside.
        if (hungUp_ || engine_.hungUp()) {
            hungUp_ = true;
            // Dropping both ends makes every read on the slave fail, as an unplugged
            // adapter would.
            ::close(master_);
            master_ = -1;
            ::close(slave_);
            slave_ = -1;
            // The thread now waits only for stop(), so the join there still returns.
            pollfd w{wake_[0], POLLIN, 0};
            while (::poll(&w, 1, -1) < 0 && errno == EINTR) {
            }
            return;
        }

        // POLLOUT is asked for only after a write fell short; otherwise a writable terminal would
        // wake the loop at once.
        pollfd fds[2] = {{master_, short(POLLIN | (wantPollOut ? POLLOUT : 0)), 0}, {wake_[0], POLLIN, 0}};
        timespec timeout{};
        timespec* tp = nullptr;
        if (timed) {
            // A wake time already past becomes a zero timeout, so the queue is looked at again at
            // once.
            const auto ns = std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::nanoseconds>(wakeAt - Clock::now()).count());
            timeout.tv_sec = time_t(ns / 1'000'000'000);
            timeout.tv_nsec = long(ns % 1'000'000'000);
            tp = &timeout;
        }
        const int r = ::ppoll(fds, 2, tp, nullptr);
        if (r < 0) {
            if (errno != EINTR)
                hungUp_ = true;
            continue;
        }
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                const auto at = Clock::now();
                // The n bytes are taken to arrive back to back, starting no earlier than now; with
                // pacing, the reply cannot start before they would have fully arrived.
                rxLineFree = std::max(rxLineFree, at) + kByteTime * n;
                const QByteArray reply = engine_.receive(QByteArray(reinterpret_cast<const char*>(buf), int(n)));
                if (!reply.isEmpty()) {
                    LineShaper::Shaped shaped = shaper.shape(reply);
                    // A reply the shaper lost entirely queues nothing, so the configurator sees
                    // silence.
                    if (!shaped.bytes.isEmpty())
                        out.push_back({std::move(shaped.bytes),
                                       (pacing_ ? rxLineFree : at) + std::chrono::milliseconds(shaped.delayMs)});
                }
            }
        }
    }
}

#else // no pseudo-terminals: nothing to serve on

bool SimHost::available() { return false; }

SimHost::SimHost(SimEngine& engine) : engine_(engine) {}

SimHost::~SimHost() = default;

QString SimHost::start(QString* error)
{
    static_cast<void>(engine_);
    if (error)
        *error = unavailableReason();
    return {};
}

void SimHost::stop() {}

void SimHost::serve() {}

void SimHost::closeFds() {}

#endif

} // namespace zel::sim
