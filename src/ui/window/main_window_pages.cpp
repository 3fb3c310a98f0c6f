// The page tree and the page area: building them, switching pages, and packing and
// unpacking a page to and from the image.

#include "ui/window/main_window.h"

#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/window/area_transfers.h"
#include "ui/window/window_tools.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace zel {

namespace {
constexpr int kTreeWidth = 209;

// The undo step a page holds while its action runs.
class PageStepGuard : public ImageStepGuard {
public:
    PageStepGuard(TForm1& window, const QString& label) : scope_(window, label) {}

private:
    TForm1::ImageStepScope scope_;
};
} // namespace

QString TForm1::pageTreeText()
{
    QStringList lines;
    lines << "GSM контроллер ZEL470";
    lines << "\tОбщие параметры соединений";
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("\t\tСоединение %1").arg(i);
    lines << "\tОбщие параметры GPRS";
    for (int i = 1; i <= 3; ++i)
        lines << QStringLiteral("\t\tСервер %1").arg(i);
    lines << "\tЧасы, планировщик задач";
    lines << "\tПитание, температура, индикация, контроль вскрытия";
    lines << "\tВход [Arm In]";
    lines << "\tВходы";
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("\t\tВход %1").arg(i);
    lines << "\tВыходы";
    lines << "\t\tРеле 1" << "\t\tРеле 2";
    for (int i = 1; i <= 5; ++i)
        lines << QStringLiteral("\t\tВыход %1").arg(i);
    lines << "\t\tСценарии управления";
    lines << "\tПрофили";
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("\t\tПрофиль %1").arg(i);
    lines << "\tСистемные параметры";
    return lines.join("\r\n") + "\r\n";
}

void TForm1::buildPageArea()
{
    auto* central = new QWidget(this);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);
    TreeView1 = new QTreeWidget(Splitter1);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setFixedWidth(kTreeWidth);
    pageArea_ = new QStackedWidget(Splitter1);
    pageArea_->setObjectName("PageArea");
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(pageArea_);
    // The tree keeps its width: the splitter handle takes no input.
    Splitter1->handle(1)->setEnabled(false);
    vbox->addWidget(Splitter1);
    setCentralWidget(central);

    buildPages();
}

void TForm1::buildTree()
{
    nodes_.clear();
    TreeView1->clear();
    std::vector<QTreeWidgetItem*> parents; // parents[level] = last node of that level
    const QStringList lines = pageTreeText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        int level = 0;
        while (level < line.size() && line[level] == '\t')
            ++level;
        const QString caption = line.mid(level);
        QTreeWidgetItem* item = nullptr;
        if (level == 0 || parents.empty()) {
            item = new QTreeWidgetItem(TreeView1, QStringList{caption});
            level = 0;
        } else {
            level = std::min<int>(level, static_cast<int>(parents.size()));
            item = new QTreeWidgetItem(parents[level - 1], QStringList{caption});
        }
        parents.resize(level + 1);
        parents[level] = item;
        item->setData(0, Qt::UserRole, static_cast<int>(nodes_.size()));
        nodes_.push_back(item);
    }
    nodes_.at(0)->setText(0, QStringLiteral("GSM контроллер ") + QStringLiteral("ZEL470"));
}

void TForm1::buildPages()
{
    auto* stack = static_cast<QStackedWidget*>(pageArea_);
    for (const PanelInfo& info : panelTable()) {
        SectionPanel* p = createPanel(info, this);
        p->setInterfaceTexts(&texts_);
        stack->addWidget(p);
        panels_.push_back(p);
    }
}

SectionPanel* TForm1::panelOfPage(int page) const
{
    const auto& table = panelTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (page >= table[i].firstPage && page <= table[i].lastPage)
            return panels_.at(i);
    return nullptr;
}

int TForm1::currentPage() const
{
    QTreeWidgetItem* item = TreeView1 ? TreeView1->currentItem() : nullptr;
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void TForm1::selectPage(int index)
{
    if (index >= 0 && index < static_cast<int>(nodes_.size()))
        TreeView1->setCurrentItem(nodes_[index]);
}

void TForm1::PackPage(int index)
{
    if (!pageIsPacked(index))
        return;
    if (SectionPanel* p = panelOfPage(index)) {
        p->pack(image_, index);
        recordImageChange(pageCaption(index), pageTouched());
        emit pagePacked(index);
    }
}

void TForm1::UnpackPage(int index)
{
    if (!pageIsPacked(index))
        return;
    if (SectionPanel* p = panelOfPage(index)) {
        p->unpack(image_, index);
        emit pageUnpacked(index);
    }
}

void TForm1::ShowPage()
{
    // Leave the old page.
    if (pageIndex_ == kSystemParametersPage)
        setSixActionsEnabled(true);
    PackPage(pageIndex_);

    const int index = currentPage();
    if (index < 0)
        return;
    const PanelInfo& info = panelForPage(index);
    SectionPanel* panel = panelOfPage(index);
    panel->prepare(index);
    panel->setTitle(nodes_.at(index)->text(0));
    if (info.unpackOnEntry)
        UnpackPage(index);
    if (index == kSystemParametersPage)
        setSixActionsEnabled(false);
    static_cast<QStackedWidget*>(pageArea_)->setCurrentWidget(panel);
    panel->raise();
    pageIndex_ = index;
    if (tools_)
        tools_->pageTouched = false; // the page shows the image
    // RefreshInputReadouts: the input page recomputes its barrier and current values.
    panelOfPage(18)->refreshReadouts();
}

// What the pages may ask of the window.
void TForm1::packPage(int page) { PackPage(page); }
void TForm1::unpackPage(int page) { UnpackPage(page); }
std::unique_ptr<ImageStepGuard> TForm1::imageStep(const QString& label)
{
    return std::make_unique<PageStepGuard>(*this, label);
}
bool TForm1::transferArea(AreaTransfer kind, const AreaTransferTarget& target)
{
    return RunAreaTransfer(*this, kind, target);
}

} // namespace zel
