#pragma once
// The field-meaning layer keeps its texts Russian: they are also the stored, parseable
// form of the text export and of `zelctl set`. Where they are only shown (differences,
// search results, `zelctl show`), they go through the installed translation here.

#include <QString>
#include <QStringList>

namespace zel {

// Translation context of every caption, list item, value text and page name of the layer.
inline constexpr char kFieldTextContext[] = "FieldMeaning";

// The text in the language of the installed translation; the Russian text itself when
// none is installed. Texts built from a number and words ("10 Сек.", "Вход 3",
// "сценарий 2", "..., 500 Мин.") are translated as their pattern with the numbers put
// back, else word part by word part; user data (names, numbers, addresses) comes back as
// it is, since the translation holds none of it.
QString displayedFieldText(const QString& text);
QStringList displayedFieldTexts(const QStringList& texts);

} // namespace zel
