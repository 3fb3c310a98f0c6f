#include "ui/docks/trends_dock.h"

#include "files/safe_file.h"
#include "monitor/main_panel_control.h"
#include "ui/docks/trace_dock.h"

#include <QCoreApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QFileDialog>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zel {

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("TrendsDock", "Графики");
const char* const kPauseText = QT_TRANSLATE_NOOP("TrendsDock", "Пауза");
const char* const kSpanCaption = QT_TRANSLATE_NOOP("TrendsDock", "Интервал:");
const char* const kSaveCsvText = QT_TRANSLATE_NOOP("TrendsDock", "Сохранить CSV");
const char* const kInputsCaption = QT_TRANSLATE_NOOP("TrendsDock", "Входы:");
const char* const kSaveCaption = QT_TRANSLATE_NOOP("TrendsDock", "Сохранение графиков");
const char* const kSaveFilter = QT_TRANSLATE_NOOP("TrendsDock", "Файлы CSV (*.csv);;Все файлы (*)");
const char* const kSaveError = QT_TRANSLATE_NOOP("TrendsDock", "Невозможно сохранить файл");
const char* const kInputName = QT_TRANSLATE_NOOP("TrendsDock", "Вход %1");

struct Span {
    const char* text;
    qint64 ms; // 0: the whole record
};
const Span kSpans[] = {{QT_TRANSLATE_NOOP("TrendsDock", "1 мин"), 60'000},       {QT_TRANSLATE_NOOP("TrendsDock", "2 мин"), 120'000},       {QT_TRANSLATE_NOOP("TrendsDock", "5 мин"), 300'000},
                       {QT_TRANSLATE_NOOP("TrendsDock", "10 мин"), 600'000},     {QT_TRANSLATE_NOOP("TrendsDock", "30 мин"), 1'800'000},    {QT_TRANSLATE_NOOP("TrendsDock", "1 ч"), 3'600'000},
                       {QT_TRANSLATE_NOOP("TrendsDock", "6 ч"), 21'600'000},     {QT_TRANSLATE_NOOP("TrendsDock", "Вся запись"), 0}};
constexpr int kDefaultSpan = 3; // the last 10 minutes
constexpr int kSpanCount = int(sizeof kSpans / sizeof kSpans[0]);

struct PlotDef {
    const char* title;
    double min;
    double max;
    double minSpan; // > 0: follows the data
    int ticks;
    const char* labels;
};
// Signal, supply, battery, temperature, balance, inputs.
const PlotDef kPlots[] = {{QT_TRANSLATE_NOOP("TrendsDock", "Уровень сигнала GSM"), 0, 32, 0, 3, "%.0f"},   {QT_TRANSLATE_NOOP("TrendsDock", "Основное питание, В"), 0, 18, 0, 4, "%.0f"},
                          {QT_TRANSLATE_NOOP("TrendsDock", "Заряд аккумулятора, %"), 0, 100, 0, 3, "%.0f"}, {QT_TRANSLATE_NOOP("TrendsDock", "Температура, °C"), 0, 0, 10, 3, "%g"},
                          {QT_TRANSLATE_NOOP("TrendsDock", "Баланс"), 0, 0, 10, 3, "%g"},                   {QT_TRANSLATE_NOOP("TrendsDock", "Входы"), 0, 4096, 0, 3, "%.0f"}};
constexpr int kInputsPlot = 5;

// Lines are thinned to the lowest and highest reading of every slice of this many
// pixels: spikes stay, and a line costs the same to draw at any span (the charts spend
// most of their time on every point of a line).
constexpr double kPixelsPerSlice = 3.0;

// The lowest and the highest point of each time slice, in time order.
QList<QPointF> thinned(const QList<QPointF>& points, double from, double sliceMs)
{
    QList<QPointF> out;
    qsizetype at = 0;
    while (at < points.size()) {
        const qint64 slice = qint64(std::floor((points[at].x() - from) / sliceMs));
        qsizetype lo = at;
        qsizetype hi = at;
        qsizetype next = at + 1;
        for (; next < points.size() && qint64(std::floor((points[next].x() - from) / sliceMs)) == slice; ++next) {
            if (points[next].y() < points[lo].y())
                lo = next;
            if (points[next].y() > points[hi].y())
                hi = next;
        }
        out << points[std::min(lo, hi)];
        if (lo != hi)
            out << points[std::max(lo, hi)];
        at = next;
    }
    return out;
}

QColor lineColour(int value)
{
    static const QColor fixed[] = {QColor(0, 128, 0), QColor(0, 0, 200), QColor(200, 110, 0), QColor(200, 0, 0),
                                   QColor(128, 0, 160)};
    if (value < TrendFirstInput)
        return fixed[value];
    static const QColor inputs[14] = {
        QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),  QColor(214, 39, 40), QColor(148, 103, 189),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34), QColor(23, 190, 207),
        QColor(0, 0, 0),      QColor(0, 90, 90),    QColor(160, 0, 80),    QColor(90, 90, 0)};
    return inputs[value - TrendFirstInput];
}

