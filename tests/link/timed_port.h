#pragma once
// In-memory BytePort with its own clock: every written frame gets a list of timed
// deliveries from a responder, and a read waits on the port's clock rather than the
// machine's, so timing cases run in no time and always the same way.

#include "link/byte_port.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <functional>
#include <vector>

namespace zel::test {

class TimedPort : public BytePort {
public:
    struct Delivery {
        qint64 afterMs; // after the end of the request
        QByteArray bytes;
    };
    // index: the number of the request frame, from 0.
    using Responder = std::function<QList<Delivery>(const QByteArray& request, int index)>;

    explicit TimedPort(Responder responder = {}) : responder_(std::move(responder)) {}
    void setResponder(Responder responder) { responder_ = std::move(responder); }

    QString name() const override { return QStringLiteral("TIMED"); }
    bool open() override
    {
        open_ = true;
        return true;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool clear() override
    {
        // Bytes already received go; bytes still on their way keep coming.
        while (!line_.empty() && line_.front().at <= now)
            line_.erase(line_.begin());
        return true;
    }
    bool write(const std::uint8_t* data, int n) override
    {
        if (!open_)
            return false;
        const QByteArray w(reinterpret_cast<const char*>(data), n);
        written.append(w);
        if (w.startsWith('\x05') && responder_) {
            const int index = requests++;
            for (const Delivery& d : responder_(w, index))
                schedule(now + d.afterMs, d.bytes);
        }
        return true;
    }
    int read(std::uint8_t* data, int n) override { return readAvailable(data, n, readTimeoutMs(n)); }
    int readAvailable(std::uint8_t* data, int max, int waitMs) override
    {
        if (!open_)
            return -1;
        if (line_.empty() || line_.front().at > now + waitMs) {
            now += waitMs;
            return 0;
        }
        now = std::max(now, line_.front().at);
        int k = 0;
        while (k < max && !line_.empty() && line_.front().at <= now) {
            Byte& b = line_.front();
            data[k++] = b.value;
            line_.erase(line_.begin());
        }
        return k;
    }
    qint64 clockMs() const override { return now; }

    // Request frames written (attempts made, with the preamble left out).
    QList<QByteArray> frames() const
    {
        QList<QByteArray> f;
        for (const auto& w : written)
            if (w.startsWith('\x05'))
                f.append(w);
        return f;
    }

    qint64 now = 0;
    int requests = 0;
    QList<QByteArray> written;

private:
    struct Byte {
        qint64 at;
        std::uint8_t value;
    };
    void schedule(qint64 at, const QByteArray& bytes)
    {
        // A line keeps order: nothing overtakes what was sent before it.
        if (!line_.empty())
            at = std::max(at, line_.back().at);
        for (char c : bytes)
            line_.push_back({at, std::uint8_t(c)});
    }

    Responder responder_;
    std::vector<Byte> line_;
    bool open_ = false;
};

} // namespace zel::test
