#pragma once
// The page tree beside the stack of pages: building both, which page is on show,
// entering a page, packing and unpacking a page against an image, and the bold marks
// of pages that differ from the last read, open, save or program.

#include "ui/window/page_access.h"

#include <QObject>
#include <QSize>
#include <array>
#include <vector>

class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zel {

class DeviceImage;
class PageHost;
struct InterfaceTexts;

class PageArea : public QObject, public PageAccess {
    Q_OBJECT
public:
    // Builds the splitter with the tree and the stack in `parent`; the pages reach the
    // window through `host` and show the texts of `texts`.
    PageArea(const InterfaceTexts& texts, PageHost* host, QWidget* parent);

    // The size every page is laid out for; the stack keeps it whatever the window's size.
    static QSize pageSize();

    QSplitter* splitter() const { return splitter_; }
    QWidget* stack() const;
    // The room around the stack: it centres the page and scrolls when the window is smaller.
    QScrollArea* scrollArea() const { return scroll_; }
    // The tree's width that shows its longest caption whole, bold (a modified page)
    // included, beside a vertical scroll bar.
    int treeWidthForCaptions() const;
    // The splitter's width that shows the tree at treeWidthForCaptions() and the whole page.
    int preferredWidth() const;
    // The page text the tree is built from: one node per line, tabs give the level.
    static QString treeText();
    // One node per line of treeText().
    void buildTree();
    QTreeWidgetItem* node(int index) const { return nodes_.at(size_t(index)); }
    const std::vector<QTreeWidgetItem*>& nodes() const { return nodes_; }

    int currentPage() const override;
    void selectPage(int page) override;
    SectionPanel* panelOfPage(int page) const override;
    const std::vector<SectionPanel*>& panels() const override { return panels_; }
    QString pageCaption(int page) const override;
    QTreeWidget* tree() const override { return tree_; }

    // The page the stack shows (the one left when the selection moves on).
    int shownPage() const { return shownPage_; }
    // Prepares the page's panel for `page` and its title; true when entering it shows
    // the image anew.
    bool prepareEntry(int page);
    // Brings the page's panel up and remembers it as shown.
    void showPanelOf(int page);
    // Page into image and back; false for a page that edits nothing.
    bool pack(DeviceImage& image, int page);
    bool unpack(const DeviceImage& image, int page);
    // The input page recomputes its barrier and current values.
    void refreshReadouts();

    // Bold nodes for the changed pages and their parents.
    void setMarks(const std::array<bool, 51>& changed);
    bool marked(int page) const;

signals:
    // The tree's selection moved.
    void selectionChanged();

private:
    void buildPages(const InterfaceTexts& texts, PageHost* host);

    QSplitter* splitter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    std::vector<QTreeWidgetItem*> nodes_;
    std::vector<SectionPanel*> panels_; // one per row of the panel table
    std::array<bool, 51> marked_{};
    int shownPage_ = -1;
};

} // namespace zel
