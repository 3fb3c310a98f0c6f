/*
 * Edits the fourteen output scenarios in one table and draws the selected row's signal shape over
 * the table's horizontal header. Each scenario is seventeen 16-bit words: word 0 is the repeat
 * count, and words 1..16 are segments whose bit 15 is the level and whose low 15 bits are the
 * duration, with a zero duration ending the list. unpackControls turns the words into cell texts
 * through scenarioCells, and packControls turns them back through scenarioWords. Double-clicks and
 * typed edits go through the StringGrid2 rules, which note the touched field for SectionPanel and
 * ask for a redraw. The updating_ flag marks the panel's own cell writes so itemChanged does not
 * treat them as user edits.
 */
#include "ui/pages/outputs/scenario_panel.h"

#include "image/field_catalogue.h"
#include "ui/interface_texts.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/masks.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>

namespace zel {

namespace {

// Sixteen segment words follow the repeat-count word, matching grid columns 4..19.
constexpr int kSegments = 16;
constexpr int kTitleWidth = 110;
constexpr int kColumnWidth = 46;
constexpr int kHeaderHeight = 28;
constexpr int kRowHeight = 16;
// Each column and row is laid out one pixel wider for its grid line; shapeInput subtracts it again
// to get a column's inner width.
constexpr int kGridLine = 1;
// Bit 15 of a segment word is its level (set means high) and the low 15 bits are its duration; a
// word whose duration is 0 is the terminator.
constexpr std::uint16_t kLevelBit = 0x8000;
constexpr std::uint16_t kDurationMask = 0x7FFF;

// Built once on first use and used wherever texts_ is null.
const InterfaceTexts& defaultTexts()
{
    static const InterfaceTexts t = InterfaceTexts::defaults();
    return t;
}

// Every cell edits through five digits at most; the selection rule decides which.
class ScenarioDelegate : public QStyledItemDelegate {
public:
    ScenarioDelegate(ScenarioPanel* panel, QObject* parent) : QStyledItemDelegate(parent), panel_(panel) {}
    // Returns no editor where cellEditable refuses, so the cycle mark, the start level and the
    // titles change only by double-click. Every other cell gets a frameless edit taking up to five
    // digits. The model index is 0-based and is shifted by one into the grid coordinates of the
    // panel's rules.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (!panel_->cellEditable(index.column() + 1, index.row() + 1))
            return nullptr;
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setMaxLength(5);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), e));
        return e;
    }

private:
    ScenarioPanel* panel_;
};

} // namespace

// Columns 1 and 2 stay empty for a plain scenario (word 0 equal to 1); otherwise they show the
// cycle mark and word 0 read as a signed 16-bit number. Durations are shown up to the first zero
// or the sixteenth. The level text comes from word 1 only and stays empty when word 1's duration
// is 0. Example: {0, 0x800A, 0x0005, 0, ...} gives the cycle mark, "0", the high text, "10", "5",
// then empty cells.
std::array<QString, 19> scenarioCells(const ScenarioWords& w, const InterfaceTexts& texts)
{
    std::array<QString, 19> cells;
    if (w[0] != 1) {
        cells[0] = texts.CycleText;
        cells[1] = QString::number(static_cast<std::int16_t>(w[0]));
    }
    for (int i = 1; i <= kSegments && (w[i] & kDurationMask) != 0; ++i) {
        if (i == 1)
            cells[2] = (w[1] & kLevelBit) ? texts.HighText : texts.LowText;
        cells[2 + i] = QString::number(w[i] & kDurationMask);
    }
    return cells;
}

// The level alternates after each nonzero duration. The first cell read as 0 becomes the
// terminator word, carrying the level the next segment would have, and the loop stops there,
// leaving later words as they were. Example: start high with durations 10 and 5 gives w[1]=0x800A,
// w[2]=0x0005, w[3]=0x8000. If all sixteen cells are nonzero, no terminator is written.
void scenarioWords(const std::array<QString, 19>& cells, const InterfaceTexts& texts, ScenarioWords& w)
{
    bool high = cells[2] == texts.HighText;
    int terminator = -1;
    for (int i = 1; i <= kSegments; ++i) {
        const int d = kit::wholeNumber(cells[2 + i]);
        if (d == 0) {
            w[i] = high ? kLevelBit : 0;
            terminator = i;
            break;
        }
        // The mask keeps an oversized duration from reaching the level bit.
        w[i] = static_cast<std::uint16_t>((d & kDurationMask) | (high ? kLevelBit : 0));
        high = !high;
    }
    if (cells[0] == texts.CycleText) {
        // A cyclic scenario's terminator carries the last segment's level.
        if (terminator > 0)
            w[terminator] ^= kLevelBit;
        // In the example above, the flip turns w[3] from 0x8000 into 0x0000, the low level of the
        // 5 segment. Word 0 takes the typed count cut to 16 bits.
        w[0] = static_cast<std::uint16_t>(kit::wholeNumber(cells[1]) & 0xFFFF);
    } else {
        // Without the cycle mark the count is 1, whatever column 2 holds.
        w[0] = 1;
    }
}

