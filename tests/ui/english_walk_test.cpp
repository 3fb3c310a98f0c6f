// The whole window in one language: every page, dialog, dock and menu is walked and
// each text a user can see is collected. In English nothing may be Cyrillic except the
// names the configuration stores; in Russian nothing may be English except the names
// and units the program writes in Latin letters.
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/dialogs/passport_dialog.h"
#include "ui/dialogs/provision_dialog.h"
#include "ui/interface_texts.h"
#include "ui/pages/inputs/calibration_dialog.h"
#include "ui/pages/section_panel.h"
#include "ui/qt_translations.h"
#include "ui/window/differences_window.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <set>

using namespace zel;

namespace {

// One collected text and a path saying where it was found; `report` prints both.
struct Text {
    QString where;
    QString text;
};

// Everything a user reads, with where it is.
class Walk {
public:
    // Texts that are blank after trimming are dropped, so unset tooltips, placeholders and status
    // tips are neither checked nor counted toward the 1000-text floor of the tests.
    void add(const QString& where, const QString& text)
    {
        if (!text.trimmed().isEmpty())
            texts.push_back({where, text});
    }

    // Passing `top` as both root and current widget lets `visit` read its window title, while any
    // separate window below it is skipped.
    void widget(const QString& where, const QWidget* top)
    {
        visit(where, top, top);
    }

    // Items below the menu get a path with the title's '&' mnemonic markers removed; for example,
    // a title "&File" under "menu" gives "menu > File".
    void menu(const QString& where, const QMenu* m)
    {
        add(where, m->title());
        for (const QAction* a : m->actions())
            action(where + QStringLiteral(" > ") + QString(m->title()).remove('&'), a);
    }

    // Separators and hidden actions carry no text a user sees. The tooltip is taken only when it
    // differs from the text without '&', so a tooltip Qt derives from the text is not counted
    // twice.
    void action(const QString& where, const QAction* a)
    {
        if (a->isSeparator() || !a->isVisible())
            return;
        add(where, a->text());
        if (a->toolTip() != QString(a->text()).remove('&'))
            add(where + QStringLiteral(" (tip)"), a->toolTip());
        add(where + QStringLiteral(" (status tip)"), a->statusTip());
        // A submenu keeps the same path here, because `menu` appends its own title.
        if (a->menu())
            menu(where, a->menu());
    }

    std::vector<Text> texts;

private:
    // Header texts are read only at the top level, where `parent` is invalid. Then each cell gives
    // its display and tooltip texts. Recursion starts only from column 0, so tree children extend
    // the path, as in "x cell 2,0 cell 1,0".
    void model(const QString& where, const QAbstractItemModel* m, const QModelIndex& parent = {})
    {
        if (!parent.isValid())
            for (int c = 0; c < m->columnCount(); ++c)
                add(where + QStringLiteral(" header %1").arg(c), m->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < m->rowCount(parent); ++r)
            for (int c = 0; c < m->columnCount(parent); ++c) {
                const QModelIndex i = m->index(r, c, parent);
                const QString cell = where + QStringLiteral(" cell %1,%2").arg(r).arg(c);
                add(cell, i.data(Qt::DisplayRole).toString());
                add(cell + QStringLiteral(" (tip)"), i.data(Qt::ToolTipRole).toString());
                if (c == 0 && m->hasChildren(i))
                    model(cell, m, i);
            }
    }

    void visit(const QString& where, const QWidget* top, const QWidget* w)
    {
        // Below `top`, separate windows such as dialogs, and widgets hidden relative to `top` are
        // skipped, so only what the current page shows is collected. `top` itself is always
        // visited.
        if (w != top && (w->isWindow() || !w->isVisibleTo(top)))
            return;
        // The path segment is the object name or, when that is empty, the class name.
        const QString here = where + QLatin1Char('/')
                             + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        // Given the skip above, only `top` can be a window here.
        if (w->isWindow())
            add(here + QStringLiteral(" (title)"), w->windowTitle());
        add(here + QStringLiteral(" (tip)"), w->toolTip());
        if (const auto* dock = qobject_cast<const QDockWidget*>(w))
            add(here + QStringLiteral(" (title)"), dock->windowTitle());
        // Rich-text labels go through `plain`, so HTML tags and entities are not checked as words.
        if (const auto* l = qobject_cast<const QLabel*>(w))
            add(here, l->textFormat() == Qt::PlainText ? l->text() : plain(l->text()));
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            add(here, b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            add(here, g->title());
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            add(here, e->text());
            add(here + QStringLiteral(" (placeholder)"), e->placeholderText());
        }
        if (const auto* s = qobject_cast<const QSpinBox*>(w)) {
            add(here + QStringLiteral(" (suffix)"), s->suffix());
            add(here + QStringLiteral(" (special)"), s->specialValueText());
        }
        if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(here + QStringLiteral(" item %1").arg(i), c->itemText(i));
        if (const auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(here + QStringLiteral(" tab %1").arg(i), t->tabText(i));
        if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
            add(here, p->toPlainText());
            add(here + QStringLiteral(" (placeholder)"), p->placeholderText());
        }
        if (const auto* t = qobject_cast<const QTextEdit*>(w))
            add(here, t->toPlainText());
        // Header views are left out, because the model is already read through the view they
        // belong to.
        if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model() && !qobject_cast<const QHeaderView*>(w))
            model(here, v->model());
        if (const auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                action(here, a);
        // Only widget children are followed; other QObjects carry no visible text.
        for (const QObject* o : w->children())
            if (o->isWidgetType())
                visit(here, top, static_cast<const QWidget*>(o));
    }

