/*
 * Maps a panel name from the page table to a new connection-section panel, comparing names
 * exactly. Only the shared GPRS panel receives the page host, and a name matching none of the four
 * yields nullptr.
 */
#include "ui/pages/page_groups.h"

#include "ui/pages/connections/connection_panel.h"
#include "ui/pages/connections/general_panel.h"
#include "ui/pages/connections/gprs_panel.h"
#include "ui/pages/connections/server_panel.h"

#include <cstring>

namespace zel {

SectionPanel* createConnectionPanel(const PanelInfo& info, PageHost* host)
{
    // strcmp compares contents, so panelName must be a NUL-terminated string.
    const auto is = [&](const char* name) { return std::strcmp(info.panelName, name) == 0; };
    if (is("Panel1"))
        return new GeneralConnectionPanel;
    if (is("Panel5"))
        return new ConnectionPanel;
    if (is("PanelGPRSSharedPAr"))
        return new GprsSharedPanel(host);
    if (is("PanelServersPar"))
        return new ServerPanel;
    return nullptr;
}

} // namespace zel
