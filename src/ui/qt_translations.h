#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in the window's language.

#include <QList>

class QCoreApplication;
class QTranslator;

namespace zel {

// Installs Qt's Russian translations into the application. Returns the installed
// translator (owned by the application), or nullptr when the catalogues are not
// found; the built-in English texts then stay.
QTranslator* InstallQtTranslations(QCoreApplication& app);

// One language for the window: with an accepted language file in the working directory
// the program's English translation (Qt's own dialogs then keep their built-in English),
// otherwise Qt's Russian translations. Returns what was installed, owned by the application.
QList<QTranslator*> InstallWindowTranslations(QCoreApplication& app);

} // namespace zel
