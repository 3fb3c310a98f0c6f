// The program's English translation: complete for the sources, and one language per window.
#include "files/language_file.h"
#include "ui/qt_translations.h"

#include "sanitizers.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Owns the translators that InstallWindowTranslations returns. Each translator is removed from the
// application before it is deleted, so the application never keeps a pointer to a deleted
// translator, and the next case starts with none installed.
struct InstalledTranslations {
    QList<QTranslator*> list;
    ~InstalledTranslations()
    {
        for (QTranslator* t : list) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

// Makes a fresh temporary directory the current directory for one case. Only when english is set
// does it hold a copy of the source tree's lng.txt, so the file's presence is the only thing that
// differs between cases. previous is initialised before the body changes the directory; the
// destructor's body restores it before dir is destroyed, so the directory is left before it is
// removed.
struct TempCwd {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    explicit TempCwd(bool english)
    {
        if (english)
            QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/assets/lng.txt"), dir.filePath(QStringLiteral("lng.txt")));
        QDir::setCurrent(dir.path());
    }
    ~TempCwd() { QDir::setCurrent(previous); }
};

TEST(Translation, LanguageFileChoosesEnglishForTheWindowAndQtsDialogs)
{
    struct Case {
        bool languageFile;
        const char* edit;   // a text of the window's own
        const char* cancel; // Qt's own standard button
    };
    // Without the language file the window stays in Russian; with it, the window's own texts and
    // Qt's standard buttons both turn English.
    const Case cases[] = {{false, "Правка", "Отмена"}, {true, "Edit", "Cancel"}};
    for (const Case& c : cases) {
        // cwd is declared before installed, so the translators are removed before the directory is
        // restored and deleted.
        TempCwd cwd(c.languageFile);
        InstalledTranslations installed{zel::InstallWindowTranslations(*QCoreApplication::instance())};
        // The sources' texts are in Russian, so the lookup is keyed on the Russian "Правка" in the
        // "MainWindowActions" context, and English is what the translation gives back.
        EXPECT_EQ(QCoreApplication::translate("MainWindowActions", "Правка"), QString::fromUtf8(c.edit));
        // The Cancel button's text comes from Qt's own catalogue, so this checks that Qt's
        // translation is switched along with the window's.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
    }
}

TEST(Translation, LanguageOfCommandLineTools)
{
    // Language names are matched without regard to case, and an unknown name gives an empty
    // optional rather than a default.
    EXPECT_EQ(zel::ParseProgramLanguage(QStringLiteral("EN")), zel::ProgramLanguage::English);
    EXPECT_EQ(zel::ParseProgramLanguage(QStringLiteral("ru")), zel::ProgramLanguage::Russian);
    EXPECT_FALSE(zel::ParseProgramLanguage(QStringLiteral("de")).has_value());
    // The three locale variables are saved so the test can restore them afterwards. A null
    // QByteArray means the variable was unset.
    const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    // With LC_ALL and LC_MESSAGES unset, LANG alone decides: a Russian locale gives Russian.
    qputenv("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(zel::LanguageFromEnvironment(), zel::ProgramLanguage::Russian);
    // LC_MESSAGES outranks LANG, and the "C" locale counts as English.
    qputenv("LC_MESSAGES", "C");
    EXPECT_EQ(zel::LanguageFromEnvironment(), zel::ProgramLanguage::English);
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // isNull tells an unset variable from one set to an empty value, so each variable goes back
    // exactly as it was.
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

// lupdate over the sources into a copy of the translation: nothing may come in new
// (unfinished) or go away (vanished), so the English cannot fall behind the code.
TEST(Translation, LupdateFindsNothingUnfinishedOrVanished)
{
    // This check skips itself under ThreadSanitizer rather than failing.
    if (ZEL_THREAD_SANITIZER)
        GTEST_SKIP() << "starts lupdate: not under ThreadSanitizer (see sanitizers.h)";
    // lupdate is looked for in Qt's own binaries directory; when it is absent, the test is
    // skipped.
    const QString lupdate = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    if (!QFile::exists(lupdate))
        GTEST_SKIP() << "lupdate is not installed (qt6-l10n-tools)";
    QTemporaryDir dir;
    // lupdate rewrites the .ts file it is given, so it works on a copy in a temporary directory
    // and the tree's file is never touched.
    const QString ts = dir.filePath(QStringLiteral("zelconfigurator_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/translations/zelconfigurator_en.ts"), ts));
    // The copy is made owner-writable so lupdate can rewrite it even when the source file is
    // read-only.
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QProcess p;
    // "-locations none" keeps source positions out of the file, so code that only moves adds no
    // changes.
    p.start(lupdate, {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral(ZEL_SOURCE_DIR "/src"),
                      QStringLiteral("-ts"), ts});
    // lupdate gets up to five minutes, and a non-zero exit fails with its error output.
    ASSERT_TRUE(p.waitForFinished(300'000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(ts);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Any of these markers means a source text has no finished translation or a translation has
    // lost its source text.
    static const QRegularExpression stale(QStringLiteral("<translation type=\"(unfinished|vanished|obsolete)\""));
    QStringList found;
    QRegularExpressionMatchIterator it = stale.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For each marker, the nearest <source> before it is reported with its whitespace
        // collapsed, so the failure lists every offending text.
        const qsizetype source = text.lastIndexOf(QStringLiteral("<source>"), m.capturedStart());
        found << m.captured(1) + QStringLiteral(": ") + text.mid(source, m.capturedStart() - source).simplified();
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
