#pragma once
// "Графики": live plots of what the status block tells (GSM signal, main supply,
// battery, temperature, balance and the raw readings of the ticked inputs) over the
// whole time the dock has been open, drawn with Qt Charts. Cycles in which the
// controller did not answer are gaps, not lines across. The record goes on while the
// view is paused or scrolled back, and "Сохранить CSV" writes all of it.

#include "monitor/trend_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace zel {

class TMainPanelControl;

class TrendsDock : public QDockWidget {
    Q_OBJECT
public:
    // clock: wall-clock ms since the epoch for the samples and the moving time axis.
    explicit TrendsDock(QWidget* parent = nullptr, std::function<qint64()> clock = {});
    ~TrendsDock() override;

    TrendRecorder& recorder() { return recorder_; }
    const TrendRecorder& recorder() const { return recorder_; }

    // Takes the samples of this monitor (the window calls it for every monitor it starts).
    void attachMonitor(TMainPanelControl* monitor);
    // Starts recording and shows the dock; closing it stops the record (it is kept).
    void open();
    bool recording() const { return recording_; }

    void setInputShown(int input, bool on); // input 1-14
    bool inputShown(int input) const;
    void setPaused(bool on);
    bool paused() const { return paused_; }
    // Index into the spans of SpanBox; the last one shows the whole record.
    void setSpanIndex(int index);
    qint64 spanMs() const;
    // The time at the right edge of the plots.
    qint64 viewEndMs() const;
    void setViewEndMs(qint64 timeMs); // pauses

    // "Сохранить CSV" writes for a spreadsheet in this locale: with a decimal comma the
    // fields are separated by ";" (Russian by default).
    void setCsvLocale(const QLocale& locale) { csvLocale_ = locale; }
    const QLocale& csvLocale() const { return csvLocale_; }
    // The record's CSV as a spreadsheet in `locale` reads it.
    static QByteArray csvFor(const QByteArray& csv, const QLocale& locale);
    bool saveCsv(const QString& path, QString* error = nullptr) const;
    // Redraws the plots now (a timer does it once a second while they move).
    void refresh();
    // The polylines one value is drawn with now, in ms since the epoch and plotted units.
    QList<QList<QPointF>> shownSegments(int value) const;

    // The file name for "Сохранить CSV"; empty when the user cancelled. A file dialog unless replaced.
    std::function<QString()> askSavePath;
    std::function<void(const QString& caption, const QString& text)> warn;

    QPushButton* PauseButton = nullptr;
    QComboBox* SpanBox = nullptr;
    QPushButton* SaveCsvButton = nullptr;
    std::array<QCheckBox*, 14> InputBox{};
    QScrollBar* TimeScroll = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Plot {
        QChartView* view = nullptr;
        QChart* chart = nullptr;
        QDateTimeAxis* x = nullptr;
        QValueAxis* y = nullptr;
        double fixedMin = 0;
        double fixedMax = 0;
        double minSpan = 0; // > 0: the range follows the data, at least this wide
    };
    struct Line {
        int plot = 0;
        QColor colour;
        std::vector<QLineSeries*> pool; // one series per unbroken run
        QList<QList<QPointF>> segments; // what the pool shows
    };

    void buildPlots();
    void setRecording(bool on);
    void saveClicked();
    void updateTimer();
    // The timer's redraw: only when a sample came in or the moving edge stepped on.
    void tick();
    // The right edge of the plots while they follow the record, in steps of the span.
    qint64 movingEndMs() const;
    void updateScroll();
    void alignPlots();
    void drawLine(int value, int first, int end, qint64 viewStart, qint64 viewEnd, double* low, double* high);

    std::function<qint64()> clock_;
    QLocale csvLocale_{QLocale::Russian, QLocale::Russia};
    TrendRecorder recorder_;
    QPointer<TMainPanelControl> monitor_;
    bool recording_ = false;
    bool paused_ = false;
    qint64 viewEnd_ = 0;
    QTimer refreshTimer_;
    std::vector<Plot> plots_;
    std::array<Line, kTrendValueCount> lines_{};
    bool updatingScroll_ = false;
    bool aligned_ = false; // the plot areas line up (false after a resize)
    // What the last refresh drew: the record's revision and the view's right edge.
    qint64 drawnRevision_ = -1;
    qint64 drawnEnd_ = 0;
};

} // namespace zel
