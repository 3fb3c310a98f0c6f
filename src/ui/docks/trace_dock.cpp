/*
 * Shows a TraceLog's kept lines in a dock as a six-column table. TraceModel parses each TraceEntry
 * into a TraceRow and drops the oldest rows past a limit; TraceFilterModel hides polling rows
 * unless asked and applies the filter text; the view shows the filter. The log's notifier, called
 * from the link threads, posts to the application object, which starts a half-second single-shot
 * timer; pull() then fetches the entries after shown_. Showing the dock or open() reloads
 * everything from the log, and pull() does nothing while the dock is hidden.
 */
#include "ui/docks/trace_dock.h"

#include "ui/docks/trace_rows.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <deque>

namespace zel {

namespace {
const char* const kTitle = QT_TRANSLATE_NOOP("TraceDock", "Журнал обмена");
const char* const kSaveText = QT_TRANSLATE_NOOP("TraceDock", "Сохранить...");
const char* const kClearText = QT_TRANSLATE_NOOP("TraceDock", "Очистить");
const char* const kPollingText = QT_TRANSLATE_NOOP("TraceDock", "Опрос монитора");
const char* const kPollingTip =
    QT_TRANSLATE_NOOP("TraceDock", "Показывать опрос контроллера монитором (в файле и при сохранении он есть всегда)");
const char* const kFilterText = QT_TRANSLATE_NOOP("TraceDock", "Фильтр");
const char* const kFileText = QT_TRANSLATE_NOOP("TraceDock", "Файл журнала: %1");
const char* const kStartText = QT_TRANSLATE_NOOP("TraceDock", "Начало журнала: %1");
const char* const kSaveCaption = QT_TRANSLATE_NOOP("TraceDock", "Сохранение журнала обмена");
const char* const kSaveFilter = QT_TRANSLATE_NOOP("TraceDock", "Текстовые файлы (*.txt);;Все файлы (*)");
const char* const kSaveError = QT_TRANSLATE_NOOP("TraceDock", "Невозможно сохранить файл");
const char* const kHeadings[] = {
    QT_TRANSLATE_NOOP("TraceDock", "Время, с"),
    QT_TRANSLATE_NOOP("TraceDock", "Направление"),
    QT_TRANSLATE_NOOP("TraceDock", "Команда"),
    QT_TRANSLATE_NOOP("TraceDock", "Длина"),
    QT_TRANSLATE_NOOP("TraceDock", "Значение"),
    QT_TRANSLATE_NOOP("TraceDock", "Байты"),
};
const char* const kHeadingTips[] = {
    QT_TRANSLATE_NOOP("TraceDock", "Секунды с миллисекундами от начала журнала"),
    QT_TRANSLATE_NOOP("TraceDock", "TX — к контроллеру, RX — от контроллера, -- — событие линии"),
    QT_TRANSLATE_NOOP("TraceDock", "Код команды кадра"),
    QT_TRANSLATE_NOOP("TraceDock", "Байт в кадре или событии"),
    QT_TRANSLATE_NOOP("TraceDock", "Что это значит"),
    QT_TRANSLATE_NOOP("TraceDock", "Байты кадра; ** — скрытые (пароль)"),
};
// Must match the Column enum and both heading arrays.
constexpr int kColumns = 6;
enum Column { Time, Direction, Command, Length, Meaning, Bytes };

// Shared by every TraceModel and set through TraceDock::setRussianMeanings(); rows already shown
// take the change the next time the view asks for their text.
bool russianMeanings = true;
} // namespace

// The rows of the log, the oldest dropped first as the log drops them.
class TraceModel : public QAbstractTableModel {
public:
    explicit TraceModel(QObject* parent) : QAbstractTableModel(parent) {}

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    // Each column heading also has a tooltip saying what the column holds.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
            return {};
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("TraceDock", kHeadings[section]);
        if (role == Qt::ToolTipRole)
            return QCoreApplication::translate("TraceDock", kHeadingTips[section]);
        return {};
    }

