#include "ui/window/field_search.h"

#include "image/field_catalogue.h"
#include "image/field_meaning.h"
#include "ui/pages/section_panel.h"
#include "ui/window/page_access.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

namespace zel {

namespace {

constexpr int kShownResults = 100;
constexpr int kResultsWidth = 620;
constexpr int kHighlightMs = 1500;
const QString kGroupPrefix = QStringLiteral("\x01"); // marks a group title among a control's texts

QString cleanCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The label left of a control on its line, within reach of the eye.
QLabel* labelBeside(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    if (!parent)
        return nullptr;
    const QRect g = control->geometry();
    QLabel* best = nullptr;
    int bestDistance = 260;
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect lg = l->geometry();
        const bool sameLine = lg.bottom() >= g.top() && lg.top() <= g.bottom();
        const int distance = g.left() - lg.right();
        if (sameLine && distance >= -2 && distance < bestDistance) {
            best = l;
            bestDistance = distance;
        }
    }
    return best;
}

// Texts on the page that name a control: its own caption, the label beside it or
// pointing at it, and the title of the group it sits in (marked).
QStringList textsNaming(QWidget* control, QWidget* panel, const QHash<QWidget*, QStringList>& buddies)
{
    QStringList texts = buddies.value(control);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        texts << button->text();
    if (QLabel* l = labelBeside(control))
        texts << l->text();
    for (QWidget* w = control->parentWidget(); w && w != panel; w = w->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            texts << kGroupPrefix + group->title();
            break;
        }
    QStringList out;
    for (const QString& t : texts) {
        const bool group = t.startsWith(kGroupPrefix);
        const QString c = cleanCaption(group ? t.mid(1) : t);
        if (!c.isEmpty())
            out << (group ? kGroupPrefix + c : c);
    }
    return out;
}

// Moves the tab widgets and stacks above a control so that it is on show.
void reveal(QWidget* control, QWidget* panel)
{
    for (QWidget* w = control; w && w != panel; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        auto* stack = qobject_cast<QStackedWidget*>(parent);
        if (!stack)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

// Whether another widget of the page lies over the control's middle.
bool covered(QWidget* control, QWidget* panel)
{
    const QPoint centre = control->mapTo(panel, control->rect().center());
    QWidget* top = panel->childAt(centre);
    return top && top != control && !control->isAncestorOf(top) && !top->isAncestorOf(control);
}

void highlight(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("FieldHighlight"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setStyleSheet(QStringLiteral("#FieldHighlight { border: 2px solid rgb(255, 120, 0); background: transparent; }"));
    frame->setGeometry(control->geometry().adjusted(-3, -3, 3, 3));
    frame->show();
    frame->raise();
    QTimer::singleShot(kHighlightMs, frame, &QObject::deleteLater);
}

// The field's keys: arrows move through the results, Enter takes one, Escape closes.
class SearchKeys : public QObject {
public:
    SearchKeys(QLineEdit* field, QListWidget* list, std::function<void()> activate, std::function<void()> hide)
        : QObject(field), list_(list), activate_(std::move(activate)), hide_(std::move(hide))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            hide_();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
            if (!list_->isVisible() || list_->count() == 0)
                return false;
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            activate_();
            return true;
        case Qt::Key_Escape:
            hide_();
            return true;
        default:
            return false;
        }
    }

private:
    QListWidget* list_;
    std::function<void()> activate_;
    std::function<void()> hide_;
};

// The search results under the tool bar's search field.
class SearchResults : public QListWidget {
public:
    explicit SearchResults(QWidget* parent) : QListWidget(parent)
    {
        setObjectName(QStringLiteral("SearchResults"));
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::Box);
        setUniformItemSizes(true);
        hide();
    }
};

} // namespace

FieldSearch::FieldSearch(const DeviceImage& image, PageAccess& pages, QToolBar* toolBar, QWidget* window)
    : QObject(window), image_(image), pages_(pages), window_(window)
{
    // The search field fills the rest of the tool bar.
    toolBar->addSeparator();
    field_ = new QLineEdit(toolBar);
    field_->setObjectName(QStringLiteral("SearchField"));
    field_->setPlaceholderText(QCoreApplication::translate("FieldSearch", "Поиск"));
    field_->setToolTip(QCoreApplication::translate("FieldSearch", "Найти параметр по названию, странице или значению (Ctrl+F)"));
    field_->setClearButtonEnabled(true);
    field_->setFixedHeight(22);
    field_->setMinimumWidth(60);
    toolBar->addWidget(field_);
    results_ = new SearchResults(window);
    wire();
}

