/*
 * Reads and checks the fixed-layout language file, and picks the program's language from that
 * file, from a name or from the locale. SplitLanguageLines decodes each line from Windows-1251.
 * ParseLanguageFile accepts only the exact line count with the signature first, and
 * ReadLanguageFile adds a size guard before reading. WindowLanguage turns the file's presence in
 * the working directory into a language, and InstallProgramTranslation loads the built-in English
 * translation.
 */
#include "files/language_file.h"

#include "image/device_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

namespace zel {

// Each break closes the text since the previous one, so "a\r\nb\rc\n" gives a, b, c and "a\n\nb"
// gives a, an empty line, b.
QStringList SplitLanguageLines(const QByteArray& bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << fromCp1251(bytes.mid(start, i - start));
        // A CR directly followed by LF is one break; skipping the LF keeps it from closing an
        // empty extra line.
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a last line; a break at the very end adds nothing.
    if (start < n)
        lines << fromCp1251(bytes.mid(start));
    return lines;
}

QStringList ReadLanguageFile(const QString& path)
{
    QFileInfo info(path);
    // A real language file is a few kilobytes; refuse anything absurd without reading it.
    if (!info.isFile() || info.size() > 4 * 1024 * 1024)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseLanguageFile(file.readAll());
}

QStringList ParseLanguageFile(const QByteArray& bytes)
{
    const QStringList lines = SplitLanguageLines(bytes);
    // The signature is ASCII, so comparing the decoded first line with its Latin-1 form is exact.
    // Any other count, even one extra empty line, rejects the file.
    if (lines.size() != kLanguageLineCount || lines.first() != QLatin1String(kLanguageSignature))
        return {};
    return lines;
}

ProgramLanguage WindowLanguage()
{
    // Looks in the current working directory, so the result depends on where the program was
    // started.
    return ReadLanguageFile(QDir::current().filePath(QString::fromLatin1(kLanguageFileName))).isEmpty()
        ? ProgramLanguage::Russian
        : ProgramLanguage::English;
}

std::optional<ProgramLanguage> ParseProgramLanguage(const QString& name)
{
    if (name.compare(QLatin1String("ru"), Qt::CaseInsensitive) == 0)
        return ProgramLanguage::Russian;
    if (name.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return ProgramLanguage::English;
    return std::nullopt;
}

ProgramLanguage LanguageFromEnvironment()
{
    // The order the C library itself follows for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (value.isEmpty())
            continue;
        // Only the first non-empty variable counts: LC_ALL=C together with LANG=ru_RU.UTF-8 gives
        // English.
        return value.startsWith(QLatin1String("ru"), Qt::CaseInsensitive) ? ProgramLanguage::Russian
                                                                          : ProgramLanguage::English;
    }
    return ProgramLanguage::English;
}

QTranslator* InstallProgramTranslation(ProgramLanguage language)
{
    if (language != ProgramLanguage::English || !QCoreApplication::instance())
        return nullptr;
    // Parented to the application, which deletes it; a failed load deletes it at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/translations/zelconfigurator_en.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace zel