// Parity 1 stands for the start level and parity 0 for the opposite one. Once scrolled so that L
// is 4 or more, the first visible segment is segment L−3, which has the start level when L is
// even. With h0 = 28, high is drawn at y 6, low at y 22, and the cycle arrow at y 14.
void paintSignalShape(QPainter& p, const SignalShapeInput& in)
{
    const int n = static_cast<int>(in.widths.size());
    auto w = [&](int c) { return c >= 0 && c < n ? in.widths[c] : 0; };
    auto dur = [&](int c) { return c >= 0 && c < static_cast<int>(in.durations.size()) ? in.durations[c] : 0; };
    const int L = in.leftCol;
    const int highY = 6;
    const int lowY = in.h0 - 6;

    // x0 is where column 4 starts: the title width plus whichever of columns 1..3 are still
    // visible. Example with L = 1 and inner widths 110 and 46: 110 + 3 × 47 = 251.
    int x0 = w(0);
    for (int c = 1; c <= 3; ++c)
        if (c >= L)
            x0 += w(c) + kGridLine;
    int x = x0;
    // A gap among the scrolled-out segments: the visible part would be misleading.
    for (int c = 4; c < L; ++c)
        if (dur(c) == 0)
            return;
    int parity = 1;
    if (L >= 4)
        parity ^= L % 2;
    auto levelY = [&](int par) { return ((par == 1) == in.startHigh) ? highY : lowY; };
    int y = levelY(parity);
    parity ^= 1;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine));
    QPoint cur(x, y);
    auto lineTo = [&](int nx, int ny) {
        p.drawLine(cur, QPoint(nx, ny));
        cur = QPoint(nx, ny);
    };
    // When L is below 4, off maps the first pass to column 4 so the walk starts at segment 1;
    // passes beyond column 19 read duration 0 and end the loop.
    const int off = L < 4 ? 4 - L : 0;
    bool drawn = false;
    for (int j = L; j < n; ++j) {
        const int c = j + off;
        if (dur(c) == 0)
            break;
        // Each segment is a horizontal run at the current level up to its column's right edge,
        // then a vertical step if another segment follows. A non-cyclic scenario also steps after
        // its last segment to the terminator's level, while a cyclic one ends flat. Trace with L =
        // 1, start high, durations 10 and 5: high from 251 to 298, down, low from 298 to 345, up,
        // then column 6 reads 0.
        x += w(c) + kGridLine;
        lineTo(x, y);
        drawn = true;
        // On the last column the level is kept, so the step drawn after it has no height.
        if (j != n - 1)
            y = levelY(parity);
        parity ^= 1;
        if (j + 1 < n && dur(c + 1) != 0)
            lineTo(x, y);
        else if (!in.cyclic)
            lineTo(x, y);
    }
    // A cyclic shape gets a thin line at mid-height from the end back to x0. The arrowhead is
    // drawn only while column 4 is visible, since for a larger L x0 is no longer segment 1's
    // start.
    if (drawn && in.cyclic) {
        p.setPen(QPen(QColor(128, 0, 0), 1, Qt::SolidLine));
        const int ym = in.h0 / 2;
        cur = QPoint(x, ym);
        lineTo(x0, ym);
        if (L <= 4) {
            lineTo(x0 + 12, ym + 3);
            lineTo(x0 + 12, ym - 3);
            lineTo(x0, ym);
        }
    }
    p.restore();
}

SignalShapeHeader::SignalShapeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QSize SignalShapeHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // Keeps the header exactly h0_ tall, whatever height the style suggests.
    s.setHeight(h0_);
    return s;
}

void SignalShapeHeader::paintEvent(QPaintEvent* event)
{
    // Sections are painted first so the overlay lands on top of them.
    QHeaderView::paintEvent(event);
    if (overlay_) {
        QPainter p(viewport());
        overlay_(p);
    }
}