void FieldSearch::focusField()
{
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FieldSearch::wire()
{
    QLineEdit* field = field_;
    QListWidget* list = results_;
    auto hits = std::make_shared<std::vector<SearchHit>>();
    auto hide = [list] { list->hide(); };
    auto activateRow = [this, hits, list](int row) {
        if (row < 0 || row >= int(hits->size()))
            return;
        const SearchHit hit = hits->at(size_t(row));
        list->hide();
        goTo(hit);
    };
    auto activate = [this, field, list, hits, activateRow] {
        if (list->isVisible() && list->count() > 0) {
            activateRow(std::max(0, list->currentRow()));
            return;
        }
        // The list was closed (Escape, or a result was taken): Enter goes to the best hit.
        *hits = search(field->text());
        activateRow(0);
    };
    field->installEventFilter(new SearchKeys(field, list, activate, hide));
    connect(list, &QListWidget::itemClicked, this,
            [list, activateRow](QListWidgetItem* item) { activateRow(list->row(item)); });
    connect(field, &QLineEdit::textChanged, this, [this, field, list, hits](const QString& text) {
        *hits = search(text);
        list->clear();
        if (hits->empty()) {
            list->hide();
            return;
        }
        const int width = std::min(kResultsWidth, window_->width() - 8);
        const QFontMetrics metrics(list->font());
        for (size_t i = 0; i < hits->size() && i < size_t(kShownResults); ++i) {
            const SearchHit& h = hits->at(i);
            const QString page = pages_.pageCaption(h.page);
            if (!h.entry) {
                auto* item = new QListWidgetItem(page, list);
                item->setToolTip(page);
                continue;
            }
            QString caption = captionOf(*h.entry);
            // Two controls of a page may carry the same words: their group, or else
            // their key, tells them apart.
            if (sameCaption_.value(rowKey(*h.entry)) > 1) {
                const QString group = groupOf(*h.entry);
                const bool groupTells = sameCaption_.value(rowKey(*h.entry) + group) == 1;
                caption += QStringLiteral(" (") + (groupTells ? group : h.entry->key) + QLatin1Char(')');
            }
            // The caption tells the rows apart: a long page name gives way to it.
            const int room = width - 2 * list->frameWidth() - 24;
            const QString separator = QStringLiteral(" — ");
            const int pageRoom = std::max(room / 3, room - metrics.horizontalAdvance(separator + caption));
            auto* item = new QListWidgetItem(metrics.elidedText(page, Qt::ElideRight, pageRoom) + separator + caption, list);
            item->setToolTip(page + separator + caption + QLatin1Char('\n') + h.entry->key + QStringLiteral(" = ")
                             + displayedFieldText(fieldText(image_, *h.entry)));
        }
        list->setCurrentRow(0);
        // Under the field, as wide as a page name and a caption need, inside the window.
        const int rowHeight = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : 18;
        const int rows = std::min(list->count(), 14);
        const QPoint below = field->mapTo(window_, QPoint(field->width(), field->height() + 1));
        const int left = std::clamp(below.x() - width, 4, window_->width() - width - 4);
        list->setGeometry(left, below.y(), width, rows * rowHeight + 2 * list->frameWidth() + 2);
        list->show();
        list->raise();
    });
}

void FieldSearch::gatherCaptions()
{
    // What each field's control is called on its page, as the window shows it now.
    QSet<QString> names;
    for (const FieldDef& f : fieldCatalogue())
        names.insert(QLatin1String(f.name));
    for (SectionPanel* panel : pages_.panels()) {
        QHash<QWidget*, QStringList> buddies;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->buddy())
                buddies[l->buddy()] << l->text();
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (!names.contains(w->objectName()))
                continue;
            QStringList& list = visibleCaptions_[w->objectName()];
            for (const QString& s : textsNaming(w, panel, buddies))
                if (!list.contains(s))
                    list << s;
        }
    }
    visibleCaptionsReady_ = true;
}