int plotOf(int value) { return value < TrendFirstInput ? value : kInputsPlot; }

} // namespace

TrendsDock::TrendsDock(QWidget* parent, std::function<qint64()> clock)
    : QDockWidget(QCoreApplication::translate("TrendsDock", kTitle), parent), clock_(std::move(clock)), recorder_(clock_)
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    setObjectName("TrendsDock");
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);

    auto* body = new QWidget(this);
    PauseButton = new QPushButton(QCoreApplication::translate("TrendsDock", kPauseText), body);
    PauseButton->setObjectName("PauseButton");
    PauseButton->setCheckable(true);
    auto* spanCaption = new QLabel(QCoreApplication::translate("TrendsDock", kSpanCaption), body);
    SpanBox = new QComboBox(body);
    SpanBox->setObjectName("SpanBox");
    for (const Span& s : kSpans)
        SpanBox->addItem(QCoreApplication::translate("TrendsDock", s.text));
    SpanBox->setCurrentIndex(kDefaultSpan);
    spanCaption->setBuddy(SpanBox);
    SaveCsvButton = new QPushButton(QCoreApplication::translate("TrendsDock", kSaveCsvText), body);
    SaveCsvButton->setObjectName("SaveCsvButton");

    auto* top = new QHBoxLayout;
    top->addWidget(PauseButton);
    top->addSpacing(12);
    top->addWidget(spanCaption);
    top->addWidget(SpanBox);
    top->addStretch(1);
    top->addWidget(SaveCsvButton);

    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QCoreApplication::translate("TrendsDock", kInputsCaption), body));
    for (int i = 0; i < 14; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1), body);
        box->setObjectName(QStringLiteral("InputBox%1").arg(i + 1));
        box->setToolTip(QCoreApplication::translate("TrendsDock", kInputName).arg(i + 1));
        // The box is the legend: its number has the colour of the input's line.
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, lineColour(TrendFirstInput + i));
        palette.setColor(QPalette::ButtonText, lineColour(TrendFirstInput + i));
        box->setPalette(palette);
        InputBox[size_t(i)] = box;
        inputs->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { refresh(); });
    }
    inputs->addStretch(1);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addLayout(inputs);
    buildPlots();
    for (const Plot& p : plots_)
        layout->addWidget(p.view, 1);
    TimeScroll = new QScrollBar(Qt::Horizontal, body);
    TimeScroll->setObjectName("TimeScroll");
    layout->addWidget(TimeScroll);
    setWidget(body);
    resize(820, 760);

    connect(PauseButton, &QPushButton::toggled, this, [this](bool on) { setPaused(on); });
    connect(SpanBox, &QComboBox::currentIndexChanged, this, [this] {
        updateScroll();
        refresh();
    });
    connect(SaveCsvButton, &QPushButton::clicked, this, &TrendsDock::saveClicked);
    connect(TimeScroll, &QScrollBar::valueChanged, this, [this](int seconds) {
        if (updatingScroll_)
            return;
        setViewEndMs(qint64(seconds) * 1000);
    });
    // Once a second is enough for values the monitor reads a few times a second, and
    // keeps an idle window idle.
    refreshTimer_.setInterval(1000);
    connect(&refreshTimer_, &QTimer::timeout, this, &TrendsDock::tick);
}