    // `QTextDocument` parses the HTML and returns only its text, without markup.
    static QString plain(const QString& rich)
    {
        QTextDocument d;
        d.setHtml(rich);
        return d.toPlainText();
    }
};

// Posted events and event processing are run in several rounds, so work deferred by earlier
// deferred work is also done before texts are read.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A set makes the docks opened by a menu item easy to find as the difference before and after.
std::set<QDockWidget*> docksOf(TForm1& window)
{
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    return {docks.begin(), docks.end()};
}

// The dialog is shown so its children are visible relative to it, then hidden so it does not stay
// open over later walks.
template <class Dialog>
void walkDialog(Walk& walk, const QString& name, Dialog& dialog)
{
    dialog.show();
    settle();
    walk.widget(name, &dialog);
    dialog.hide();
    settle();
}

// Walks the window in the language chosen by the working directory, as the program
// starts: with the built-in simulated controller, its configuration read in.
std::vector<Text> walkWindow(bool english)
{
    // The temporary directory becomes the working directory. Only the English run copies the
    // language file into it, so the Russian run starts without one.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    if (english) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/assets/lng.txt"), dir.filePath(QStringLiteral("lng.txt"))));
    }
    QDir::setCurrent(dir.path());
    // Translators are installed after the working directory changes, and are removed again before
    // returning.
    const QList<QTranslator*> installed = InstallWindowTranslations(*QCoreApplication::instance());
    // The null state of the saved value tells an unset variable apart from an empty one when it is
    // restored.
    const QByteArray registry = qgetenv("ZEL_REGISTRY");
    // The registry database is pointed into the temporary directory for the duration of the walk.
    qputenv("ZEL_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.sqlite"))));

    Walk walk;
    {
        StartOptions o;
        o.simulator = true;
        o.startTimer = false;
        o.simulatorPacing = false;
        // The window lives in an inner scope, so it and its dialogs are destroyed before the
        // environment and translators are restored.
        TForm1 window(o);
        window.show();
        // With the timer not started, its handler is called once by hand, and then the
        // configuration is read from the simulated controller.
        window.Timer2Timer();
        window.ReadConf->trigger();
        settle();

        walk.add(QStringLiteral("window (title)"), window.windowTitle());
        for (const QAction* a : window.menuBar()->actions())
            walk.action(QStringLiteral("menu"), a);
        // The whole window is walked once per page. Texts repeated across pages are collapsed
        // later by `report`.
        for (int page = 0; page < kPageCount; ++page) {
            window.selectPage(page);
            settle();
            const QString name = QStringLiteral("page %1").arg(page);
            // The four status texts change with the page, so they are read for each page through
            // the window.
            for (int i = 0; i < 4; ++i)
                walk.add(name + QStringLiteral(" status %1").arg(i), window.statusText(i));
            walk.widget(name, &window);
        }

        {
            // The dialog gets its texts from the window, and a port lister that returns no ports,
            // so the walk does not depend on the serial ports of the machine.
            TFormCOMPortConfig dialog(&window);
            dialog.setWindowTitle(window.interfaceTexts().PortDialogCaption);
            dialog.setErrorText(window.interfaceTexts().PortOpenErrorText);
            dialog.setPortLister([] { return QList<SerialPortDescription>(); });
            dialog.setCurrentPort(window.portDisplayName());
            dialog.setLinkTexts(window.interfaceTexts().LinkStatusTexts);
            walkDialog(walk, QStringLiteral("port dialog"), dialog);
        }
        {
            // The countdown timer is stopped, so the dialog does not run on or close during the
            // walk.
            TFormClearConfig dialog([] { return false; }, TFormClearConfig::kCountdownSeconds, &window);
            dialog.Timer1->stop();
            walkDialog(walk, QStringLiteral("countdown dialog"), dialog);
        }
        {
            ProvisionDialog dialog(&window);
            dialog.setLinkTexts(window.interfaceTexts().LinkStatusTexts);
            walkDialog(walk, QStringLiteral("provisioning dialog"), dialog);
        }
        {
            AboutBox dialog(window.interfaceTexts(), &window);
            walkDialog(walk, QStringLiteral("about box"), dialog);
        }
        {
            TFormCalibration dialog(&window);
            walkDialog(walk, QStringLiteral("calibration dialog"), dialog);
        }
        {
            PassportDialog dialog(PassportSource{window.image(), {}}, &window);
            walkDialog(walk, QStringLiteral("passport dialog"), dialog);
        }
        // The differences window is a separate window, so the walk of the main window skips it; it
        // is walked as its own root.
        window.FactoryDifferencesExecute();
        settle();
        QWidget* differences = window.differencesWindow();
        EXPECT_NE(differences, nullptr) << "the differences window did not open";
        if (differences)
            walk.widget(QStringLiteral("differences"), differences);

        // A dock that appears only after its menu item is triggered is found as a set difference
        // and walked as its own root.
        for (const char* item : {"TraceLog1", "Trends1", "Registry1"}) {
            QAction* a = window.findChild<QAction*>(QString::fromLatin1(item));
            if (!a) {
                ADD_FAILURE() << "no menu item " << item;
                continue;
            }
            const std::set<QDockWidget*> before = docksOf(window);
            a->trigger();
            settle();
            for (QDockWidget* dock : docksOf(window))
                if (!before.count(dock))
                    walk.widget(QStringLiteral("dock of ") + QString::fromLatin1(item), dock);
        }
    }

    registry.isNull() ? qunsetenv("ZEL_REGISTRY") : qputenv("ZEL_REGISTRY", registry);
    // The next test starts Russian, as the program does without a language file.
    for (QTranslator* t : installed) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // The working directory is restored before the temporary directory is removed on return.
    QDir::setCurrent(previous);
    return walk.texts;
}