ScenarioPanel::ScenarioPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel12"), QStringLiteral("Label79"), parent)
{
    // Row 0 and column 0 of the rules are the table's own headers, so the table holds kColumns − 1
    // columns and kRows − 1 rows.
    StringGrid2 = new QTableWidget(this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    shapeHeader = new SignalShapeHeader(StringGrid2);
    shapeHeader->setObjectName(QStringLiteral("StringGrid2Header"));
    shapeHeader->setFixedRowHeight(kHeaderHeight);
    StringGrid2->setHorizontalHeader(shapeHeader);
    QFont bold = StringGrid2->font();
    bold.setBold(true);
    StringGrid2->setFont(bold);
    StringGrid2->setColumnCount(kColumns - 1);
    StringGrid2->setRowCount(kRows - 1);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by whole columns keeps a column edge at the viewport's left, where leftCol reads
    // columnAt(0).
    StringGrid2->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    StringGrid2->setItemDelegate(new ScenarioDelegate(this, StringGrid2));
    shapeHeader->setSectionResizeMode(QHeaderView::Fixed);
    shapeHeader->setMinimumSectionSize(1);
    shapeHeader->setDefaultSectionSize(kColumnWidth + kGridLine);
    shapeHeader->setMinimumHeight(kHeaderHeight);
    shapeHeader->setMaximumHeight(kHeaderHeight);
    QHeaderView* vh = StringGrid2->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setMinimumSectionSize(1);
    vh->setDefaultSectionSize(kRowHeight + kGridLine);
    vh->setFixedWidth(kTitleWidth + kGridLine);
    vh->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Every header and body position gets an item up front, so cell and setCell find one at each
    // grid coordinate.
    for (int c = 0; c < kColumns - 1; ++c)
        StringGrid2->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    for (int r = 0; r < kRows - 1; ++r) {
        StringGrid2->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        for (int c = 0; c < kColumns - 1; ++c)
            StringGrid2->setItem(r, c, new QTableWidgetItem(QString()));
    }
    // Sized so the header, all rows and the always-on horizontal scroll bar fit without vertical
    // scrolling.
    const int height = 2 * StringGrid2->frameWidth() + kHeaderHeight + (kRows - 1) * (kRowHeight + kGridLine)
                       + StringGrid2->horizontalScrollBar()->sizeHint().height();
    StringGrid2->setGeometry(8, 32, 692, height);

    shapeHeader->setOverlay([this](QPainter& p) {
        // Header x 0 is where the first visible non-fixed column starts in the grid.
        p.translate(-(kTitleWidth + kGridLine), 0);
        // With no current row (currentRow −1 gives 0), nothing is drawn.
        if (currentGridRow() >= 1)
            paintSignalShape(p, shapeInput());
    });
    // The corner button's painting is taken over in eventFilter to show cornerTitle_.
    if (auto* corner = StringGrid2->findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    // Table signals give a 0-based row and column; the rules take a 1-based column and row.
    connect(StringGrid2, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { StringGrid2DblClick(c + 1, r + 1); });
    connect(StringGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Writes made by the panel itself run with updating_ set and are not treated as user
        // input.
        if (!updating_)
            StringGrid2SetEditText(it->column() + 1, it->row() + 1);
    });
    connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this] { DrawSignalShape(); });
    connect(StringGrid2, &QTableWidget::cellClicked, this, [this] { DrawSignalShape(); });
    connect(StringGrid2->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { StringGrid2TopLeftChanged(); });

    // Help text below the grid, passed through translate under the ScenarioPanel context.
    Memo2 = kit::memo(this, QStringLiteral("Memo2"), QRect(8, StringGrid2->geometry().bottom() + 10, 692, 120));
    Memo2->setPlainText(
        QCoreApplication::translate("ScenarioPanel", "Включенный параметр \"ЦИКЛ\" позволяет сделать сценарий управления циклически "
                       "повторяющимся. В соседней колонке вводится \n")
        + QCoreApplication::translate("ScenarioPanel", "количество повторений, значение 0 обеспечит бесконечный цикл. Значение 1 эквивалентно "
                         "нециклическому сценарию.\n")
        + QCoreApplication::translate("ScenarioPanel", "Параметр \"ВЫС\"/\"НИЗ\" задает начальный уровень выходного сигнала, соответственно "
                         "высокий или низкий.\n")
        + QCoreApplication::translate("ScenarioPanel", "Время импульса указывается с шагом 100 мС. (10 = 1 сек., 600 = 1 мин., 18000 = 30 мин.)"));
}

