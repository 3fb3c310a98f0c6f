#pragma once
// The default texts of the indicator functions (IndicationModeNames). The window's
// text lists start from them and a language file may replace them; the power page
// offers entries 0, 1, 2 and 7.

#include <QStringList>

namespace zel {

const QStringList& defaultIndicationModeNames();

} // namespace zel