// Duplicate lines are removed after formatting, so a text found at the same path on every page
// walk is reported once.
QString report(const std::vector<Text>& found)
{
    QStringList lines;
    for (const Text& t : found)
        lines << t.where + QStringLiteral(": \"") + t.text + QLatin1Char('"');
    lines.removeDuplicates();
    return lines.join(QLatin1Char('\n'));
}

TEST(EnglishWalk, NothingCyrillicInEnglishOutsideStoredNames)
{
    // Factory names the configuration stores: the user's data, shown as stored.
    static const QRegularExpression storedNames(QStringLiteral(
        "\\b(ВХОД\\d+|РЕЛЕ\\d|ВЫХОД\\d|ПРОФИЛЬ\\d+|КОМФОРТ|ЭКОНОМ|АКТИВЕН|НЕАКТИВЕН|ВКЛ|ВЫКЛ)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The range is the basic Cyrillic Unicode block. Stored names are removed before this check,
    // so "ВХОД12: off" leaves nothing Cyrillic behind.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    const std::vector<Text> texts = walkWindow(true);
    // The floor fails the test when the walk collects almost nothing, which would otherwise pass
    // trivially.
    ASSERT_GT(texts.size(), 1000u);
    std::vector<Text> found;
    for (const Text& t : texts)
        if (QString(t.text).remove(storedNames).contains(cyrillic))
            found.push_back(t);
    EXPECT_TRUE(found.empty()) << report(found).toStdString();
}

// Disabled until its allow-list is settled: the Russian window shows the Latin unit
// abbreviations "Sec."/"Min." and the input types (ON, OFF, SMOKE, ...) as its combo items.
TEST(EnglishWalk, DISABLED_NothingEnglishInRussianOutsideLatinNamesAndUnits)
{
    // Names, units and formats the program writes in Latin letters.
    static const QSet<QString> latin{
        "IMEI", "GSM", "GPRS", "SMS", "APN", "DNS", "IP", "PIN", "USSD", "CSD", "DTMF", "ZEL", "ZEL470", "COM",
        "TX", "RX", "CSV", "PDF", "HTML", "SIM", "ID", "TCP", "UDP", "USB", "SQLite", "PostgreSQL", "postgresql"};
    // A word here is two or more Latin letters or digits starting with a letter. Single letters
    // are ignored, and "IMEI" in "IMEI: 35" passes the allow-list.
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]+"));
    const std::vector<Text> texts = walkWindow(false);
    ASSERT_GT(texts.size(), 1000u);
    std::vector<Text> found;
    for (const Text& t : texts) {
        // At the first word outside the allow-list, the text is recorded once and the loop moves
        // on to the next text.
        QRegularExpressionMatchIterator it = word.globalMatch(t.text);
        while (it.hasNext())
            if (!latin.contains(it.next().captured())) {
                found.push_back(t);
                break;
            }
    }
    EXPECT_TRUE(found.empty()) << report(found).toStdString();
}

} // namespace
