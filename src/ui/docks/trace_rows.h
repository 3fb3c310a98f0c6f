#pragma once
// A line of the traffic log split into the dock's columns, and its meaning in the
// window's language. The log itself (and the --trace file) stays in the link's own
// words, so that it reads the same to a script whatever the window's language.

#include <QString>

namespace zel {

struct TraceRow {
    QString source;    // the port, where one log serves several; empty otherwise
    double seconds = -1; // since the log began; -1 for a line without a time (a heading)
    QString direction; // TX, RX or --
    QString command;   // two hex digits or --
    int length = -1;
    QString meaning;
    QString bytes;     // hex, "**" where the log hides a byte
    bool polling = false;
};

// Splits a line as the trace log writes it; a line of another form goes whole into
// `meaning`.
TraceRow ParseTraceLine(const QString& line);

// The log's words in Russian; what it does not know stays as it is.
QString RussianTraceMeaning(const QString& meaning);

} // namespace zel
