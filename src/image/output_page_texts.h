#pragma once
// Default texts of the output and scenario pages that a language file may replace.
// The window's text lists start from these, and the field-meaning layer words its
// values and captions with them, so both read one definition.

#include <QString>
#include <QStringList>

namespace zel::outputTexts {

// Caption of the "enabled" box: item 0 for the relays, item 1 for outputs 1 to 5.
QStringList allowedWords();
// Scenario grid: row title (followed by " N"), cycle mark, start levels.
QString scenarioNumberTitle();
QString cycleText();
QString highText();
QString lowText();

} // namespace zel::outputTexts