std::vector<SearchHit> FieldSearch::search(const QString& text)
{
    std::vector<SearchHit> out;
    const QString query = text.simplified();
    if (query.isEmpty())
        return out;
    if (!visibleCaptionsReady_)
        gatherCaptions();

    auto has = [&query](const QString& s) { return s.contains(query, Qt::CaseInsensitive); };
    // A page whose name matches comes once, as the page; then the fields whose own
    // caption or label says it, their values, their keys, and last the fields of a
    // group whose title says it.
    enum Rank { Page, Caption, Value, Key, Group };
    std::vector<std::pair<int, SearchHit>> scored;
    for (int page = 0; page < kPageCount; ++page)
        if (has(pages_.pageCaption(page)) || has(pageName(page)))
            scored.push_back({Page, {page, nullptr}});
    sameCaption_.clear();
    for (const FieldEntry& e : fieldEntries()) {
        if (e.page < 0 || e.page >= kPageCount)
            continue;
        int rank = -1;
        bool inGroup = false;
        bool named = has(displayedFieldText(e.caption));
        for (const QString& s : visibleCaptions_.value(QLatin1String(e.field->name))) {
            if (!has(s.startsWith(kGroupPrefix) ? s.mid(1) : s))
                continue;
            if (s.startsWith(kGroupPrefix))
                inGroup = true;
            else
                named = true;
        }
        if (named)
            rank = Caption;
        else if (has(displayedFieldText(fieldText(image_, e))))
            rank = Value;
        else if (has(e.key))
            rank = Key;
        else if (inGroup)
            rank = Group;
        if (rank < 0)
            continue;
        ++sameCaption_[rowKey(e)];
        ++sameCaption_[rowKey(e) + groupOf(e)];
        scored.push_back({rank, {e.page, &e}});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(scored.size());
    for (const auto& s : scored)
        out.push_back(s.second);
    return out;
}

QString FieldSearch::groupOf(const FieldEntry& entry) const
{
    for (const QString& t : visibleCaptions_.value(QLatin1String(entry.field->name)))
        if (t.startsWith(kGroupPrefix))
            return t.mid(1);
    return entry.key;
}

QString FieldSearch::rowKey(const FieldEntry& entry) const
{
    return QString::number(entry.page) + QLatin1Char('\x1f') + captionOf(entry);
}

QString FieldSearch::captionOf(const FieldEntry& entry) const
{
    QString caption = displayedFieldText(entry.caption);
    if (caption.isEmpty()) {
        // Without a caption of its own, the text beside the control names it.
        for (const QString& t : visibleCaptions_.value(QLatin1String(entry.field->name)))
            if (!t.startsWith(kGroupPrefix)) {
                caption = t;
                break;
            }
    }
    if (caption.isEmpty())
        return entry.key;
    // The records of a list field share a caption: the number tells them apart.
    if (entry.field->count > 1)
        caption += QStringLiteral(" [%1]").arg(entry.record);
    return caption;
}

QWidget* FieldSearch::controlOfField(const FieldEntry& entry) const
{
    SectionPanel* panel = pages_.panelOfPage(entry.page);
    if (!panel)
        return nullptr;
    const QString name = QLatin1String(entry.field->name);
    const QList<QWidget*> found = panel->findChildren<QWidget*>(name);
    if (!found.isEmpty())
        return found.front();
    // Grid fields are named after their grid.
    const QList<QTableWidget*> grids = panel->findChildren<QTableWidget*>();
    for (QTableWidget* g : grids)
        if (!g->objectName().isEmpty() && name.startsWith(g->objectName()))
            return g;
    return grids.size() == 1 ? grids.front() : nullptr;
}

void FieldSearch::goTo(const SearchHit& hit)
{
    if (hit.page < 0 || hit.page >= kPageCount)
        return;
    pages_.selectPage(hit.page);
    if (!hit.entry) {
        pages_.tree()->setFocus(Qt::OtherFocusReason);
        return;
    }
    SectionPanel* panel = pages_.panelOfPage(hit.page);
    QWidget* control = controlOfField(*hit.entry);
    if (!panel || !control)
        return;
    reveal(control, panel);
    if (auto* grid = qobject_cast<QTableWidget*>(control)) {
        const int row = hit.entry->record - 1;
        if (hit.entry->field->count > 1 && row >= 0 && row < grid->rowCount()) {
            grid->setCurrentCell(row, std::max(0, grid->currentColumn()));
            grid->scrollToItem(grid->item(row, std::max(0, grid->currentColumn())));
        }
    }
    // A control the page hides for its present settings cannot be pointed at.
    if (!control->isVisibleTo(panel))
        return;
    // In a window smaller than the page, the page scrolls to the control.
    for (QWidget* w = panel->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(control);
            break;
        }
    // A control under a cover (system parameters before editing is allowed) is only shown.
    if (control->isEnabled() && !covered(control, panel))
        control->setFocus(Qt::OtherFocusReason);
    highlight(control);
}

} // namespace zel
