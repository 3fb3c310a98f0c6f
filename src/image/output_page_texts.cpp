/*
 * Returns the default captions and scenario-grid words. Each literal is wrapped in
 * QT_TRANSLATE_NOOP under the "FieldMeaning" context, so translation tools collect it, while the
 * function still returns the untranslated text.
 */
#include "image/output_page_texts.h"

namespace zel::outputTexts {

QStringList allowedWords()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Разрешено")), QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Разрешен"))};
}

QString scenarioNumberTitle()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "Сценарий №"));
}

QString cycleText()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ЦИКЛ"));
}

QString highText()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "ВЫС"));
}

QString lowText()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("FieldMeaning", "НИЗ"));
}

} // namespace zel::outputTexts
