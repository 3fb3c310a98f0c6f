#pragma once
// The page area as the window's other parts see it: which page is on show, the panel
// that shows a page, and the page's caption in the tree. Search, the edit checks and the
// live monitor need no more of it.

#include <QString>
#include <vector>

class QTreeWidget;

namespace zel {

class SectionPanel;

class PageAccess {
public:
    virtual ~PageAccess() = default;

    // The page selected in the tree, -1 before the first.
    virtual int currentPage() const = 0;
    virtual void selectPage(int page) = 0;
    virtual SectionPanel* panelOfPage(int page) const = 0;
    // One panel per row of the panel table, in its order.
    virtual const std::vector<SectionPanel*>& panels() const = 0;
    // The node's caption (as the language file left it).
    virtual QString pageCaption(int page) const = 0;
    virtual QTreeWidget* tree() const = 0;
};

} // namespace zel