TrendsDock::~TrendsDock()
{
    if (monitor_)
        monitor_->setStatusWanted(false);
}

void TrendsDock::buildPlots()
{
    QFont titleFont = font();
    titleFont.setBold(true);
    QFont axisFont = font();
    axisFont.setPointSizeF(std::max(6.0, axisFont.pointSizeF() - 1));
    for (const PlotDef& def : kPlots) {
        Plot p;
        p.chart = new QChart;
        p.chart->setTitle(QCoreApplication::translate("TrendsDock", def.title));
        p.chart->setTitleFont(titleFont);
        p.chart->setAnimationOptions(QChart::NoAnimation);
        // With the plot areas lined up by hand the chart's own background no longer
        // follows the view's height; the view paints it instead.
        p.chart->setBackgroundVisible(false);
        p.chart->setMargins(QMargins(2, 0, 2, 0));
        p.chart->layout()->setContentsMargins(0, 0, 0, 0);
        p.chart->legend()->setVisible(false);
        p.x = new QDateTimeAxis;
        p.x->setFormat(QStringLiteral("hh:mm:ss"));
        p.x->setTickCount(6);
        p.x->setLabelsFont(axisFont);
        p.y = new QValueAxis;
        p.y->setLabelsFont(axisFont);
        p.y->setLabelFormat(QString::fromLatin1(def.labels));
        p.y->setTickCount(def.ticks);
        p.fixedMin = def.min;
        p.fixedMax = def.max;
        p.minSpan = def.minSpan;
        p.y->setRange(def.min, def.minSpan > 0 ? def.min + def.minSpan : def.max);
        // A time axis first laid out on its default range (1970) never shows its labels
        // afterwards: start it on the span it will show.
        const qint64 now = clock_();
        p.x->setRange(QDateTime::fromMSecsSinceEpoch(now - kSpans[kDefaultSpan].ms), QDateTime::fromMSecsSinceEpoch(now));
        p.chart->addAxis(p.x, Qt::AlignBottom);
        p.chart->addAxis(p.y, Qt::AlignLeft);
        p.view = new QChartView(p.chart);
        p.view->setRenderHint(QPainter::Antialiasing, true);
        p.view->setBackgroundBrush(QBrush(Qt::white));
        p.view->setMinimumHeight(90);
        p.view->viewport()->installEventFilter(this);
        plots_.push_back(p);
    }
    for (int v = 0; v < kTrendValueCount; ++v) {
        lines_[size_t(v)].plot = plotOf(v);
        lines_[size_t(v)].colour = lineColour(v);
    }
}

void TrendsDock::attachMonitor(TMainPanelControl* monitor)
{
    monitor_ = monitor;
    if (!monitor)
        return;
    // Samples of a monitor that is being stopped are still true readings: keep them.
    connect(monitor, &TMainPanelControl::statusSample, this, [this](const StatusBlock& s) {
        if (recording_)
            recorder_.addSample(s);
    }, Qt::QueuedConnection);
    connect(monitor, &TMainPanelControl::statusSampleMissing, this, [this] {
        if (recording_)
            recorder_.addGap();
    }, Qt::QueuedConnection);
    monitor->setStatusWanted(recording_);
}

void TrendsDock::setRecording(bool on)
{
    if (recording_ == on)
        return;
    recording_ = on;
    if (monitor_)
        monitor_->setStatusWanted(on);
    // What follows a closed spell is not joined to what came before it.
    if (!on && !recorder_.isEmpty() && recorder_.at(recorder_.size() - 1).present)
        recorder_.addGap();
}

void TrendsDock::open()
{
    setRecording(true);
    show();
    raise();
    refresh();
}

void TrendsDock::closeEvent(QCloseEvent* event)
{
    setRecording(false);
    QDockWidget::closeEvent(event);
}

void TrendsDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    updateTimer();
    refresh();
}

void TrendsDock::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    updateTimer();
}

