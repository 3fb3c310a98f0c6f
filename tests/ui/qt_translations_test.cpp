// Qt's own dialogs speak the window's language once the translations are installed.
#include "ui/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Installs Qt's translations when constructed; the install returns nullptr when the catalogues are
// not found. The destructor removes and deletes a translator that was installed, so later tests
// see Qt untranslated.
struct TranslatorGuard {
    QTranslator* translator = zel::InstallQtTranslations(*QCoreApplication::instance());
    ~TranslatorGuard()
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

TEST(QtTranslations, StandardButtonsAndFileDialogAreRussian)
{
    TranslatorGuard guard;
    ASSERT_NE(guard.translator, nullptr) << "Qt's Russian catalogues are not installed";

    // Standard buttons take their text from Qt's catalogue, so their Russian text shows that the
    // translator works.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));

    // Qt's own file dialog (not the desktop's), as the window shows it here.
    QFileDialog dialog(nullptr, QStringLiteral("Открыть"));
    // With the desktop's dialog the labels would not be Qt widgets, and findChild could not reach
    // them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    // The check is only that the English text is gone, not what the exact Russian wording is.
    EXPECT_FALSE(lookIn->text().contains(QStringLiteral("Look in"))) << lookIn->text().toStdString();
    auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_FALSE(fileName->text().contains(QStringLiteral("File name"))) << fileName->text().toStdString();
}

} // namespace
