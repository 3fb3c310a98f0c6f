#include "image/field_language.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace zel {

namespace {

bool hasCyrillic(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    return false;
}

// nullopt-like: the empty string when the translation has no entry for the text.
QString lookUp(const QString& text)
{
    const QByteArray source = text.toUtf8();
    const QString translated = QCoreApplication::translate(kFieldTextContext, source.constData());
    return translated == text ? QString() : translated;
}

// The same for a text shown without the blanks its source has at the ends (a group
// title " Индикация " written as "Индикация").
QString lookUpTrimmed(const QString& text)
{
    QString found = lookUp(text);
    for (const QString& padded : {QLatin1Char(' ') + text + QLatin1Char(' '), QLatin1Char(' ') + text, text + QLatin1Char(' '),
                                  QStringLiteral("  ") + text}) {
        if (!found.isEmpty())
            break;
        found = lookUp(padded).trimmed();
    }
    return found;
}

// A word part between numbers: as it is, else without its blanks and separators at the
// ends (", " before a number, " " after one), which are kept around the translation.
QString translatedPiece(const QString& piece)
{
    if (!hasCyrillic(piece))
        return piece;
    QString found = lookUp(piece);
    if (!found.isEmpty())
        return found;
    static const QRegularExpression ends(QStringLiteral("^([\\s,;:\\-\\(\"]*)(.*?)([\\s,;:\\-\\)\"]*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = ends.match(piece);
    found = lookUpTrimmed(m.captured(2));
    return found.isEmpty() ? piece : m.captured(1) + found + m.captured(3);
}

} // namespace

QString displayedFieldText(const QString& text)
{
    if (!hasCyrillic(text))
        return text;
    QString found = lookUp(text);
    if (!found.isEmpty())
        return found;
    // A quoted value (a text with blanks at its ends, as the text form writes it).
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return QLatin1Char('"') + displayedFieldText(text.mid(1, text.size() - 2)) + QLatin1Char('"');

    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList numbers;
    QString pattern;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pattern += text.mid(from, m.capturedStart() - from) + QLatin1Char('%') + QString::number(numbers.size() + 1);
        numbers << m.captured();
        from = m.capturedEnd();
    }
    pattern += text.mid(from);
    if (numbers.isEmpty())
        return translatedPiece(text);
    if (numbers.size() > 9)
        return text;
    found = lookUpTrimmed(pattern);
    if (!found.isEmpty()) {
        for (const QString& n : std::as_const(numbers))
            found = found.arg(n);
        return found;
    }

    QString shown;
    from = 0;
    it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        shown += translatedPiece(text.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    return shown + translatedPiece(text.mid(from));
}

QStringList displayedFieldTexts(const QStringList& texts)
{
    QStringList shown;
    shown.reserve(texts.size());
    for (const QString& t : texts)
        shown << displayedFieldText(t);
    return shown;
}

} // namespace zel