void TrendsDock::updateTimer()
{
    // Nothing moves on screen while the plots are hidden or held.
    if (isVisible() && !paused_)
        refreshTimer_.start();
    else
        refreshTimer_.stop();
}

void TrendsDock::setInputShown(int input, bool on)
{
    if (input >= 1 && input <= 14)
        InputBox[size_t(input - 1)]->setChecked(on);
}

bool TrendsDock::inputShown(int input) const
{
    return input >= 1 && input <= 14 && InputBox[size_t(input - 1)]->isChecked();
}

void TrendsDock::setPaused(bool on)
{
    if (on && !paused_)
        viewEnd_ = clock_(); // held with the moment of pausing at the right edge
    paused_ = on;
    if (PauseButton->isChecked() != on) {
        const QSignalBlocker block(PauseButton);
        PauseButton->setChecked(on);
    }
    updateTimer();
    updateScroll();
    refresh();
}

void TrendsDock::setSpanIndex(int index)
{
    SpanBox->setCurrentIndex(std::clamp(index, 0, kSpanCount - 1));
}

qint64 TrendsDock::spanMs() const
{
    const int i = SpanBox->currentIndex();
    return i >= 0 && i < kSpanCount ? kSpans[i].ms : kSpans[kDefaultSpan].ms;
}

qint64 TrendsDock::viewEndMs() const
{
    return paused_ ? viewEnd_ : movingEndMs();
}

