#include "image/indication_mode_names.h"

namespace zel {

const QStringList& defaultIndicationModeNames()
{
    static const QStringList names{
        QStringLiteral("Показывать состояние входов 1-8 на индикаторах In1-In8"),
        QStringLiteral("Показывать уровень GSM сигнала на индикаторах In1-In8"),
        QStringLiteral("Показывать состояние входов 9-16 на индикаторах In1-In8"),
        QStringLiteral("Показывать состояние входов на индикаторах In1-In4"),
        QStringLiteral("Показывать уровень GSM сигнала на индикаторах In1-In4"),
        QStringLiteral("Показывать состояние выходов на индикаторах In1-In4"),
        QStringLiteral("Показывать информацию попеременно"),
        QStringLiteral("Установлена плата расширенной индикации"),
    };
    return names;
}

} // namespace zel
