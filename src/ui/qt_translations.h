#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus) in the window's language.

class QCoreApplication;
class QTranslator;

namespace zel {

// Installs Qt's Russian translations into the application. Returns the installed
// translator (owned by the application), or nullptr when the catalogues are not
// found; the built-in English texts then stay.
QTranslator* InstallQtTranslations(QCoreApplication& app);

} // namespace zel