qint64 TrendsDock::movingEndMs() const
{
    // The moving edge goes forward in steps of a twentieth of the span rather than
    // every second, so the time labels are laid out again only at each step.
    const qint64 span = spanMs();
    const qint64 step = std::max<qint64>(1000, (span > 0 ? span : std::max<qint64>(60'000, clock_() - recorder_.firstTimeMs())) / 20);
    const qint64 now = clock_();
    return (now / step + 1) * step;
}

void TrendsDock::setViewEndMs(qint64 timeMs)
{
    setPaused(true);
    viewEnd_ = timeMs;
    updateScroll();
    refresh();
}

void TrendsDock::updateScroll()
{
    // The bar ends at the moving edge, so while the plots follow the record it moves
    // only when that edge steps on; every change of range, steps or value repaints it.
    const qint64 span = spanMs();
    const qint64 edge = movingEndMs();
    const qint64 first = recorder_.isEmpty() ? edge : recorder_.firstTimeMs();
    const qint64 last = std::max(edge, recorder_.lastTimeMs());
    int minimum = int(last / 1000);
    int pageStep = TimeScroll->pageStep();
    int singleStep = TimeScroll->singleStep();
    if (span > 0 && last - first > span) {
        minimum = int((first + span) / 1000);
        pageStep = int(span / 1000);
        singleStep = std::max(1, int(span / 10000));
    }
    const int value = int(viewEndMs() / 1000);
    updatingScroll_ = true;
    if (TimeScroll->minimum() != minimum || TimeScroll->maximum() != int(last / 1000))
        TimeScroll->setRange(minimum, int(last / 1000));
    if (TimeScroll->pageStep() != pageStep)
        TimeScroll->setPageStep(pageStep);
    if (TimeScroll->singleStep() != singleStep)
        TimeScroll->setSingleStep(singleStep);
    if (TimeScroll->value() != value)
        TimeScroll->setValue(value);
    updatingScroll_ = false;
}

void TrendsDock::drawLine(int value, int first, int end, qint64 viewStart, qint64 viewEnd, double* low, double* high)
{
    Line& line = lines_[size_t(value)];
    Plot& plot = plots_[size_t(line.plot)];
    const QList<QList<QPointF>> before = std::move(line.segments);
    line.segments.clear();
    const bool shown = value < TrendFirstInput || inputShown(value - TrendFirstInput + 1);
    if (shown) {
        line.segments = recorder_.segments(value, first, end);
        for (const QList<QPointF>& segment : line.segments)
            for (const QPointF& point : segment) {
                *low = std::min(*low, point.y());
                *high = std::max(*high, point.y());
            }
    }
    const double width = std::max<qreal>(plot.chart->plotArea().width(), 100);
    const double sliceMs = double(std::max<qint64>(1, viewEnd - viewStart)) * kPixelsPerSlice / width;
    for (QList<QPointF>& segment : line.segments)
        if (segment.size() > 2 * width / kPixelsPerSlice)
            segment = thinned(segment, double(viewStart), sliceMs);

    if (line.segments == before && !line.pool.empty())
        return;
    // One series per unbroken run; the series are kept and reused.
    while (line.pool.size() < size_t(line.segments.size()) || line.pool.empty()) {
        auto* series = new QLineSeries;
        series->setColor(line.colour);
        QPen pen = series->pen();
        pen.setWidthF(1.5);
        series->setPen(pen);
        series->setMarkerSize(4);
        plot.chart->addSeries(series);
        series->attachAxis(plot.x);
        series->attachAxis(plot.y);
        line.pool.push_back(series);
    }
    for (size_t k = 0; k < line.pool.size(); ++k) {
        QLineSeries* series = line.pool[k];
        if (k < size_t(line.segments.size())) {
            const QList<QPointF>& segment = line.segments[qsizetype(k)];
            // A lone reading between two gaps would draw nothing as a line.
            series->setPointsVisible(segment.size() == 1);
            series->replace(segment);
        } else if (series->count() > 0) {
            series->clear();
        }
    }
}

void TrendsDock::tick()
{
    if (recorder_.revision() != drawnRevision_ || viewEndMs() != drawnEnd_)
        refresh();
}

void TrendsDock::refresh()
{
    if (!isVisible())
        return;
    const qint64 end = viewEndMs();
    drawnRevision_ = recorder_.revision();
    drawnEnd_ = end;
    const qint64 span = spanMs();
    const qint64 start = span > 0 ? end - span : std::min(end - 60'000, recorder_.isEmpty() ? end : recorder_.firstTimeMs());
    // One sample on either side, so that a line runs out of the frame instead of stopping short.
    const int first = std::max(0, recorder_.indexAtOrAfter(start) - 1);
    const int last = std::min(recorder_.size(), recorder_.indexAtOrAfter(end + 1) + 1);

    bool anyInput = false;
    for (int i = 1; i <= 14; ++i)
        anyInput = anyInput || inputShown(i);
    bool layoutChanged = plots_[kInputsPlot].view->isVisible() != anyInput;
    plots_[kInputsPlot].view->setVisible(anyInput);
    int bottom = 0;
    for (int p = 0; p < int(plots_.size()); ++p)
        if (p != kInputsPlot || anyInput)
            bottom = p;

    std::vector<double> low(plots_.size(), std::numeric_limits<double>::infinity());
    std::vector<double> high(plots_.size(), -std::numeric_limits<double>::infinity());
    for (int v = 0; v < kTrendValueCount; ++v) {
        const int p = lines_[size_t(v)].plot;
        drawLine(v, first, last, start, end, &low[size_t(p)], &high[size_t(p)]);
    }
    // Axes are touched only when they change: every change lays the chart out anew,
    // which costs far more than drawing the lines.
    const QString format = span > 0 && span <= 3'600'000 ? QStringLiteral("hh:mm:ss") : QStringLiteral("dd.MM hh:mm");
    for (int p = 0; p < int(plots_.size()); ++p) {
        Plot& plot = plots_[size_t(p)];
        if (plot.x->format() != format) {
            plot.x->setFormat(format);
            layoutChanged = true;
        }
        const QDateTime from = QDateTime::fromMSecsSinceEpoch(start);
        const QDateTime to = QDateTime::fromMSecsSinceEpoch(end);
        if (plot.x->min() != from || plot.x->max() != to)
            plot.x->setRange(from, to);
        if (plot.x->labelsVisible() != (p == bottom)) {
            plot.x->setLabelsVisible(p == bottom);
            layoutChanged = true;
        }
        double lo = plot.fixedMin;
        double hi = plot.fixedMax;
        if (plot.minSpan > 0) {
            if (low[size_t(p)] > high[size_t(p)])
                continue; // nothing to show: keep the last range
            lo = low[size_t(p)];
            hi = high[size_t(p)];
            const double middle = (lo + hi) / 2;
            if (hi - lo < plot.minSpan) {
                lo = middle - plot.minSpan / 2;
                hi = middle + plot.minSpan / 2;
            }
            const double pad = (hi - lo) * 0.05;
            lo = std::floor(lo - pad);
            hi = std::ceil(hi + pad);
        }
        if (plot.y->min() != lo || plot.y->max() != hi) {
            plot.y->setRange(lo, hi);
            layoutChanged = true;
        }
    }
    if (layoutChanged || !aligned_)
        alignPlots();
    if (!paused_)
        updateScroll();
}

void TrendsDock::alignPlots()
{
    aligned_ = true;
    // Each chart lays out its own axes, so labels of different widths would shift the
    // plots against each other; one moment must sit at the same place in all of them.
    qreal left = 0;
    qreal right = std::numeric_limits<qreal>::max();
    std::vector<QRectF> natural(plots_.size());
    for (size_t p = 0; p < plots_.size(); ++p) {
        if (!plots_[p].view->isVisible())
            continue;
        QChart* chart = plots_[p].chart;
        chart->setPlotArea(QRectF());
        chart->layout()->activate();
        natural[p] = chart->plotArea();
        left = std::max(left, natural[p].left());
        right = std::min(right, natural[p].right());
    }
    if (right <= left)
        return;
    for (size_t p = 0; p < plots_.size(); ++p) {
        if (!plots_[p].view->isVisible())
            continue;
        QChart* chart = plots_[p].chart;
        chart->setPlotArea(QRectF(left, natural[p].top(), right - left, natural[p].height()));
        // The axes follow a fixed plot area only when the layout runs again.
        chart->layout()->invalidate();
        chart->layout()->activate();
    }
}

QList<QList<QPointF>> TrendsDock::shownSegments(int value) const
{
    if (value < 0 || value >= kTrendValueCount)
        return {};
    return lines_[size_t(value)].segments;
}

bool TrendsDock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        aligned_ = false;
        QMetaObject::invokeMethod(this, [this] {
            if (!aligned_)
                alignPlots();
        }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::Wheel) {
        // The wheel over a plot steps the time span: forward shows less time, closer.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            setSpanIndex(SpanBox->currentIndex() + (delta > 0 ? -1 : 1));
        return true;
    }
    return QDockWidget::eventFilter(watched, event);
}

QByteArray TrendsDock::csvFor(const QByteArray& csv, const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point == QLatin1String("."))
        return csv;
    // Numbers take the locale's decimal sign, so the fields need another separator.
    // The recorder's cells are plain: no quotes, no separators inside a cell. The time
    // (its milliseconds after a point) stays as written.
    const QByteArray decimal = point.toUtf8();
    QList<QByteArray> lines = csv.split('\n');
    for (QByteArray& line : lines) {
        QList<QByteArray> cells = line.split(',');
        for (qsizetype i = 1; i < cells.size(); ++i)
            cells[i].replace('.', decimal);
        line = cells.join(';');
    }
    return lines.join('\n');
}

bool TrendsDock::saveCsv(const QString& path, QString* error) const
{
    const QString reason = WriteFileReplacing(path, csvFor(recorder_.toCsv(), csvLocale_));
    if (error)
        *error = reason;
    return reason.isEmpty();
}

void TrendsDock::saveClicked()
{
    QString path;
    if (askSavePath) {
        path = askSavePath();
    } else {
        const QString name = QStringLiteral("trends-%1.csv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
        QFileDialog dialog(this, QCoreApplication::translate("TrendsDock", kSaveCaption), name, QCoreApplication::translate("TrendsDock", kSaveFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv")); // it then asks before replacing that file
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().constFirst();
    }
    if (path.isEmpty())
        return;
    // A name without an extension is still a CSV file to the programs that open it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    if (saveCsv(path, &error))
        return;
    ShowSaveFailure(this, QCoreApplication::translate("TrendsDock", kSaveCaption), QCoreApplication::translate("TrendsDock", kSaveError), error, warn);
}

} // namespace zel
