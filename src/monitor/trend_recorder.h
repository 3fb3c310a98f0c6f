#pragma once
// The record behind the trend plots: one sample per status block the live monitor
// read, and a gap mark for every cycle in which the controller did not answer. Kept
// compact (48 bytes a sample) so that a whole day of polling stays a few megabytes.

#include "monitor/status_block.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>

namespace zel {

// The plotted values, in the order of the CSV columns.
enum TrendValue : int {
    TrendSignal = 0,      // GSM signal level 0-31
    TrendSupply = 1,      // main supply, volts
    TrendBattery = 2,     // battery charge, percent (none while testing or without a battery)
    TrendTemperature = 3, // degrees Celsius (none when the controller has no reading)
    TrendBalance = 4,     // account balance (none when the controller has none)
    TrendFirstInput = 5,  // raw readings of inputs 1-14 follow
    kTrendValueCount = TrendFirstInput + 14,
};

struct TrendSample {
    qint64 timeMs = 0; // wall clock, ms since the epoch
    bool present = false; // false: the controller did not answer (a gap)
    bool temperatureAvailable = false;
    bool balanceAvailable = false;
    std::uint8_t signal = 0;
    std::uint8_t supply = 0;  // 0.1 V
    std::uint8_t battery = 0; // the raw byte
    std::int8_t temperature = 0;
    float balance = 0.0f;
    std::array<std::uint16_t, 14> inputs{};
};

class TrendRecorder {
public:
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // Samples further apart than this are not joined: the monitor was stopped (a
    // workflow ran) or the record was paused by closing the plots.
    static constexpr qint64 kMaxJoinMs = 5000;
    // The oldest samples give way beyond this (about two days of polling).
    static constexpr int kMaxSamples = 500000;

    // clock: wall-clock ms since the epoch (tests drive it).
    explicit TrendRecorder(std::function<qint64()> clock = {});

    void addSample(const StatusBlock& status);
    void addSample(qint64 timeMs, const StatusBlock& status);
    void addGap();
    void addGap(qint64 timeMs);
    void clear();

    int size() const { return int(samples_.size()); }
    bool isEmpty() const { return samples_.empty(); }
    const TrendSample& at(int i) const { return samples_[size_t(i)]; }
    qint64 firstTimeMs() const { return samples_.empty() ? 0 : samples_.front().timeMs; }
    qint64 lastTimeMs() const { return samples_.empty() ? 0 : samples_.back().timeMs; }
    // Index of the first sample at or after timeMs (size() when none).
    int indexAtOrAfter(qint64 timeMs) const;
    // Counts every sample ever added, also those given way: a change tells the view to redraw.
    qint64 revision() const { return revision_; }

    // The value as plotted, NaN when the sample has none.
    static double value(const TrendSample& sample, int which);
    // Whether samples a and b (a before b) are drawn joined by a line.
    static bool joined(const TrendSample& a, const TrendSample& b, int which);
    // The unbroken runs of one value among samples [first, end), as (ms since the
    // epoch, value) points: a gap, a missing value or a long pause starts a new run.
    QList<QList<QPointF>> segments(int which, int first, int end) const;

    // Column headings: time, then one per value.
    static QStringList csvHeadings();
    // The whole record; a gap is a row with the time only.
    QByteArray toCsv() const;
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // Reads what toCsv() wrote; false (and the line at fault) on anything else.
    static bool fromCsv(const QByteArray& csv, TrendRecorder* into, QString* error = nullptr);

private:
    void push(const TrendSample& s);

    std::function<qint64()> clock_;
    std::deque<TrendSample> samples_;
    qint64 revision_ = 0;
};

} // namespace zel
