#pragma once
// The window's tools for watching the link: the traffic log ("Настройка > Журнал
// обмена...") and the live plots ("Контроллер > Графики..."), both docks made when
// first asked for.

#include <QString>

namespace zel {

class TForm1;
class TMainPanelControl;
class TraceDock;
class TrendsDock;

// Adds the two menu items and, when traceFile is given, starts the log file (a
// warning follows once the window runs when it cannot be written).
void installObservation(TForm1& window, const QString& traceFile);
// The docks, made on first use.
TraceDock* traceDock(TForm1& window);
TrendsDock* trendsDock(TForm1& window);
// A new live monitor feeds the plots if they exist.
void attachTrends(TForm1& window, TMainPanelControl* monitor);

} // namespace zel