QString ScenarioPanel::text(QString InterfaceTexts::*member) const
{
    // Reads one text through a member pointer, from texts_ when it is set and from the built-in
    // defaults otherwise.
    return texts_ ? texts_->*member : defaultTexts().*member;
}

QString ScenarioPanel::cycleText() const { return text(&InterfaceTexts::CycleText); }
QString ScenarioPanel::highText() const { return text(&InterfaceTexts::HighText); }
QString ScenarioPanel::lowText() const { return text(&InterfaceTexts::LowText); }

void ScenarioPanel::prepare(int page)
{
    Q_UNUSED(page);
    // The corner title is refreshed each time, and the selection goes back to the first scenario's
    // column 1, which also redraws the shape.
    cornerTitle_ = text(&InterfaceTexts::SignalShapeTitle);
    setCurrentGridCell(1, 1);
}

QString ScenarioPanel::cell(int column, int row) const
{
    // The corner is kept in cornerTitle_ rather than in an item. Row 0 reads the horizontal header
    // items, column 0 reads the row titles, and the other coordinates shift by one into the table;
    // where no item exists the result is empty.
    if (column == 0 && row == 0)
        return cornerTitle_;
    if (row == 0) {
        const QTableWidgetItem* it = StringGrid2->horizontalHeaderItem(column - 1);
        return it ? it->text() : QString();
    }
    if (column == 0) {
        const QTableWidgetItem* it = StringGrid2->verticalHeaderItem(row - 1);
        return it ? it->text() : QString();
    }
    const QTableWidgetItem* it = StringGrid2->item(row - 1, column - 1);
    return it ? it->text() : QString();
}

void ScenarioPanel::setCell(int column, int row, const QString& text)
{
    if (column == 0 && row == 0) {
        cornerTitle_ = text;
        return;
    }
    // Where no item exists, the write is dropped.
    QTableWidgetItem* it = row == 0      ? StringGrid2->horizontalHeaderItem(column - 1)
                           : column == 0 ? StringGrid2->verticalHeaderItem(row - 1)
                                         : StringGrid2->item(row - 1, column - 1);
    if (it)
        it->setText(text);
}

bool ScenarioPanel::cellEditable(int column, int row) const
{
    if (row < 1 || column < 1)
        return false;
    // The count is typed only on a cyclic row, and columns 1 and 3 are never typed.
    if (column == 2)
        return cell(1, row) == cycleText();
    return column >= 4;
}

int ScenarioPanel::leftCol() const
{
    // columnAt(0) is the table column at the viewport's left edge, or −1 when there is none; the
    // result is in grid terms, 1 when unscrolled.
    const int c = StringGrid2->columnAt(0);
    return c < 0 ? 1 : c + 1;
}

int ScenarioPanel::currentGridRow() const
{
    return StringGrid2->currentRow() + 1;
}

int ScenarioPanel::currentGridColumn() const
{
    return StringGrid2->currentColumn() + 1;
}

void ScenarioPanel::setCurrentGridCell(int column, int row)
{
    // The redraw follows because the drawing depends on the current row.
    StringGrid2->setCurrentCell(row - 1, column - 1);
    DrawSignalShape();
}

SignalShapeInput ScenarioPanel::shapeInput() const
{
    SignalShapeInput in;
    const int row = currentGridRow();
    // Index 0 describes the title column, with no duration; indices 1..19 follow the table
    // columns, with durations only from column 4 on.
    in.widths.push_back(kTitleWidth);
    in.durations.push_back(0);
    for (int c = 1; c < kColumns; ++c) {
        in.widths.push_back(StringGrid2->columnWidth(c - 1) - kGridLine);
        in.durations.push_back(c >= 4 ? kit::wholeNumber(cell(c, row)) : 0);
    }
    in.leftCol = leftCol();
    in.startHigh = cell(3, row) == highText();
    in.cyclic = cell(1, row) == cycleText();
    in.h0 = kHeaderHeight;
    return in;
}

void ScenarioPanel::DrawSignalShape()
{
    // Only the header viewport repaints; its paintEvent calls the overlay, which rebuilds
    // shapeInput from the current row.
    shapeHeader->viewport()->update();
}

