// The differences window: after a compare with the controller, a file or the factory
// configuration it lists what differs, field by field, and takes the other side's
// values into the window's image on request. It never writes to the controller.

#include "ui/window/differences_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zel {

namespace {

// Dock height in pixels, applied by resizeDocks in the constructor only when restoreDockWidget
// finds no saved place for this dock.
constexpr int kDockHeight = 180;

// Untranslated texts for the fourth column header and the two take buttons; showFor and takeLabel
// translate them in the "DifferencesWindow" context, which must match the one given to
// QT_TRANSLATE_NOOP here.
struct SourceTexts {
    const char* column;
    const char* takeSelected;
    const char* takeAll;
};

// Controller breaks out of the switch to the final return, which also answers any value outside
// the three enumerators.
SourceTexts textsOf(DifferencesWindow::Source source)
{
    switch (source) {
    case DifferencesWindow::Source::File:
        return {QT_TRANSLATE_NOOP("DifferencesWindow", "В файле"), QT_TRANSLATE_NOOP("DifferencesWindow", "Взять из файла"), QT_TRANSLATE_NOOP("DifferencesWindow", "Взять все из файла")};
    case DifferencesWindow::Source::Factory:
        return {QT_TRANSLATE_NOOP("DifferencesWindow", "Заводское значение"), QT_TRANSLATE_NOOP("DifferencesWindow", "Вернуть заводское значение"), QT_TRANSLATE_NOOP("DifferencesWindow", "Вернуть все заводские значения")};
    case DifferencesWindow::Source::Controller:
        break;
    }
    return {QT_TRANSLATE_NOOP("DifferencesWindow", "В контроллере"), QT_TRANSLATE_NOOP("DifferencesWindow", "Взять из контроллера"), QT_TRANSLATE_NOOP("DifferencesWindow", "Взять все из контроллера")};
}

} // namespace

// image_ is kept by reference, so the window's image must outlive this dock; other_ starts empty
// and gets its content only in showFor.
DifferencesWindow::DifferencesWindow(const DeviceImage& image, DifferencesActions actions, QWidget* window)
    : QDockWidget(window), image_(image), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("DifferencesWindow"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    setWidget(body);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    Summary = new QLabel(body);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setTextFormat(Qt::PlainText);
    layout->addWidget(Summary);

    // Four columns (page, parameter, window value, other value) and no rows; refresh sets the row
    // count each time it lists.
    Table = new QTableWidget(0, 4, body);
    Table->setObjectName(QStringLiteral("DifferencesTable"));
    // Cells only show values: the window's image changes through take, never by editing the table.
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setAlternatingRowColors(true);
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setDefaultSectionSize(20);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(Table, 1);

    auto* buttons = new QHBoxLayout;
    TakeSelected = new QPushButton(body);
    TakeSelected->setObjectName(QStringLiteral("TakeSelected"));
    TakeAll = new QPushButton(body);
    TakeAll->setObjectName(QStringLiteral("TakeAll"));
    CloseButton = new QPushButton(QCoreApplication::translate("DifferencesWindow", "Закрыть"), body);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    TakeSelected->setAutoDefault(false);
    TakeAll->setAutoDefault(false);
    buttons->addWidget(TakeSelected);
    buttons->addWidget(TakeAll);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    connect(TakeSelected, &QPushButton::clicked, this, &DifferencesWindow::takeSelected);
    connect(TakeAll, &QPushButton::clicked, this, &DifferencesWindow::takeAll);
    connect(CloseButton, &QPushButton::clicked, this, &QDockWidget::close);
    // A double click on any cell leads to that row's field; the column is ignored.
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { goToRow(row); });
    // TakeSelected follows the selection: on only while at least one whole row is selected.
    connect(Table, &QTableWidget::itemSelectionChanged, this,
            [this] { TakeSelected->setEnabled(!Table->selectionModel()->selectedRows().isEmpty()); });

    // Below the page, where the rows have their width; the window's saved state may
    // put it elsewhere.
    hide();
    // When the parent is not a main window the dock is not docked anywhere and stays a hidden
    // child until showFor.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        main->addDockWidget(Qt::BottomDockWidgetArea, this);
        // A dozen rows: the page above keeps most of the height.
        if (!main->restoreDockWidget(this))
            main->resizeDocks({this}, {kDockHeight}, Qt::Vertical);
        // Docking and restoring the saved state can make the dock visible; it stays hidden until
        // showFor.
        hide();
    }
}