    // Time and Length are right-aligned; tooltips repeat the cell text, so a cut-off cell can
    // still be read.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows_.size()))
            return {};
        const TraceRow& r = rows_[size_t(index.row())];
        if (role == Qt::TextAlignmentRole)
            return index.column() == Time || index.column() == Length ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return text(r, index.column());
    }

    // A negative seconds or length value means no value and gives an empty cell; seconds show
    // three decimals, so 12.5 reads "12.500". The source is joined to the meaning before
    // translation, so the cache key includes it.
    QString text(const TraceRow& r, int column) const
    {
        switch (column) {
        case Time: return r.seconds < 0 ? QString() : QString::number(r.seconds, 'f', 3);
        case Direction: return r.direction;
        case Command: return r.command;
        case Length: return r.length < 0 ? QString() : QString::number(r.length);
        case Meaning: {
            const QString m = r.source.isEmpty() ? r.meaning : r.source + QStringLiteral(": ") + r.meaning;
            return russianMeanings ? russian(m) : m;
        }
        case Bytes: return r.bytes;
        default: return {};
        }
    }

    const TraceRow& row(int i) const { return rows_[size_t(i)]; }

    // Appends, then trims from the front to `keep`, as two separate notifications so the filter
    // and view follow both. With keep 100, 95 rows and 10 new entries make 105 rows, and rows 0 to
    // 4 are removed. Entries beyond `keep` in one call lose their own oldest rows too.
    void append(const std::vector<TraceEntry>& entries, int keep)
    {
        if (entries.empty())
            return;
        const int first = int(rows_.size());
        beginInsertRows({}, first, first + int(entries.size()) - 1);
        for (const TraceEntry& e : entries) {
            TraceRow r = ParseTraceLine(e.line);
            r.polling = e.polling;
            rows_.push_back(std::move(r));
        }
        endInsertRows();
        const int excess = int(rows_.size()) - keep;
        if (excess > 0) {
            beginRemoveRows({}, 0, excess - 1);
            rows_.erase(rows_.begin(), rows_.begin() + excess);
            endRemoveRows();
        }
    }

    // A reset, not row removals: the view drops all rows at once.
    void clear()
    {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }

private:
    // Meanings repeat (the monitor polls the same way every cycle): each is put into
    // words once.
    QString russian(const QString& meaning) const
    {
        // The cache is mutable because data() is const. Past 20000 entries it is emptied whole,
        // not trimmed, which keeps its size bounded.
        const auto it = cache_.constFind(meaning);
        if (it != cache_.constEnd())
            return *it;
        if (cache_.size() > 20000)
            cache_.clear();
        const QString text = RussianTraceMeaning(meaning);
        cache_.insert(meaning, text);
        return text;
    }

    std::deque<TraceRow> rows_;
    mutable QHash<QString, QString> cache_;
};

// The polling switch and the filter text.
class TraceFilterModel : public QSortFilterProxyModel {
public:
    explicit TraceFilterModel(TraceModel* source, QObject* parent) : QSortFilterProxyModel(parent), source_(source)
    {
        setSourceModel(source);
    }

    void setShowPolling(bool on)
    {
        showPolling_ = on;
        invalidateFilter();
    }
    void setText(const QString& text)
    {
        text_ = text.trimmed();
        invalidateFilter();
    }

protected:
    // Polling rows are hidden first, whatever the text; an empty filter then accepts every other
    // row. The text is searched case-insensitively in the shown text of every column but Time,
    // then in the untranslated meaning.
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override
    {
        const TraceRow& r = source_->row(sourceRow);
        if (r.polling && !showPolling_)
            return false;
        if (text_.isEmpty())
            return true;
        for (int c = Direction; c < kColumns; ++c)
            if (source_->text(r, c).contains(text_, Qt::CaseInsensitive))
                return true;
        // Either language finds a line: the log's own words too.
        return r.meaning.contains(text_, Qt::CaseInsensitive);
    }

private:
    TraceModel* source_;
    bool showPolling_ = false;
    QString text_;
};

// Process-wide: it changes every trace dock, not only this one.
void TraceDock::setRussianMeanings(bool on)
{
    russianMeanings = on;
}

