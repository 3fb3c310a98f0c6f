/*
 * Builds the window's page area: a splitter with a tree of page captions on the left, and a
 * fixed-size stack of section panels inside a centring scroll area on the right. Tree nodes come
 * from the tab-indented lines of treeText, and each node stores its position so that a selection
 * maps back to a page index. Panels come from the panel table, one per row, each covering a range
 * of pages. The window moves values between a panel and the image with pack and unpack, which act
 * only on packed pages. setMarks bolds changed pages and their parents, keeping the last state so
 * that only fonts that change are touched.
 */
#include "ui/window/page_area.h"

#include "image/device_image.h"
#include "image/field_catalogue.h"
#include "image/field_meaning.h"
#include "ui/interface_texts.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace zel {

namespace {
constexpr int kPageWidth = 708;
constexpr int kPageHeight = 490;
constexpr int kMinimumTreeWidth = 120;
// The page whose panel refreshReadouts updates, whichever page is on show.
constexpr int kInputsPage = 18;
} // namespace

PageArea::PageArea(const InterfaceTexts& texts, PageHost* host, QWidget* parent) : QObject(parent)
{
    splitter_ = new QSplitter(Qt::Horizontal, parent);
    splitter_->setObjectName("Splitter1");
    splitter_->setChildrenCollapsible(false);
    tree_ = new QTreeWidget(splitter_);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setIndentation(19);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setMinimumWidth(kMinimumTreeWidth);
    // The pages keep the size they are laid out for: a larger window centres the page,
    // a smaller one scrolls it.
    scroll_ = new QScrollArea(splitter_);
    scroll_->setObjectName("PageScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignCenter);
    // A non-resizable widget keeps the stack at its fixed page size instead of stretching it to
    // the viewport.
    scroll_->setWidgetResizable(false);
    stack_ = new QStackedWidget;
    stack_->setObjectName("PageArea");
    stack_->setFixedSize(pageSize());
    scroll_->setWidget(stack_);
    splitter_->addWidget(tree_);
    splitter_->addWidget(scroll_);
    // Extra width goes to the page's surroundings; the tree keeps what the user gave it.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // Every change of tree selection, including selectPage, reaches selectionChanged.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &PageArea::selectionChanged);

    buildPages(texts, host);
}

QSize PageArea::pageSize()
{
    return {kPageWidth, kPageHeight};
}

int PageArea::treeWidthForCaptions() const
{
    QFont bold = tree_->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Example: a focus margin of 2 gives 3 per side, so 6 pixels in all are added to each caption.
    const int margin = tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1;
    int widest = 0;
    for (QTreeWidgetItem* item : nodes_) {
        int depth = 0;
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            ++depth;
        // Top-level nodes take an indentation too, for their branch sign.
        const int indent = (depth + 1) * tree_->indentation();
        widest = std::max(widest, indent + metrics.horizontalAdvance(item->text(0)) + 2 * margin);
    }
    const int scrollBar = tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree_);
    // A few pixels of slack against rounding in the item's own layout.
    return std::max(kMinimumTreeWidth, widest + scrollBar + 2 * tree_->frameWidth() + 6);
}

int PageArea::preferredWidth() const
{
    // Wide enough for the widest caption, the splitter handle and the whole page, so the page
    // needs no horizontal scrolling.
    return treeWidthForCaptions() + splitter_->handleWidth() + kPageWidth + 2 * scroll_->frameWidth();
}

QWidget* PageArea::stack() const
{
    return stack_;
}

QString PageArea::treeText()
{
    QStringList lines;
    lines << QCoreApplication::translate("PageArea", "GSM контроллер ZEL470");
    lines << QCoreApplication::translate("PageArea", "\tОбщие параметры соединений");
    for (int i = 1; i <= 8; ++i)
        lines << QCoreApplication::translate("PageArea", "\t\tСоединение %1").arg(i);
    lines << QCoreApplication::translate("PageArea", "\tОбщие параметры GPRS");
    for (int i = 1; i <= 3; ++i)
        lines << QCoreApplication::translate("PageArea", "\t\tСервер %1").arg(i);
    lines << QCoreApplication::translate("PageArea", "\tЧасы, планировщик задач");
    lines << QCoreApplication::translate("PageArea", "\tПитание, температура, индикация, контроль вскрытия");
    lines << QCoreApplication::translate("PageArea", "\tВход [Arm In]");
    lines << QCoreApplication::translate("PageArea", "\tВходы");
    for (int i = 1; i <= 14; ++i)
        lines << QCoreApplication::translate("PageArea", "\t\tВход %1").arg(i);
    lines << QCoreApplication::translate("PageArea", "\tВыходы");
    lines << QCoreApplication::translate("PageArea", "\t\tРеле 1") << QCoreApplication::translate("PageArea", "\t\tРеле 2");
    for (int i = 1; i <= 5; ++i)
        lines << QCoreApplication::translate("PageArea", "\t\tВыход %1").arg(i);
    lines << QCoreApplication::translate("PageArea", "\t\tСценарии управления");
    lines << QCoreApplication::translate("PageArea", "\tПрофили");
    for (int i = 1; i <= 8; ++i)
        lines << QCoreApplication::translate("PageArea", "\t\tПрофиль %1").arg(i);
    lines << QCoreApplication::translate("PageArea", "\tСистемные параметры");
    // There are 51 lines, so the page indexes run from 0 to 50; for example, the clock page is 14
    // and input 1 is 18. The trailing CRLF adds no node, because buildTree splits with
    // SkipEmptyParts.
    return lines.join("\r\n") + "\r\n";
}

