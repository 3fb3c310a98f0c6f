/*
 * Gives the eight default indicator-function texts as one list, built on the first call and kept
 * for the program's life; callers get a reference, not a copy. QT_TRANSLATE_NOOP only marks each
 * text for translation under the FieldMeaning context, so the Russian texts are what this returns.
 */
#include "image/indication_mode_names.h"

namespace zel {

const QStringList& defaultIndicationModeNames()
{
    static const QStringList names{
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать состояние входов 1-8 на индикаторах In1-In8")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать уровень GSM сигнала на индикаторах In1-In8")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать состояние входов 9-16 на индикаторах In1-In8")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать состояние входов на индикаторах In1-In4")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать уровень GSM сигнала на индикаторах In1-In4")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать состояние выходов на индикаторах In1-In4")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Показывать информацию попеременно")),
        QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Установлена плата расширенной индикации")),
    };
    return names;
}

} // namespace zel
