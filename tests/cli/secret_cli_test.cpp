// The administrative password never reaches a file: every artefact the command line
// writes (configurations, texts, traces, journal) is searched for a known password.
#include "cli_harness.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel::cli_test;

namespace {

const QByteArray kSecret = "secret77";

// Pieces of the password long enough not to occur by chance: "ecret7" left behind by
// clearing only the first byte shows as well as the whole word.
QList<QByteArray> secretPieces()
{
    QList<QByteArray> pieces;
    for (int i = 0; i + 5 <= kSecret.size(); ++i)
        pieces << kSecret.mid(i, 5);
    return pieces;
}

} // namespace

TEST(ZelctlSecrets, NoWrittenFileKeepsTheAdministrativePassword)
{
    QTemporaryDir dir;
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString text = QStringLiteral("MaskEditSysPassword = %1\nMaskEditPhone[1] = +70000000001\n")
                             .arg(QString::fromLatin1(kSecret));
    writeFile(path("base.txt"), text.toUtf8());

    struct Step {
        const char* what;
        QStringList args;
    };
    // The simulated controller holds the password in its own memory (its state file is
    // the controller's, not one of ours): it and its port live outside the searched folder.
    QTemporaryDir simDir;
    const QString link = simDir.filePath("port");
    SimulatorProcess sim(link, {"--password", QString::fromLatin1(kSecret), "--state", simDir.filePath("sim.state")});
    ASSERT_TRUE(sim.ready());
    const Step steps[] = {
        {"defaults", {"defaults", "-o", path("set.cnt")}},
        {"set", {"set", path("set.cnt"), "MaskEditSysPassword=" + QString::fromLatin1(kSecret)}},
        {"import", {"import", path("base.txt"), "-o", path("import.cnt")}},
        {"export", {"export", path("import.cnt"), "-o", path("export.txt")}},
        {"read", {"read", "--port", link, "--password", QString::fromLatin1(kSecret), "-o", path("read.cnt"),
                  "--trace", path("read.trace")}},
        {"export read", {"export", path("read.cnt"), "-o", path("read.txt")}},
        {"provision", {"provision", "--port", link, "--base", path("base.txt"), "--password",
                       QString::fromLatin1(kSecret), "--journal", path("journal.csv"), "--trace", path("provision.trace"),
                       "--no-restart"}},
        {"read after provisioning", {"read", "--port", link, "--password", QString::fromLatin1(kSecret), "-o",
                                     path("again.cnt")}},
    };
    for (const Step& s : steps) {
        const CliResult r = zelctl(s.args);
        ASSERT_EQ(r.code, 0) << s.what << ": " << r.err.toStdString();
    }

    int searched = 0;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file == path("base.txt"))
            continue; // the user's own input
        ++searched;
        const QByteArray bytes = readFile(file);
        for (const QByteArray& piece : secretPieces())
            EXPECT_FALSE(bytes.contains(piece)) << file.toStdString() << " holds " << piece.toStdString();
    }
    EXPECT_GE(searched, 9);
}
