/*
 * Creates the device panel for the name "Panel10" only; any other name yields nullptr.
 */
#include "ui/pages/device/device_panel.h"
#include "ui/pages/page_groups.h"

#include <cstring>

namespace zel {

SectionPanel* createDevicePanel(const PanelInfo& info, PageHost*)
{
    if (std::strcmp(info.panelName, "Panel10") == 0)
        return new DevicePanel;
    return nullptr;
}

} // namespace zel
