/*
 * Keeps a bounded, time-ordered deque of compact samples, fed from decoded status blocks or gap
 * marks, and turns it into plot runs and CSV text. Every addition goes through push(), which drops
 * the oldest sample beyond kMaxSamples and bumps revision_. value() is the one conversion from
 * stored bytes to plotted numbers, and segments(), toCsv() and fromCsv() all rely on it: its NaN
 * splits a run and leaves a CSV cell empty. fromCsv() rebuilds samples through addSample() in a
 * scratch recorder and moves them in only once every line has parsed.
 */
#include "monitor/trend_recorder.h"

#include "files/safe_file.h"

#include <QDateTime>
#include <algorithm>

namespace zel {

namespace {

const char* const kTimeFormat = "yyyy-MM-dd hh:mm:ss.zzz";
constexpr char kBom[] = "\xEF\xBB\xBF";
// Lies above the 0-100 range that value() plots for the battery, so an empty battery cell read
// back by fromCsv() stays unplotted.
constexpr int kNoBattery = 255;

} // namespace

TrendRecorder::TrendRecorder(std::function<qint64()> clock) : clock_(std::move(clock))
{
    // With no clock given, addSample(status) and addGap() stamp samples with the wall clock in ms
    // since the epoch.
    if (!clock_)
        clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void TrendRecorder::push(const TrendSample& s)
{
    samples_.push_back(s);
    // Popping after the push keeps the deque at no more than kMaxSamples entries.
    if (int(samples_.size()) > kMaxSamples)
        samples_.pop_front();
    // Bumped even when the size stays at the limit, so a view still sees the change.
    ++revision_;
}

void TrendRecorder::addSample(const StatusBlock& status) { addSample(clock_(), status); }

void TrendRecorder::addSample(qint64 timeMs, const StatusBlock& s)
{
    TrendSample t;
    t.timeMs = timeMs;
    t.present = true;
    // Clamping before narrowing saturates instead of wrapping: a mainSupply of 300 is stored as
    // 255 and plotted as 25.5 V.
    t.signal = std::uint8_t(std::clamp(s.signalLevel, 0, 255));
    t.supply = std::uint8_t(std::clamp(s.mainSupply, 0, 255));
    t.battery = std::uint8_t(std::clamp(s.batteryCharge, 0, 255));
    t.temperatureAvailable = s.temperatureAvailable;
    t.temperature = std::int8_t(std::clamp(s.temperature, -128, 127));
    // A non-finite balance is stored as unavailable, so the plotted balance is NaN only through
    // the availability flag.
    t.balanceAvailable = s.balanceAvailable && std::isfinite(s.balance);
    t.balance = t.balanceAvailable ? s.balance : 0.0f;
    for (size_t i = 0; i < t.inputs.size(); ++i)
        t.inputs[i] = std::uint16_t(std::clamp(s.inputValues[i], 0, 0xFFFF));
    push(t);
}

void TrendRecorder::addGap() { addGap(clock_()); }

void TrendRecorder::addGap(qint64 timeMs)
{
    TrendSample t;
    t.timeMs = timeMs;
    t.present = false;
    push(t);
}

void TrendRecorder::clear()
{
    samples_.clear();
    ++revision_;
}

int TrendRecorder::indexAtOrAfter(qint64 timeMs) const
{
    const auto it = std::lower_bound(samples_.begin(), samples_.end(), timeMs,
                                     [](const TrendSample& s, qint64 t) { return s.timeMs < t; });
    return int(it - samples_.begin());
}

double TrendRecorder::value(const TrendSample& s, int which)
{
    if (!s.present)
        return kNone;
    switch (which) {
    case TrendSignal: return s.signal;
    // The supply display counts readings below 0.5 V as none at all.
    case TrendSupply: return s.supply < 5 ? 0.0 : s.supply / 10.0;
    case TrendBattery: return s.battery <= 100 ? double(s.battery) : kNone;
    case TrendTemperature: return s.temperatureAvailable ? double(s.temperature) : kNone;
    case TrendBalance: return s.balanceAvailable ? double(s.balance) : kNone;
    default: break;
    }
    // Indices 5 to 18 map to inputs[0] to inputs[13]; any other index gives NaN.
    if (which >= TrendFirstInput && which < kTrendValueCount)
        return s.inputs[size_t(which - TrendFirstInput)];
    return kNone;
}

bool TrendRecorder::joined(const TrendSample& a, const TrendSample& b, int which)
{
    // Needs both values present and the samples at most 5000 ms apart: 5000 ms still joins, 5001
    // ms does not.
    return b.timeMs - a.timeMs <= kMaxJoinMs && !std::isnan(value(a, which)) && !std::isnan(value(b, which));
}

QList<QList<QPointF>> TrendRecorder::segments(int which, int first, int end) const
{
    QList<QList<QPointF>> runs;
    QList<QPointF> run;
    const TrendSample* previous = nullptr;
    first = std::max(first, 0);
    // Out-of-range bounds are clipped; when first is not below end the result is empty.
    end = std::min(end, size());
    for (int i = first; i < end; ++i) {
        const TrendSample& s = samples_[size_t(i)];
        const double v = value(s, which);
        if (std::isnan(v)) {
            if (!run.isEmpty())
                runs << run;
            // Forgetting the previous sample lets the next present value start a run without a
            // join test.
            run.clear();
            previous = nullptr;
            continue;
        }
        // Times 0, 1000 and 8000 with present values give the runs [0, 1000] and [8000].
        if (previous && !joined(*previous, s, which) && !run.isEmpty()) {
            runs << run;
            run.clear();
        }
        run << QPointF(double(s.timeMs), v);
        previous = &s;
    }
    if (!run.isEmpty())
        runs << run;
    return runs;
}

QStringList TrendRecorder::csvHeadings()
{
    // fromCsv() compares the first line with these exact headings joined by commas, so a file with
    // any other heading is refused.
    QStringList h{QStringLiteral("Время"), QStringLiteral("Сигнал GSM"), QStringLiteral("Питание (В)"),
                  QStringLiteral("Аккумулятор (%)"), QStringLiteral("Температура (°C)"), QStringLiteral("Баланс")};
    for (int i = 1; i <= 14; ++i)
        h << QStringLiteral("Вход %1").arg(i);
    return h;
}

QByteArray TrendRecorder::toCsv() const
{
    // The mark tells spreadsheet programs that the headings are UTF-8.
    QByteArray out(kBom);
    out += csvHeadings().join(QLatin1Char(',')).toUtf8();
    out += "\r\n";
    for (const TrendSample& s : samples_) {
        out += QDateTime::fromMSecsSinceEpoch(s.timeMs).toString(QLatin1String(kTimeFormat)).toLatin1();
        for (int v = 0; v < kTrendValueCount; ++v) {
            out += ',';
            const double x = value(s, v);
            // The comma is already written, so every row has 20 cells; a row whose value cells are
            // all empty is what fromCsv() reads as a gap.
            if (std::isnan(x))
                continue;
            // One decimal matches the 0.1 V steps of the stored supply; the balance gets two
            // decimals, every other value an integer.
            if (v == TrendSupply)
                out += QByteArray::number(x, 'f', 1);
            else if (v == TrendBalance)
                out += QByteArray::number(x, 'f', 2);
            else
                out += QByteArray::number(qint64(x));
        }
        out += "\r\n";
    }
    return out;
}

bool TrendRecorder::writeCsv(const QString& path, QString* error) const
{
    const QString reason = WriteFileReplacing(path, toCsv());
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool TrendRecorder::fromCsv(const QByteArray& csv, TrendRecorder* into, QString* error)
{
    auto fail = [error](int line, const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    };
    QByteArray text = csv;
    if (text.startsWith(kBom))
        text.remove(0, 3);
    // Trimming each line drops the carriage return that toCsv() writes before each newline.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || QString::fromUtf8(lines[0].trimmed()) != csvHeadings().join(QLatin1Char(',')))
        return fail(1, QStringLiteral("unexpected headings"));
    // Parsing into a scratch recorder leaves into untouched when a later line fails.
    TrendRecorder read(into->clock_);
    for (int n = 1; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> cells = line.split(',');
        if (cells.size() != 1 + kTrendValueCount)
            return fail(n + 1, QStringLiteral("%1 cells instead of %2").arg(cells.size()).arg(1 + kTrendValueCount));
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(cells[0]), QLatin1String(kTimeFormat));
        if (!time.isValid())
            return fail(n + 1, QStringLiteral("bad time"));
        const bool gap = std::all_of(cells.begin() + 1, cells.end(), [](const QByteArray& c) { return c.isEmpty(); });
        if (gap) {
            read.addGap(time.toMSecsSinceEpoch());
            continue;
        }
        double v[kTrendValueCount];
        for (int i = 0; i < kTrendValueCount; ++i) {
            const QByteArray& c = cells[1 + i];
            bool ok = true;
            v[i] = c.isEmpty() ? kNone : c.toDouble(&ok);
            const bool mayBeEmpty = i == TrendBattery || i == TrendTemperature || i == TrendBalance;
            // Only the battery, temperature and balance cells may be empty in a sample row; any
            // other empty cell, or text that is not a number, refuses the file.
            if (!ok || (c.isEmpty() && !mayBeEmpty))
                return fail(n + 1, QStringLiteral("bad value in column %1").arg(i + 2));
        }
        StatusBlock s;
        s.signalLevel = int(v[TrendSignal]);
        // Rounding back to tenths avoids truncation: 12.3 times 10 may come out just under 123.
        s.mainSupply = int(std::lround(v[TrendSupply] * 10));
        s.batteryCharge = std::isnan(v[TrendBattery]) ? kNoBattery : int(v[TrendBattery]);
        s.temperatureAvailable = !std::isnan(v[TrendTemperature]);
        s.temperature = s.temperatureAvailable ? int(v[TrendTemperature]) : 0;
        s.balanceAvailable = !std::isnan(v[TrendBalance]);
        s.balance = s.balanceAvailable ? float(v[TrendBalance]) : 0.0f;
        for (int i = 0; i < 14; ++i)
            s.inputValues[size_t(i)] = int(v[TrendFirstInput + i]);
        read.addSample(time.toMSecsSinceEpoch(), s);
    }
    // The record is replaced as a whole, and revision_ rises once for the load.
    into->samples_ = std::move(read.samples_);
    ++into->revision_;
    return true;
}

} // namespace zel
