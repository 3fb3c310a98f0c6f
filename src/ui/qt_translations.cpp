/*
 * Installs one translation catalogue for the window: the program's English translation when the
 * window language is English, otherwise Qt's Russian catalogue for its own dialogs and buttons.
 */
#include "ui/qt_translations.h"

#include "files/language_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zel {

QTranslator* InstallQtTranslations(QCoreApplication& app)
{
    // Parented to the application, so it is deleted with it unless a failed load deletes it first.
    auto* translator = new QTranslator(&app);
    // The window speaks Russian whatever the desktop's locale is, so Qt's dialogs do too.
    if (!translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A catalogue that did not load is dropped and nothing is installed.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QList<QTranslator*> InstallWindowTranslations(QCoreApplication& app)
{
    QList<QTranslator*> installed;
    // The list holds at most one translator and is empty when neither catalogue loads.
    QTranslator* translator = WindowLanguage() == ProgramLanguage::English
        ? InstallProgramTranslation(ProgramLanguage::English)
        : InstallQtTranslations(app);
    if (translator)
        installed << translator;
    return installed;
}

} // namespace zel
