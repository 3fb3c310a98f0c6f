#pragma once
// How a live display looks while its value is not known (the controller stopped
// answering, has not answered yet, or its last status read failed): a dash instead of a
// number, grey instead of a colour that would claim a state ("off" is dark green).

#include <QColor>
#include <QString>

namespace zel::live {

inline const QString kUnknownText = QStringLiteral("—");
inline QColor unknownColour() { return QColor(160, 160, 160); }

} // namespace zel::live
