#pragma once
// Names the controller stores as single-byte Windows-1251 text (user names of the key
// table and the like): letters of that code page, Cyrillic and Latin, digits and
// blanks, at most a given number of characters.

#include <QString>
#include <QValidator>

namespace zel {

class NameValidator : public QValidator {
    Q_OBJECT
public:
    NameValidator(int maxLength, QObject* parent = nullptr);

    // Characters of a name read from a controller or a file stay allowed while it is
    // edited, so that such a name can be changed without retyping it.
    void keepCharactersOf(const QString& storedName);

    State validate(QString& input, int& pos) const override;

    // A letter or digit that Windows-1251 can hold, or a blank.
    static bool isNameCharacter(QChar c);

private:
    int maxLength_;
    QString kept_;
};

} // namespace zel