TraceDock::TraceDock(std::shared_ptr<TraceLog> log, QWidget* parent)
    : QDockWidget(QCoreApplication::translate("TraceDock", kTitle), parent), log_(std::move(log))
{
    setObjectName("TraceDock");
    // The dock may be closed, floated and moved, but nothing more.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);

    auto* body = new QWidget(this);
    model_ = new TraceModel(this);
    filter_ = new TraceFilterModel(model_, this);

    TraceTable = new QTableView(body);
    TraceTable->setObjectName("TraceTable");
    TraceTable->setModel(filter_);
    // A fixed-width font keeps the bytes and times in columns.
    TraceTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TraceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TraceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    TraceTable->setWordWrap(false);
    TraceTable->setAlternatingRowColors(true);
    TraceTable->verticalHeader()->hide();
    // Every row is one line high: the view never measures 10,000 rows.
    TraceTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Four pixels of padding above the font height.
    TraceTable->verticalHeader()->setDefaultSectionSize(TraceTable->fontMetrics().height() + 4);
    QHeaderView* header = TraceTable->horizontalHeader();
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    const QFontMetrics fm(TraceTable->font());
    // Time fits "00000.000", Direction to Length fit their headings, Meaning gets 58 'x' widths.
    // The last entry is never used: the loop stops before Bytes, the stretched last section.
    const int widths[kColumns] = {fm.horizontalAdvance(QStringLiteral("00000.000")) + 12,
                                  fm.horizontalAdvance(QCoreApplication::translate("TraceDock", kHeadings[Direction])) + 16,
                                  fm.horizontalAdvance(QCoreApplication::translate("TraceDock", kHeadings[Command])) + 16,
                                  fm.horizontalAdvance(QCoreApplication::translate("TraceDock", kHeadings[Length])) + 16,
                                  fm.horizontalAdvance(QLatin1Char('x')) * 58, 0};
    for (int c = 0; c < Bytes; ++c)
        header->resizeSection(c, widths[c]);

    ShowPolling = new QCheckBox(QCoreApplication::translate("TraceDock", kPollingText), body);
    ShowPolling->setObjectName("ShowPolling");
    ShowPolling->setToolTip(QCoreApplication::translate("TraceDock", kPollingTip));
    TraceFilter = new QLineEdit(body);
    TraceFilter->setObjectName("TraceFilter");
    TraceFilter->setPlaceholderText(QCoreApplication::translate("TraceDock", kFilterText));
    TraceFilter->setClearButtonEnabled(true);
    StartLabel = new QLabel(body);
    StartLabel->setObjectName("StartLabel");
    StartLabel->setTextFormat(Qt::PlainText);
    // The log's start time, to the millisecond, so Time values can be read as clock times.
    StartLabel->setText(
        QCoreApplication::translate("TraceDock", kStartText).arg(log_->startedAt().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss.zzz"))));

    TraceFileLabel = new QLabel(body);
    TraceFileLabel->setObjectName("TraceFileLabel");
    TraceFileLabel->setTextFormat(Qt::PlainText);
    const QString file = log_->filePath();
    // Hidden when the log writes no file.
    TraceFileLabel->setText(file.isEmpty() ? QString() : QCoreApplication::translate("TraceDock", kFileText).arg(file));
    TraceFileLabel->setVisible(!file.isEmpty());

    SaveButton = new QPushButton(QCoreApplication::translate("TraceDock", kSaveText), body);
    SaveButton->setObjectName("SaveButton");
    ClearButton = new QPushButton(QCoreApplication::translate("TraceDock", kClearText), body);
    ClearButton->setObjectName("ClearButton");

    auto* tools = new QHBoxLayout;
    tools->addWidget(TraceFilter, 1);
    tools->addWidget(ShowPolling);
    tools->addWidget(StartLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TraceFileLabel, 1);
    buttons->addStretch(0);
    buttons->addWidget(SaveButton);
    buttons->addWidget(ClearButton);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(tools);
    layout->addWidget(TraceTable, 1);
    layout->addLayout(buttons);
    setWidget(body);
    resize(900, 360);

    // The shown rows change, so the view jumps to the newest.
    connect(ShowPolling, &QCheckBox::toggled, this, [this](bool on) {
        filter_->setShowPolling(on);
        TraceTable->scrollToBottom();
    });
    connect(TraceFilter, &QLineEdit::textChanged, this, [this](const QString& text) { filter_->setText(text); });
    connect(SaveButton, &QPushButton::clicked, this, &TraceDock::saveClicked);
    // Empties the log's kept lines as well, so a later reload or save does not bring them back.
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        log_->clearKept();
        model_->clear();
    });

    // Lines come from the link threads; the notice crosses to this thread through the
    // application object, and the weak pointer is only looked at here. The lines of half
    // a second go in together: one line at a time would lay the table out and paint it
    // some twenty times a second while the monitor runs.
    pullTimer_.setSingleShot(true);
    // Single-shot: the first notice starts it, later notices while it runs are ignored, so pull()
    // runs at most once per half second.
    pullTimer_.setInterval(500);
    connect(&pullTimer_, &QTimer::timeout, this, &TraceDock::pull);
    QPointer<TraceDock> self(this);
    log_->setNotifier([self] {
        // Queued to the application object's thread; the QPointer is checked there, since the dock
        // may be gone by the time the call runs.
        QMetaObject::invokeMethod(qApp, [self] {
            if (self && !self->pullTimer_.isActive())
                self->pullTimer_.start();
        }, Qt::QueuedConnection);
    });
}

