/*
 * Checks typed names against the characters Windows-1251 can store. isNameCharacter() accepts a
 * blank or a letter or digit found among the decoded code-page characters, and validate() also
 * lets through any character of the stored name given to keepCharactersOf().
 */
#include "ui/widgets/name_validator.h"

#include "image/device_image.h"

namespace zel {

namespace {

// Every character the code page can hold, decoded once.
const QString& codePageCharacters()
{
    // Built on the first call and kept for the life of the program; bytes below 0x20 are control
    // codes and are left out.
    static const QString all = [] {
        QByteArray bytes;
        for (int b = 0x20; b <= 0xFF; ++b)
            bytes.append(static_cast<char>(b));
        return fromCp1251(bytes);
    }();
    return all;
}

} // namespace

NameValidator::NameValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}

void NameValidator::keepCharactersOf(const QString& storedName) { kept_ = storedName; }

bool NameValidator::isNameCharacter(QChar c)
{
    if (c == QLatin1Char(' '))
        return true;
    return c.isLetterOrNumber() && codePageCharacters().contains(c);
}

QValidator::State NameValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    // Too long is refused outright, never Intermediate, so the editor blocks the keystroke.
    if (input.size() > maxLength_)
        return Invalid;
    // Every character must pass; an empty input is Acceptable.
    for (QChar c : input)
        if (!isNameCharacter(c) && !kept_.contains(c))
            return Invalid;
    return Acceptable;
}

} // namespace zel
