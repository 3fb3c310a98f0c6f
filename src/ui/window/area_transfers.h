#pragma once
// Read, program and compare of one memory area (system parameters, control phones)
// asked for by a page: identify, model and version checks, password, then the area
// operation, each step on a link worker while the window keeps repainting.

#include "ui/pages/page_host.h"

namespace zel {

class TForm1;

// Runs one transfer against the window's controller. Returns true when the area
// operation itself succeeded (for Compare: the data are equal).
bool RunAreaTransfer(TForm1& window, AreaTransfer kind, const AreaTransferTarget& target);

} // namespace zel
