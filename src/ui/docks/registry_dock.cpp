/*
 * Shows the registry of units in a dock and keeps the window's one connection to that registry.
 * WindowRegistry picks the location text once, opens the registry lazily, and after a failed
 * attempt holds back further database tries for kRetryMs, while record() still hands every event
 * on so it can be spooled. Single-unit look-ups run on a helper thread with their own connection,
 * and at most one later IMEI waits behind them. RegistryDock reads units through registry(), fills
 * the units table, then the selected unit's timeline. Each timeline row keeps its configuration id
 * in its first cell, and that id drives the Open and Compare buttons and the images handed to the
 * window's action callbacks.
 */
#include "ui/docks/registry_dock.h"

#include "image/configuration.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace zel {

namespace {

// The texts of the dock, in one place.
const char* const kDockTitle = QT_TRANSLATE_NOOP("RegistryDock", "Журнал контроллеров");
// Filled with two arguments: %1 is the registry's problem text, %2 the count of events still
// waiting.
const char* const kUnavailable = QT_TRANSLATE_NOOP("RegistryDock", "Журнал контроллеров недоступен: %1; записей ожидает: %2");
const char* const kInterrupted = QT_TRANSLATE_NOOP("RegistryDock", "последняя запись прервана");
const char* const kFilter = QT_TRANSLATE_NOOP("RegistryDock", "Фильтр:");
const char* const kSite = QT_TRANSLATE_NOOP("RegistryDock", "Объект:");
const char* const kComment = QT_TRANSLATE_NOOP("RegistryDock", "Комментарий:");
const char* const kSave = QT_TRANSLATE_NOOP("RegistryDock", "Сохранить");
const char* const kOpen = QT_TRANSLATE_NOOP("RegistryDock", "Открыть");
const char* const kCompareWindow = QT_TRANSLATE_NOOP("RegistryDock", "Сравнить с окном");
const char* const kCompare = QT_TRANSLATE_NOOP("RegistryDock", "Сравнить");
const char* const kOpenStep = QT_TRANSLATE_NOOP("RegistryDock", "Открыть конфигурацию из журнала");
const char* const kVersionTitle = QT_TRANSLATE_NOOP("RegistryDock", "Различия с конфигурацией %1 контроллера %2");
const char* const kTwoVersionsTitle = QT_TRANSLATE_NOOP("RegistryDock", "Различия конфигураций %1 и %2 контроллера %3");
// The order must match the texts array built in refresh(), eight columns with the IMEI first; the
// IMEI heading carries no translation marker.
const char* const kUnitColumns[] = {
    "IMEI",
    QT_TRANSLATE_NOOP("RegistryDock", "Объект"),
    QT_TRANSLATE_NOOP("RegistryDock", "Модель"),
    QT_TRANSLATE_NOOP("RegistryDock", "Состояние"),
    QT_TRANSLATE_NOOP("RegistryDock", "Операция"),
    QT_TRANSLATE_NOOP("RegistryDock", "Время"),
    QT_TRANSLATE_NOOP("RegistryDock", "Результат"),
    QT_TRANSLATE_NOOP("RegistryDock", "Конфигураций"),
};
// The order must match the texts array in showUnit(); column 0 also carries the configuration id
// in its UserRole.
const char* const kEventColumns[] = {
    QT_TRANSLATE_NOOP("RegistryDock", "Время"),
    QT_TRANSLATE_NOOP("RegistryDock", "Операция"),
    QT_TRANSLATE_NOOP("RegistryDock", "Результат"),
    QT_TRANSLATE_NOOP("RegistryDock", "Оператор"),
    QT_TRANSLATE_NOOP("RegistryDock", "Порт"),
    QT_TRANSLATE_NOOP("RegistryDock", "Конфигурация"),
};
// Indexed by int(u.state) in refresh(), so the order has to follow registry::UnitState's values;
// the interrupted text is the shared kInterrupted.
const char* const kStateTexts[] = {
    QT_TRANSLATE_NOOP("RegistryDock", "неизвестно"),
    QT_TRANSLATE_NOOP("RegistryDock", "известно"),
    kInterrupted,
};
// Indexed by int(*op) in operationText(), so the order has to follow registry::Operation's values.
const char* const kOperationTexts[] = {
    QT_TRANSLATE_NOOP("RegistryDock", "чтение"),
    QT_TRANSLATE_NOOP("RegistryDock", "запись"),
    QT_TRANSLATE_NOOP("RegistryDock", "сравнение"),
    QT_TRANSLATE_NOOP("RegistryDock", "запись без перезапуска"),
    QT_TRANSLATE_NOOP("RegistryDock", "сброс"),
    QT_TRANSLATE_NOOP("RegistryDock", "перезапуск"),
    QT_TRANSLATE_NOOP("RegistryDock", "подготовка"),
};

// The QSettings key that holds the chosen location; setLocationText() writes it and the
// constructor reads it when neither an argument nor ZEL_REGISTRY gives one.
constexpr char kSettingsKey[] = "registry/location";
// The least time between database attempts after a failure, in milliseconds.
constexpr qint64 kRetryMs = 60000;

// Epoch milliseconds as local date and time; 0 stands for no time and gives an empty cell.
QString localTime(qint64 ms)
{
    return ms ? QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
}

// A stored operation name in the user's words; a name the registry module does not recognise is
// shown as stored.
QString operationText(const QString& name)
{
    const std::optional<registry::Operation> op = registry::OperationFromName(name);
    return op ? QCoreApplication::translate("RegistryDock", kOperationTexts[int(*op)]) : name;
}

// Read-only tables that select whole rows; headers are translated in the RegistryDock context, so
// the column arrays above must stay marked in that context.
QTableWidget* makeTable(const char* const* columns, int count, QWidget* parent)
{
    auto* t = new QTableWidget(0, count, parent);
    QStringList headers;
    for (int i = 0; i < count; ++i)
        headers << QCoreApplication::translate("RegistryDock", columns[i]);
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QTableWidgetItem* cell(const QString& text)
{
    return new QTableWidgetItem(text); // items show their text plainly
}

} // namespace

// ---- WindowRegistry ------------------------------------------------------------------

WindowRegistry::WindowRegistry(const QString& locationText, QObject* parent) : QObject(parent)
{
    // Each source is tried only when the one before left the text empty: argument, then
    // ZEL_REGISTRY, then the saved setting, then the default path. Nothing is opened here; open()
    // runs on first need.
    locationText_ = locationText;
    if (locationText_.isEmpty())
        locationText_ = qEnvironmentVariable("ZEL_REGISTRY");
    if (locationText_.isEmpty())
        locationText_ = QSettings().value(QLatin1String(kSettingsKey)).toString();
    if (locationText_.isEmpty())
        locationText_ = registry::DefaultRegistryPath();
}

WindowRegistry::~WindowRegistry()
{
    // The helper thread holds no pointer to this object, but its connection must be gone
    // before the SQL drivers are.
    if (lookup_) {
        // wait() blocks until the helper's query returns; a QThread must not be destroyed while it
        // still runs.
        lookup_->wait();
        delete lookup_;
    }
}

// Leaves registry_ set to a new registry. Malformed location text is opened as "none". The failure
// timer starts only for an enabled registry it could not reach; otherwise it is invalidated, so
// the next call may try at once.
void WindowRegistry::open()
{
    registry::Location where;
    QString error;
    if (!registry::ParseLocation(locationText_, &where, &error))
        registry::ParseLocation(QStringLiteral("none"), &where, &error);
    registry_ = registry::Registry::open(where);
    if (registry_->enabled() && !registry_->available())
        sinceFailure_.start();
    else
        sinceFailure_.invalidate();
}

// True when no failure is recorded or at least kRetryMs have passed since it: after a failure at 0
// s, a call at 30 s gets false and one at 60 s gets true.
bool WindowRegistry::mayRetry() const
{
    return !sinceFailure_.isValid() || sinceFailure_.elapsed() >= kRetryMs;
}

// Opens on the first call; nullptr while switched off. An unreachable registry is reopened only
// when mayRetry() allows, and open() restarts or clears the failure timer by the outcome.
registry::Registry* WindowRegistry::registry()
{
    if (!registry_)
        open();
    if (!registry_->enabled())
        return nullptr;
    if (!registry_->available()) {
        // Tried again when asked: the server may be back, and its spool goes first.
        if (!mayRetry())
            return nullptr;
        open();
        if (!registry_->available())
            return nullptr;
    }
    return registry_.get();
}

// Events go to the registry even while it is unreachable; tryDatabase tells it whether to touch
// the database this time, so a gone server costs its time-out at most once per kRetryMs. The
// failure timer is updated only after a real try, and recorded() is emitted for every event of an
// enabled registry.
void WindowRegistry::record(registry::Event event)
{
    if (!registry_)
        open();
    if (!registry_->enabled())
        return;
    // Copied before the event is moved into record().
    const QString imei = event.imei;
    const bool tryDatabase = registry_->available() || mayRetry();
    registry_->record(std::move(event), tryDatabase);
    if (tryDatabase) {
        if (registry_->available())
            sinceFailure_.invalidate();
        else
            sinceFailure_.start();
    }
    emit recorded(imei);
}

// Validates before changing anything, so a false return keeps the current location. Blank text is
// stored as "none", other text trimmed; the registry is dropped and reopened so the new location
// applies at once.
bool WindowRegistry::setLocationText(const QString& text, QString* error)
{
    registry::Location where;
    if (!registry::ParseLocation(text, &where, error))
        return false;
    locationText_ = text.trimmed().isEmpty() ? QStringLiteral("none") : text.trimmed();
    QSettings().setValue(QLatin1String(kSettingsKey), locationText_);
    registry_.reset();
    open();
    return true;
}

// Empty when switched off or reachable; it does not itself try the database again, so it reports
// the state left by the last attempt.
QString WindowRegistry::unavailableText()
{
    if (!registry_)
        open();
    if (!registry_->enabled() || registry_->available())
        return {};
    return QCoreApplication::translate("RegistryDock", kUnavailable).arg(registry_->problem()).arg(registry_->pending());
}

// nullopt when there is no reachable registry or no IMEI; the error text of the query is dropped.
std::optional<registry::UnitRow> WindowRegistry::unit(const QString& imei)
{
    registry::Registry* r = registry();
    if (!r || imei.isEmpty())
        return std::nullopt;
    QString error;
    return r->unit(imei, &error);
}

// While a look-up runs, a new request only overwrites nextLookup_, so of several requests made
// meanwhile just the last one runs. A location of kind None or one that does not parse starts no
// thread and emits nothing.
void WindowRegistry::lookUp(const QString& imei)
{
    if (imei.isEmpty())
        return;
    if (lookup_) {
        nextLookup_ = imei;
        return;
    }
    registry::Location where;
    QString error;
    if (!registry::ParseLocation(locationText_, &where, &error) || where.kind == registry::Location::None)
        return;
    // Shared by the thread, which fills it, and the finished handler, which reads it only after
    // the thread has ended.
    auto result = std::make_shared<UnitLookup>();
    result->imei = imei;
    // Taken on the window's thread and captured by value, with the location, into the helper.
    const QString spool = registry::DefaultSpoolPath();
    lookup_ = QThread::create([where, spool, result] {
        // Its own connection: Qt SQL connections belong to the thread that opened them.
        const std::unique_ptr<registry::Registry> r = registry::Registry::openForQueries(where, spool);
        // Without a connection the answer carries the unavailable text and no unit.
        if (!r->available()) {
            result->unavailable = QCoreApplication::translate("RegistryDock", kUnavailable).arg(r->problem()).arg(r->pending());
            return;
        }
        QString error;
        result->unit = r->unit(result->imei, &error);
    });
    lookup_->setObjectName(QStringLiteral("RegistryLookup"));
    // The handler runs on this object's thread. It deletes the finished thread and clears lookup_
    // before emitting, so a slot that calls lookUp() starts a new look-up; std::exchange empties
    // nextLookup_ before the waiting IMEI is looked up.
    connect(lookup_, &QThread::finished, this, [this, result] {
        delete lookup_;
        lookup_ = nullptr;
        emit unitLookedUp(*result);
        if (!nextLookup_.isEmpty())
            lookUp(std::exchange(nextLookup_, QString()));
    });
    lookup_->start();
}

// ---- RegistryDock --------------------------------------------------------------------

RegistryDock::RegistryDock(WindowRegistry& registry, RegistryDockActions actions, QWidget* parent)
    : QDockWidget(QCoreApplication::translate("RegistryDock", kDockTitle), parent), registry_(registry), actions_(std::move(actions))
{
    // Builds, top to bottom: the unavailable notice, the filter, the two tables in a vertical
    // splitter, the site and comment editors, and the buttons. The object names let the parts be
    // found by name.
    setObjectName(QStringLiteral("RegistryDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);

    UnavailableLabel = new QLabel(body);
    UnavailableLabel->setObjectName(QStringLiteral("UnavailableLabel"));
    // Plain text, so a problem text from the database is never read as markup.
    UnavailableLabel->setTextFormat(Qt::PlainText);
    UnavailableLabel->setWordWrap(true);
    UnavailableLabel->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(UnavailableLabel);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QCoreApplication::translate("RegistryDock", kFilter), body));
    FilterEdit = new QLineEdit(body);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    filterRow->addWidget(FilterEdit);
    layout->addLayout(filterRow);

    auto* split = new QSplitter(Qt::Vertical, body);
    // One unit at a time: showUnit() and selectedImei() read the first selected item.
    UnitsTable = makeTable(kUnitColumns, int(std::size(kUnitColumns)), split);
    UnitsTable->setObjectName(QStringLiteral("UnitsTable"));
    UnitsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    TimelineTable = makeTable(kEventColumns, int(std::size(kEventColumns)), split);
    TimelineTable->setObjectName(QStringLiteral("TimelineTable"));
    // Extended selection lets two configurations be chosen for Compare.
    TimelineTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(split, 1);

    auto* siteGrid = new QGridLayout;
    siteGrid->addWidget(new QLabel(QCoreApplication::translate("RegistryDock", kSite), body), 0, 0);
    SiteEdit = new QLineEdit(body);
    SiteEdit->setObjectName(QStringLiteral("SiteEdit"));
    siteGrid->addWidget(SiteEdit, 0, 1);
    siteGrid->addWidget(new QLabel(QCoreApplication::translate("RegistryDock", kComment), body), 1, 0);
    CommentEdit = new QLineEdit(body);
    CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
    siteGrid->addWidget(CommentEdit, 1, 1);
    SaveSiteButton = new QPushButton(QCoreApplication::translate("RegistryDock", kSave), body);
    SaveSiteButton->setObjectName(QStringLiteral("SaveSiteButton"));
    siteGrid->addWidget(SaveSiteButton, 1, 2);
    layout->addLayout(siteGrid);

    auto* buttons = new QHBoxLayout;
    OpenButton = new QPushButton(QCoreApplication::translate("RegistryDock", kOpen), body);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    CompareWindowButton = new QPushButton(QCoreApplication::translate("RegistryDock", kCompareWindow), body);
    CompareWindowButton->setObjectName(QStringLiteral("CompareWindowButton"));
    CompareButton = new QPushButton(QCoreApplication::translate("RegistryDock", kCompare), body);
    CompareButton->setObjectName(QStringLiteral("CompareButton"));
    buttons->addWidget(OpenButton);
    buttons->addWidget(CompareWindowButton);
    buttons->addWidget(CompareButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    setWidget(body);

    connect(FilterEdit, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(UnitsTable, &QTableWidget::itemSelectionChanged, this, [this] { showUnit(); });
    connect(TimelineTable, &QTableWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(SaveSiteButton, &QPushButton::clicked, this, [this] { saveSite(); });
    // Needs exactly one selected configuration and a set callback; the configuration is read from
    // the registry only at the click.
    connect(OpenButton, &QPushButton::clicked, this, [this] {
        const std::vector<qint64> ids = selectedConfigs();
        if (ids.size() != 1 || !actions_.open)
            return;
        if (const auto image = configurationImage(ids[0]))
            actions_.open(*image, QCoreApplication::translate("RegistryDock", kOpenStep));
    });
    connect(CompareWindowButton, &QPushButton::clicked, this, [this] {
        const std::vector<qint64> ids = selectedConfigs();
        if (ids.size() != 1 || !actions_.compareWithWindow)
            return;
        if (const auto image = configurationImage(ids[0]))
            actions_.compareWithWindow(*image, QCoreApplication::translate("RegistryDock", kVersionTitle).arg(ids[0]).arg(selectedImei()));
    });
    connect(CompareButton, &QPushButton::clicked, this, [this] {
        const std::vector<qint64> ids = selectedConfigs();
        if (ids.size() != 2 || !actions_.compare)
            return;
        const auto a = configurationImage(ids[0]);
        const auto b = configurationImage(ids[1]);
        if (a && b)
            actions_.compare(*a, *b, QCoreApplication::translate("RegistryDock", kTwoVersionsTitle).arg(ids[0]).arg(ids[1]).arg(selectedImei()));
    });
    // A hidden dock is not refreshed by new records.
    connect(&registry_, &WindowRegistry::recorded, this, [this] {
        if (isVisible())
            refresh();
    });
    refresh();
}

void RegistryDock::refresh()
{
    // Kept so the same unit is selected again after the rows are replaced.
    const QString keep = selectedImei();
    // Asked first: a registry that can be reached again delivers its spool here.
    registry::Registry* r = registry_.registry();
    UnavailableLabel->setText(registry_.unavailableText());
    // The notice takes room only when there is something to say.
    UnavailableLabel->setVisible(!UnavailableLabel->text().isEmpty());
    QList<registry::UnitRow> rows;
    if (r) {
        QString error;
        // A failed query leaves the table empty.
        if (auto found = r->units(FilterEdit->text(), &error))
            rows = *found;
    }
    // Signals are held while rows are replaced, so showUnit() is not called once per cell; it is
    // called once at the end.
    const QSignalBlocker block(UnitsTable);
    UnitsTable->setRowCount(int(rows.size()));
    int selected = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const registry::UnitRow& u = rows[i];
        QString state = QCoreApplication::translate("RegistryDock", kStateTexts[int(u.state)]);
        if (u.state == registry::UnitState::Interrupted)
            state += QLatin1Char(' ') + localTime(u.interruptedMs);
        // Column 2 shows model and version joined by '.'.
        const QString texts[] = {u.imei, u.site, u.model + QLatin1Char('.') + u.version, state,
                                 operationText(u.lastOperation), localTime(u.lastTimeMs), u.lastResult,
                                 QString::number(u.configurations)};
        for (int c = 0; c < int(std::size(texts)); ++c)
            UnitsTable->setItem(i, c, cell(texts[c]));
        // The comment is not a column: it rides in the model cell's UserRole, and showUnit() reads
        // it back into CommentEdit.
        UnitsTable->item(i, 2)->setData(Qt::UserRole, u.comment);
        if (u.imei == keep)
            selected = i;
    }
    // A unit no longer in the filtered list leaves nothing selected, and showUnit() then clears
    // the timeline and editors.
    if (selected >= 0)
        UnitsTable->selectRow(selected);
    showUnit();
}

QString RegistryDock::selectedImei() const
{
    const QList<QTableWidgetItem*> items = UnitsTable->selectedItems();
    // The IMEI is column 0 of the row of the first selected item; empty when nothing is selected.
    return items.isEmpty() ? QString() : UnitsTable->item(items.first()->row(), 0)->text();
}

// Refills the site, comment and timeline from the selected unit. The editors take the table's
// values each time, so unsaved edits are lost when the selection changes or refresh() runs.
void RegistryDock::showUnit()
{
    const QString imei = selectedImei();
    const QSignalBlocker block(TimelineTable);
    TimelineTable->setRowCount(0);
    SiteEdit->setEnabled(!imei.isEmpty());
    CommentEdit->setEnabled(!imei.isEmpty());
    SaveSiteButton->setEnabled(!imei.isEmpty());
    if (imei.isEmpty()) {
        SiteEdit->clear();
        CommentEdit->clear();
        updateButtons();
        return;
    }
    // The site and comment are taken from the units table, not read again from the registry.
    const int row = UnitsTable->selectedItems().first()->row();
    SiteEdit->setText(UnitsTable->item(row, 1)->text());
    CommentEdit->setText(UnitsTable->item(row, 2)->data(Qt::UserRole).toString());
    // A failed history query leaves the timeline empty.
    if (registry::Registry* r = registry_.registry()) {
        QString error;
        if (const auto events = r->history(imei, &error)) {
            TimelineTable->setRowCount(int(events->size()));
            for (int i = 0; i < events->size(); ++i) {
                const registry::HistoryRow& h = events->at(i);
                const QString texts[] = {localTime(h.timeMs), operationText(h.operation), h.result,
                                         h.operatorName + QLatin1Char('@') + h.host, h.port,
                                         h.config ? QString::number(*h.config) : QString()};
                for (int c = 0; c < int(std::size(texts)); ++c)
                    TimelineTable->setItem(i, c, cell(texts[c]));
                // Only events with a configuration carry an id; selectedConfigs() treats a row
                // without one as not selectable for opening.
                if (h.config)
                    TimelineTable->item(i, 0)->setData(Qt::UserRole, *h.config);
            }
        }
    }
    updateButtons();
}

// Returns the ids of the selected timeline rows; if any selected row lacks a configuration the
// result is empty. With three rows selected, one without a configuration, the result is empty and
// every button is disabled.
std::vector<qint64> RegistryDock::selectedConfigs() const
{
    std::vector<qint64> ids;
    for (const QModelIndex& index : TimelineTable->selectionModel()->selectedRows()) {
        const QVariant id = TimelineTable->item(index.row(), 0)->data(Qt::UserRole);
        if (id.isValid())
            ids.push_back(id.toLongLong());
        else
            return {}; // an event without a configuration has nothing to open or compare
    }
    return ids;
}

// One configuration enables Open and Compare with window; exactly two enable Compare; three or
// more enable nothing.
void RegistryDock::updateButtons()
{
    const std::size_t n = selectedConfigs().size();
    OpenButton->setEnabled(n == 1);
    CompareWindowButton->setEnabled(n == 1);
    CompareButton->setEnabled(n == 2);
}

// On failure the warning carries the query's error, or the unavailable text when there is no
// registry, and nullopt is returned. Otherwise a default image is built and the stored area is
// written at kConfigurationOffset, so every byte outside that area comes from the default image.
std::optional<DeviceImage> RegistryDock::configurationImage(qint64 id)
{
    registry::Registry* r = registry_.registry();
    QString error;
    std::optional<QByteArray> area = r ? r->configurationById(id, &error) : std::nullopt;
    if (!area) {
        const QString text = r ? error : registry_.unavailableText();
        if (warn)
            warn(text);
        else
            QMessageBox::warning(this, QCoreApplication::translate("RegistryDock", kDockTitle), text);
        return std::nullopt;
    }
    DeviceImage image;
    BuildDefaultImage(image);
    image.setSlice(kConfigurationOffset, *area);
    return image;
}

// Does nothing without a selected unit or a reachable registry; a refused save warns and keeps the
// edits in place.
void RegistryDock::saveSite()
{
    const QString imei = selectedImei();
    registry::Registry* r = registry_.registry();
    if (imei.isEmpty() || !r)
        return;
    QString error;
    if (!r->setSite(imei, SiteEdit->text(), CommentEdit->text(), &error)) {
        if (warn)
            warn(error);
        else
            QMessageBox::warning(this, QCoreApplication::translate("RegistryDock", kDockTitle), error);
        return;
    }
    // Reloads the units, so the table shows the saved site and comment.
    refresh();
}

} // namespace zel
