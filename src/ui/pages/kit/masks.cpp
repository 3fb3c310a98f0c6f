// Masked edits and lenient number reading of the settings pages.
#include "ui/pages/kit/masks.h"

#include "image/field_meaning.h"

#include <QCoreApplication>

namespace zel::kit {

QString trimControl(const QString& text)
{
    return meaning::trimmedControl(text);
}

QString trimControlLeft(const QString& text)
{
    return meaning::trimmedControlLeft(text);
}

long long parseNumber(const QString& text, long long fallback)
{
    const QString t = trimControl(text);
    if (t.isEmpty() || t.size() > 18)
        return fallback;
    bool ok = false;
    const long long v = t.toLongLong(&ok, 10);
    return ok ? v : fallback;
}

int wholeNumber(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

long long leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    long long v = 0;
    // Nine digits at most: the groups and edits read here hold five or fewer.
    for (int n = 0; i < text.size() && text[i].isDigit() && n < 9; ++i, ++n)
        v = v * 10 + text[i].digitValue();
    return v;
}

std::uint32_t addressFromMaskedText(const QString& shown)
{
    std::uint32_t value = 0;
    for (int g = 0; g < 4; ++g) {
        long long n = leadingNumber(shown.mid(4 * g, 3));
        if (n > 255)
            n = 255;
        value = (value << 8) | static_cast<std::uint32_t>(n);
    }
    return value;
}

QString addressToMaskedText(std::uint32_t value)
{
    QString s;
    for (int g = 3; g >= 0; --g) {
        s += QStringLiteral("%1").arg((value >> (8 * g)) & 0xFF, 3, 10, QLatin1Char(' '));
        if (g)
            s += '.';
    }
    return s;
}

QString minutesMask()
{
    return QCoreApplication::translate("Masks", "0000 Мин.; ");
}

int minutesOf(const QLineEdit* edit)
{
    return static_cast<int>(leadingNumber(edit->displayText().left(4)));
}

void showMinutes(QLineEdit* edit, int minutes)
{
    // Right-aligned in the four digit positions, as the edit shows typed numbers.
    edit->setText(QStringLiteral("%1").arg(minutes, 4, 10, QLatin1Char(' ')));
}

} // namespace zel::kit
