#pragma once
// Panel factories, one per page group. Each returns nullptr for a panel it does not build.
// `host` goes to the panels that act on the window (GPRS defaults, system page transfers).

#include "ui/pages/page_table.h"

namespace zel {

SectionPanel* createDevicePanel(const PanelInfo& info, PageHost* host);    // Panel10
SectionPanel* createConnectionPanel(const PanelInfo& info, PageHost* host); // Panel1, Panel5, PanelGPRSSharedPAr, PanelServersPar
SectionPanel* createInputPanel(const PanelInfo& info, PageHost* host);     // Panel3, PanelArmIn, Panel7, Panel6
SectionPanel* createOutputPanel(const PanelInfo& info, PageHost* host);    // Panel2, Panel8, Panel9, Panel12, PanelProfileMain, PanelProfile
SectionPanel* createSystemPanel(const PanelInfo& info, PageHost* host);    // Panel11

} // namespace zel