TraceDock::~TraceDock()
{
    // The log stops posting notices; a notice already queued finds the QPointer null.
    log_->setNotifier({});
}

// Switches the log on, then shows the dock. show() calls reload() through showEvent() only when
// the dock was hidden, so the reload here covers a dock that was already visible.
void TraceDock::open()
{
    log_->setEnabled(true);
    show();
    raise();
    reload();
}

void TraceDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    reload();
}

void TraceDock::reload()
{
    log_->notified();
    model_->clear();
    qint64 last = 0;
    model_->append(log_->entriesAfter(0, &last), TraceLog::kDefaultKeptLines);
    shown_ = last;
    TraceTable->scrollToBottom();
}

void TraceDock::pull()
{
    log_->notified();
    // shown_ is not advanced here; reload() at the next showing takes everything from the start.
    if (!isVisible())
        return; // shown whole on the next showing
    qint64 last = shown_;
    const std::vector<TraceEntry> entries = log_->entriesAfter(shown_, &last);
    shown_ = last;
    if (entries.empty())
        return;
    QScrollBar* bar = TraceTable->verticalScrollBar();
    // Follow the end unless the user scrolled back to read.
    const bool atEnd = bar->value() >= bar->maximum() - 2;
    model_->append(entries, TraceLog::kDefaultKeptLines);
    if (atEnd)
        TraceTable->scrollToBottom();
}

// Rows left after the polling switch and the filter, not the log's count.
int TraceDock::shownRows() const
{
    return filter_->rowCount();
}

// A cell as the view shows it, filtered and translated.
QString TraceDock::shownText(int row, int column) const
{
    return filter_->index(row, column).data().toString();
}

// Saves the log's kept lines, not the view, so polling and filtered-out lines are always included.
bool TraceDock::save(const QString& path, QString* error) const
{
    return log_->saveKept(path, error);
}

void TraceDock::saveClicked()
{
    QString path;
    // askSavePath, when set, replaces the dialog; an empty path in either case means cancelled.
    if (askSavePath) {
        path = askSavePath();
    } else {
        path = QFileDialog::getSaveFileName(this, QCoreApplication::translate("TraceDock", kSaveCaption), QStringLiteral("trace.txt"),
                                            QCoreApplication::translate("TraceDock", kSaveFilter));
    }
    if (path.isEmpty())
        return;
    QString error;
    if (save(path, &error))
        return;
    ShowSaveFailure(this, QCoreApplication::translate("TraceDock", kSaveCaption), QCoreApplication::translate("TraceDock", kSaveError), error, warn);
}

// The warn hook, when set, gets only the caption and text, not the reason. Otherwise a modal box
// shows the reason as informative text, in plain text so a path is never read as markup.
void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text, const QString& reason,
                     const std::function<void(const QString&, const QString&)>& warn)
{
    if (warn) {
        warn(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(reason);
    box.exec();
}

} // namespace zel
