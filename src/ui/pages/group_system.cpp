/*
 * Creates the system panel, handing it the page host, for the name "Panel11"; otherwise yields
 * nullptr.
 */
#include "ui/pages/page_groups.h"

#include "ui/pages/system/system_panel.h"

#include <cstring>

namespace zel {

SectionPanel* createSystemPanel(const PanelInfo& info, PageHost* host)
{
    if (std::strcmp(info.panelName, "Panel11") == 0)
        return new SystemPanel(host);
    return nullptr;
}

} // namespace zel