// Copies `other` into other_, so the caller's image need not live on after this call; the rows are
// built before the columns are sized.
void DifferencesWindow::showFor(Source source, const DeviceImage& other, const QString& title, int area)
{
    source_ = source;
    other_ = other;
    area_ = area;
    const SourceTexts t = textsOf(source);
    setWindowTitle(title);
    Table->setHorizontalHeaderLabels({QCoreApplication::translate("DifferencesWindow", "Страница"), QCoreApplication::translate("DifferencesWindow", "Параметр"),
                                      QCoreApplication::translate("DifferencesWindow", "В окне"), QCoreApplication::translate("DifferencesWindow", t.column)});
    TakeSelected->setText(QCoreApplication::translate("DifferencesWindow", t.takeSelected));
    TakeAll->setText(QCoreApplication::translate("DifferencesWindow", t.takeAll));
    refresh();
    Table->resizeColumnsToContents();
    // The first three columns fit their content plus 12 px, capped at 260: content 100 px wide
    // gives 112, content 300 px gives 260; the last column stretches.
    for (int c = 0; c < 3; ++c)
        Table->setColumnWidth(c, qMin(Table->columnWidth(c) + 12, 260));
    show();
    // Tabbed with another dock, its tab comes to the front.
    raise();
}

// Coalesces many changes into one refresh on the next event loop pass; a direct refresh in between
// clears the flag, so the queued lambda then does nothing.
void DifferencesWindow::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_)
            refresh();
    });
}

// Callers never see a list older than the image, because a pending refresh runs first.
const std::vector<FieldDifference>& DifferencesWindow::rows()
{
    if (refreshPending_)
        refresh();
    return rows_;
}

// Clears the pending flag first so a queued timer does not list again. Rows with a field show its
// page caption and its caption, or its key when the caption is empty; rows without a field show
// the byte offset, e.g. "Байт 17".
void DifferencesWindow::refresh()
{
    refreshPending_ = false;
    rows_ = diffImages(image_, other_, area_);
    Table->clearContents();
    Table->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        const FieldDifference& d = rows_[size_t(r)];
        QString page, caption, tip;
        if (d.entry) {
            page = actions_.pageCaption(d.entry->page);
            caption = d.entry->caption.isEmpty() ? d.entry->key : displayedFieldText(d.entry->caption);
            tip = d.entry->key;
        } else {
            caption = QCoreApplication::translate("DifferencesWindow", "Байт %1").arg(d.offset);
            tip = QCoreApplication::translate("DifferencesWindow", "Байт %1 без параметра").arg(d.offset);
        }
        const QString cells[4] = {page, caption, displayedFieldText(d.a), displayedFieldText(d.b)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 1 tips the field key or the byte note; the other columns tip their full text,
            // which capped widths and no word wrap may cut.
            item->setToolTip(c == 1 ? tip : cells[c]);
            Table->setItem(r, c, item);
        }
    }
    Summary->setText(rows_.empty() ? QCoreApplication::translate("DifferencesWindow", "Различий нет")
                                   : QCoreApplication::translate("DifferencesWindow", "Различий: %1").arg(rows_.size()));
    TakeAll->setEnabled(!rows_.empty());
    TakeSelected->setEnabled(!Table->selectionModel()->selectedRows().isEmpty());
}

// No refresh first: the selected indices name rows of rows_ as shown, and take drops any index
// outside it.
void DifferencesWindow::takeSelected()
{
    // The selection names rows of the list on screen; a pending refresh waits.
    std::vector<int> rows;
    for (const QModelIndex& i : Table->selectionModel()->selectedRows())
        rows.push_back(i.row());
    take(rows);
}

// Refreshes first so that every difference of the current image is taken, not those of a stale
// list.
void DifferencesWindow::takeAll()
{
    if (refreshPending_)
        refresh();
    std::vector<int> rows;
    for (int r = 0; r < int(rows_.size()); ++r)
        rows.push_back(r);
    take(rows);
}

// Splits the rows into field records and bytes without a field; when no index is valid the
// callback is not called.
void DifferencesWindow::take(const std::vector<int>& rows)
{
    std::vector<const FieldEntry*> entries;
    std::vector<int> offsets;
    for (int r : rows) {
        if (r < 0 || r >= int(rows_.size()))
            continue;
        const FieldDifference& d = rows_[size_t(r)];
        if (d.entry)
            entries.push_back(d.entry);
        else
            offsets.push_back(d.offset);
    }
    if (entries.empty() && offsets.empty())
        return;
    // Taking changes the image, which lists the rows anew; the other side stays.
    const DeviceImage other = other_;
    // A single call, so all taken values form one undo step; the local copy keeps the image passed
    // in unchanged even if the callback reassigns other_.
    actions_.take(entries, offsets, other, takeLabel());
    refresh();
}

// Both buttons name the undo step with the take-selected text of the current source.
QString DifferencesWindow::takeLabel() const
{
    return QCoreApplication::translate("DifferencesWindow", textsOf(source_).takeSelected);
}

// Out-of-range rows, bytes without a field and fields with a negative page lead nowhere.
void DifferencesWindow::goToRow(int row)
{
    if (row < 0 || row >= int(rows_.size()) || !rows_[size_t(row)].entry)
        return;
    const FieldEntry* e = rows_[size_t(row)].entry;
    if (e->page < 0)
        return;
    actions_.goTo(*e);
}

} // namespace zel
