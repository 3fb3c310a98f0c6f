#pragma once
// Which panel shows which tree page, and the panel factory.

#include "image/field_catalogue.h"

#include <QString>
#include <vector>

namespace zel {

class PageHost;
class SectionPanel;

constexpr int kSystemParametersPage = 50;

struct PanelInfo {
    int firstPage;
    int lastPage;
    const char* panelName;
    const char* titleLabel; // empty: the panel has no title label
    bool unpackOnEntry;
};

const std::vector<PanelInfo>& panelTable();
const PanelInfo& panelForPage(int page);

// Creates the panel of one row of panelTable(). Pages not built yet are plain panels
// with their title label. `host` is the window the panel sits in (nullptr: none, and
// the panel's window-bound actions then do nothing).
SectionPanel* createPanel(const PanelInfo& info, PageHost* host = nullptr);

// Whether leaving the page packs it into the image (pages 0 and 32 edit nothing).
bool pageIsPacked(int page);

} // namespace zel