void ScenarioPanel::noteUserCell(int column, int row)
{
    // Cells 1-2 hold the cycle, 3-4 the first segment, cell 3 + i segment i.
    if (row < 1 || row > kScenarios || column < 1 || column > 3 + kSegments)
        return;
    // Columns 1 and 2 both belong to the repeat-count word. Through max, column 3 (the start
    // level) maps to segment 1, since the level is bit 15 of word 1, and column 3 + i maps to
    // segment i: column 8 gives "StringGrid2Segment5".
    if (column <= 2) {
        noteUserChange(kit::field("StringGrid2RepeatCount").name, row);
        return;
    }
    const int segment = std::max(1, column - 3);
    noteUserChange(kit::field(("StringGrid2Segment" + std::to_string(segment)).c_str()).name, row);
}

void ScenarioPanel::StringGrid2DblClick(int column, int row)
{
    // Row 0 is the header and has no double-click rule.
    if (row < 1)
        return;
    if (column == 1 || column == 3)
        noteUserCell(column, row);
    updating_ = true;
    // Turning the cycle mark on sets the count to "0", and turning it off clears both cells. The
    // level cell flips between the high and low texts, and any other text, empty included, becomes
    // high.
    if (column == 1) {
        if (cell(1, row) == cycleText()) {
            setCell(1, row, QString());
            setCell(2, row, QString());
        } else {
            setCell(1, row, cycleText());
            setCell(2, row, QStringLiteral("0"));
        }
    } else if (column == 3) {
        setCell(3, row, cell(3, row) == highText() ? lowText() : highText());
    }
    updating_ = false;
    DrawSignalShape();
}

void ScenarioPanel::StringGrid2SetEditText(int column, int row)
{
    if (row < 1)
        return;
    noteUserCell(column, row);
    // On a row without the cycle mark, a column 2 text reading as anything but 1 is cleared.
    if (kit::wholeNumber(cell(2, row)) != 1 && cell(1, row) != cycleText()) {
        updating_ = true;
        setCell(1, row, QString());
        setCell(2, row, QString());
        updating_ = false;
    }
    DrawSignalShape();
}

void ScenarioPanel::StringGrid2TopLeftChanged()
{
    const int left = leftCol();
    const int current = currentGridColumn();
    // A current cell scrolled out to the left moves to the first visible column, keeping the
    // selection on screen.
    if (current >= 1 && current < left)
        StringGrid2->setCurrentCell(StringGrid2->currentRow(), left - 1);
    DrawSignalShape();
}

void ScenarioPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    const FieldDef& count = kit::field("StringGrid2RepeatCount");
    const InterfaceTexts& t = texts_ ? *texts_ : defaultTexts();
    updating_ = true;
    for (int s = 1; s <= kScenarios; ++s) {
        ScenarioWords w{};
        for (int i = 0; i < kScenarioWords; ++i)
            w[i] = image.u16(count.recordOffset(s) + 2 * i);
        setCell(0, s, t.ScenarioNumberTitle + QLatin1Char(' ') + QString::number(s));
        const std::array<QString, 19> cells = scenarioCells(w, t);
        for (int c = 1; c < kColumns; ++c)
            setCell(c, s, cells[c - 1]);
    }
    updating_ = false;
    StringGrid2->viewport()->update();
    DrawSignalShape();
}

void ScenarioPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    const FieldDef& count = kit::field("StringGrid2RepeatCount");
    const InterfaceTexts& t = texts_ ? *texts_ : defaultTexts();
    for (int s = 1; s <= kScenarios; ++s) {
        ScenarioWords w{};
        for (int i = 0; i < kScenarioWords; ++i)
            w[i] = image.u16(count.recordOffset(s) + 2 * i);
        std::array<QString, 19> cells;
        for (int c = 1; c < kColumns; ++c)
            cells[c - 1] = cell(c, s);
        scenarioWords(cells, t, w);
        for (int i = 0; i < kScenarioWords; ++i)
            image.setU16(count.recordOffset(s) + 2 * i, w[i]);
    }
}

bool ScenarioPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The corner of the grid is cell (0, 0): it shows the drawing's title.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->parent() == StringGrid2) {
        auto* w = static_cast<QWidget*>(watched);
        QPainter p(w);
        QStyleOptionHeader opt;
        opt.initFrom(w);
        opt.rect = w->rect();
        opt.text = cornerTitle_;
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        p.setFont(StringGrid2->font());
        w->style()->drawControl(QStyle::CE_Header, &opt, &p, w);
        return true;
    }
    return SectionPanel::eventFilter(watched, event);
}

} // namespace zel
