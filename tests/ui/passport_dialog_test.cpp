// "Файл > Паспорт конфигурации...": the window opens the dialog with the site the
// registry knows for the controller it identified last, and the dialog's boxes and
// "Сохранить PDF" reach the document (read back with pdftotext).
#include "image/field_meaning.h"
#include "registry/registry.h"
#include "sim/sim_engine.h"
#include "ui/dialogs/passport_dialog.h"
#include "ui/docks/registry_dock.h"
#include "ui/window/main_window.h"

#include "pdf_text.h"
#include "sanitizers.h"
#include "scoped_env.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zel;

namespace {


class TestWindow : public TForm1 {
public:
    explicit TestWindow(const StartOptions& o) : TForm1(o) {}

protected:
    void showWarning(const QString&, const QString&) override {}
};

// What one pass through the dialog saw and wrote.
struct DialogPass {
    bool opened = false;
    QString site;
    QString imeiShown;
    QString suggested;
    QString pdf;
};

// Opens the dialog from the menu item, ticks the boxes as asked, saves the PDF at `path`
// and closes the dialog.
DialogPass passThroughDialog(QAction* item, const QString& path, bool all, bool secrets, const QString& typedSite = {})
{
    DialogPass pass;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PassportDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        pass.opened = true;
        pass.site = dialog->site->text();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(QRegularExpression(QStringLiteral("^[0-9]{15}$"))))
                pass.imeiShown = label->text();
        if (!typedSite.isEmpty())
            dialog->site->setText(typedSite);
        dialog->allSettings->setChecked(all);
        dialog->showSecrets->setChecked(secrets);
        dialog->askPdfFileName = [&](const QString& suggested) {
            pass.suggested = suggested;
            return path;
        };
        dialog->findChild<QPushButton*>(QStringLiteral("PassportSavePdf"))->click();
        dialog->reject();
    });
    item->trigger();
    if (QFileInfo::exists(path))
        pass.pdf = pdfText(path);
    return pass;
}

class PassportWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScopedEnv data{"XDG_DATA_HOME", QFile::encodeName(dir.filePath("data"))};
};

TEST_F(PassportWindowTest, TheMenuItemOpensTheDialogWithTheRegistrysSiteAndItsChoicesReachThePdf)
{
    if (ZEL_THREAD_SANITIZER)
        GTEST_SKIP() << "reads the PDF with pdftotext: not under ThreadSanitizer (see sanitizers.h)";
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString where = dir.filePath("registry.sqlite");
    std::unique_ptr<TestWindow> window;
    {
        ScopedEnv env("ZEL_REGISTRY", QFile::encodeName(where));
        StartOptions o;
        o.simulator = true;
        o.startTimer = false;
        o.simulatorPacing = false;
        window = std::make_unique<TestWindow>(o);
    }
    window->Timer2Timer();
    ASSERT_NE(window->simulatorEngine(), nullptr);
    const QString imei = window->simulatorEngine()->identity().imei;

    auto* item = window->findChild<QAction*>(QStringLiteral("PassportConfig1"));
    ASSERT_NE(item, nullptr);
    auto* file = window->findChild<QMenu*>(QStringLiteral("N1"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(item));

    // Nothing identified yet: no IMEI, no site; a typed site reaches the document.
    const DialogPass typed = passThroughDialog(item, dir.filePath("typed.pdf"), false, false, QStringLiteral("Котельная 2"));
    ASSERT_TRUE(typed.opened);
    EXPECT_TRUE(typed.site.isEmpty());
    EXPECT_TRUE(typed.imeiShown.isEmpty());
    EXPECT_TRUE(typed.pdf.contains(QStringLiteral("Котельная 2"))) << typed.pdf.toStdString();

    // A read identifies the controller and records it; the registry then names its site.
    window->ReadConf->trigger();
    registry::Registry* reg = window->windowRegistry()->registry();
    ASSERT_NE(reg, nullptr);
    QString error;
    ASSERT_TRUE(reg->setSite(imei, QStringLiteral("Насосная станция №4"), QStringLiteral("ввод 2"), &error))
        << error.toStdString();
    // A key whose code must stay masked unless asked.
    const FieldEntry* code = findFieldEntry(QStringLiteral("StringGrid1KeyCode[1]"));
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(storeFieldText(window->image(), *code, QStringLiteral("00A1B2C3D4E5F607")).ok);

    const DialogPass plain = passThroughDialog(item, dir.filePath("plain.pdf"), false, false);
    ASSERT_TRUE(plain.opened);
    EXPECT_EQ(plain.site, QStringLiteral("Насосная станция №4"));
    EXPECT_EQ(plain.imeiShown, imei);
    EXPECT_TRUE(plain.suggested.endsWith(QStringLiteral("Насосная станция №4.pdf"))) << plain.suggested.toStdString();
    EXPECT_TRUE(plain.pdf.contains(QStringLiteral("Насосная станция №4"))) << plain.pdf.toStdString();
    EXPECT_TRUE(plain.pdf.contains(QStringLiteral("ввод 2")));
    EXPECT_TRUE(plain.pdf.contains(imei));
    EXPECT_FALSE(plain.pdf.contains(QStringLiteral("00A1B2C3D4E5F607")));

    const DialogPass full = passThroughDialog(item, dir.filePath("full.pdf"), true, true);
    ASSERT_TRUE(full.opened);
    EXPECT_TRUE(full.pdf.contains(QStringLiteral("00A1B2C3D4E5F607"))) << full.pdf.toStdString();
    EXPECT_TRUE(full.pdf.contains(imei));
    // Every setting, not only the changed ones: several times the lines.
    EXPECT_GT(full.pdf.count(QLatin1Char('\n')), 3 * plain.pdf.count(QLatin1Char('\n')));

    window.reset();
    QDir::setCurrent(previous);
}

} // namespace
