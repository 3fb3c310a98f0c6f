#include "image/output_page_texts.h"

namespace zel::outputTexts {

QStringList allowedWords()
{
    return {QStringLiteral("Разрешено"), QStringLiteral("Разрешен")};
}

QString scenarioNumberTitle()
{
    return QStringLiteral("Сценарий №");
}

QString cycleText()
{
    return QStringLiteral("ЦИКЛ");
}

QString highText()
{
    return QStringLiteral("ВЫС");
}

QString lowText()
{
    return QStringLiteral("НИЗ");
}

} // namespace zel::outputTexts
