#pragma once
// lng.txt: 413 lines of interface texts at fixed positions, Windows-1251.

#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

namespace zel {

inline constexpr char kLanguageFileName[] = "lng.txt";
inline constexpr char kLanguageSignature[] = "// ZEL Language file - do not change this line!";
constexpr int kLanguageLineCount = 413;

// Splits at CR LF, lone LF or lone CR; a break after the last line starts no line.
QStringList SplitLanguageLines(const QByteArray& bytes);

// The file's lines when it exists, has exactly 413 lines and the signature as its
// first line; otherwise an empty list.
QStringList ReadLanguageFile(const QString& path);
// The same check for the file's bytes in memory.
QStringList ParseLanguageFile(const QByteArray& bytes);

// The program's texts are written in Russian; English comes from the built-in translation.
enum class ProgramLanguage { Russian, English };

// The language of the window: English when an accepted language file is in the working
// directory (the file's own texts then cover the form), Russian otherwise.
ProgramLanguage WindowLanguage();
// "ru" or "en" (any case); anything else is nullopt.
std::optional<ProgramLanguage> ParseProgramLanguage(const QString& name);
// For command-line tools: English unless the locale (LC_ALL, LC_MESSAGES, LANG, the
// first one set) starts with "ru".
ProgramLanguage LanguageFromEnvironment();

// Installs the program's translation into the application for English (Russian needs
// none) and returns it, owned by the application; nullptr when nothing was installed.
QTranslator* InstallProgramTranslation(ProgramLanguage language);

} // namespace zel