void PageArea::buildTree()
{
    nodes_.clear();
    tree_->clear();
    std::vector<QTreeWidgetItem*> parents; // parents[level] = last node of that level
    const QStringList lines = treeText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        int level = 0;
        // The count of leading tabs is the line's level.
        while (level < line.size() && line[level] == '\t')
            ++level;
        const QString caption = line.mid(level);
        QTreeWidgetItem* item = nullptr;
        // The first line, or any line without tabs, becomes a top-level node.
        if (level == 0 || parents.empty()) {
            item = new QTreeWidgetItem(tree_, QStringList{caption});
            level = 0;
        } else {
            // A line indented more than one level past the deepest open parent is clamped to it.
            // Example: after a single top-level node, parents has size 1, so a line with two tabs
            // becomes level 1 under that node.
            level = std::min<int>(level, static_cast<int>(parents.size()));
            item = new QTreeWidgetItem(parents[size_t(level - 1)], QStringList{caption});
        }
        // Resizing drops the deeper parents, so a later line cannot attach to a node from an
        // earlier branch.
        parents.resize(size_t(level + 1));
        parents[size_t(level)] = item;
        // The stored position is the page index read back by currentPage and setMarks.
        item->setData(0, Qt::UserRole, static_cast<int>(nodes_.size()));
        nodes_.push_back(item);
    }
    // The root caption is rebuilt from a translated prefix and the product name, which is left
    // untranslated.
    nodes_.at(0)->setText(0, QCoreApplication::translate("PageArea", "GSM контроллер ") + QStringLiteral("ZEL470"));
}

void PageArea::buildPages(const InterfaceTexts& texts, PageHost* host)
{
    // panels_ follows the table's order, so panels_[i] belongs to table row i in panelOfPage.
    for (const PanelInfo& info : panelTable()) {
        SectionPanel* p = createPanel(info, host);
        p->setInterfaceTexts(&texts);
        stack_->addWidget(p);
        panels_.push_back(p);
    }
}

SectionPanel* PageArea::panelOfPage(int page) const
{
    const auto& table = panelTable();
    // The first row whose range from firstPage to lastPage holds the page wins; null when none
    // does.
    for (size_t i = 0; i < table.size(); ++i)
        if (page >= table[i].firstPage && page <= table[i].lastPage)
            return panels_.at(i);
    return nullptr;
}

int PageArea::currentPage() const
{
    QTreeWidgetItem* item = tree_ ? tree_->currentItem() : nullptr;
    // -1 when there is no tree or no current node.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void PageArea::selectPage(int page)
{
    // An index outside the nodes is ignored.
    if (page >= 0 && page < static_cast<int>(nodes_.size()))
        tree_->setCurrentItem(nodes_[size_t(page)]);
}

QString PageArea::pageCaption(int page) const
{
    // Outside the nodes, the caption falls back to pageName.
    return page >= 0 && page < static_cast<int>(nodes_.size()) ? nodes_[size_t(page)]->text(0) : pageName(page);
}

bool PageArea::prepareEntry(int page)
{
    // The page must have a panel and a node: the panel is used without a check, and at() throws
    // for an index outside nodes_.
    SectionPanel* panel = panelOfPage(page);
    panel->prepare(page);
    panel->setTitle(nodes_.at(size_t(page))->text(0));
    return panelForPage(page).unpackOnEntry;
}

void PageArea::showPanelOf(int page)
{
    SectionPanel* panel = panelOfPage(page);
    stack_->setCurrentWidget(panel);
    panel->raise();
    // shownPage_ changes only here, so it is the page last put on screen, whatever the tree now
    // selects.
    shownPage_ = page;
}

bool PageArea::pack(DeviceImage& image, int page)
{
    // The result tells the caller whether any values moved, so that it records or emits only then.
    if (!pageIsPacked(page))
        return false;
    SectionPanel* p = panelOfPage(page);
    if (!p)
        return false;
    p->pack(image, page);
    return true;
}

bool PageArea::unpack(const DeviceImage& image, int page)
{
    if (!pageIsPacked(page))
        return false;
    SectionPanel* p = panelOfPage(page);
    if (!p)
        return false;
    p->unpack(image, page);
    return true;
}

void PageArea::refreshReadouts()
{
    panelOfPage(kInputsPage)->refreshReadouts();
}

void PageArea::setMarks(const std::array<bool, 51>& changed)
{
    // A page's parents are marked with it.
    std::array<bool, 51> bold = changed;
    // Each changed page passes its mark up through all of its ancestors.
    for (int i = 0; i < kPageCount; ++i) {
        if (!changed[size_t(i)] || i >= static_cast<int>(nodes_.size()))
            continue;
        for (QTreeWidgetItem* p = nodes_[size_t(i)]->parent(); p; p = p->parent())
            bold[size_t(p->data(0, Qt::UserRole).toInt())] = true;
    }
    for (int i = 0; i < kPageCount && i < static_cast<int>(nodes_.size()); ++i) {
        // Only nodes whose state changes get a new font.
        if (bold[size_t(i)] == marked_[size_t(i)])
            continue;
        QFont f = nodes_[size_t(i)]->font(0);
        f.setBold(bold[size_t(i)]);
        nodes_[size_t(i)]->setFont(0, f);
    }
    // marked_ keeps the parents' marks too, so marked() also reports a parent that shows bold.
    marked_ = bold;
}

bool PageArea::marked(int page) const
{
    // A page outside 0 to kPageCount - 1 is never marked.
    return page >= 0 && page < kPageCount && marked_[size_t(page)];
}

} // namespace zel
