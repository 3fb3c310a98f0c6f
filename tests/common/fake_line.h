#pragma once
// Pseudo-terminals with something other than a controller on the far end: nobody at
// all, or a device that answers every request with bytes that are no frame. Tests of
// the controller search put them beside the simulated controller.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace zel::test {

class FakeLine {
public:
    enum Kind { Silent, Garbage };

    explicit FakeLine(Kind kind) : kind_(kind)
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        if (const char* name = ::ptsname(master_))
            path_ = QString::fromLocal8Bit(name);
        // Holding the slave open keeps the line up between the prober's opens.
        slave_ = ::open(path_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (::pipe(wake_) != 0)
            return;
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeLine()
    {
        stop_.store(true);
        if (wake_[1] >= 0)
            (void)!::write(wake_[1], "x", 1);
        if (thread_.joinable())
            thread_.join();
        for (int fd : {master_, slave_, wake_[0], wake_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    FakeLine(const FakeLine&) = delete;
    FakeLine& operator=(const FakeLine&) = delete;

    QString path() const { return path_; }
    int requests() const { return requests_.load(); }

private:
    void serve()
    {
        while (!stop_.load()) {
            pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                break;
            if (fds[1].revents)
                break;
            if (!(fds[0].revents & POLLIN))
                continue;
            char buffer[512];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            requests_.fetch_add(1);
            // A silent line reads and drops what it is sent; a noisy one answers with
            // twenty bytes that are no frame at all.
            if (kind_ == Garbage) {
                const QByteArray junk(20, char(0x5A));
                (void)!::write(master_, junk.constData(), size_t(junk.size()));
            }
        }
    }

    Kind kind_;
    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    QString path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
};

} // namespace zel::test
