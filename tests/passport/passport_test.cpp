// The configuration passport as a reader gets it: the text of the PDF (pdftotext) and
// of zelctl's output, for a configuration with known changes and for the factory one.
#include "files/config_file.h"
#include "files/pcl_file.h"
#include "image/configuration.h"
#include "image/control_phones.h"
#include "image/field_meaning.h"
#include "passport/passport.h"

#include "pdf_text.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zel::passport {
namespace {

// Finds the field by key and stores value as its text form. A fatal assertion here returns only
// from this helper, and the key is streamed so a failure names it.
void set(DeviceImage& image, const QString& key, const QString& value)
{
    const FieldEntry* e = findFieldEntry(key);
    ASSERT_NE(e, nullptr) << key.toStdString();
    ASSERT_TRUE(storeFieldText(image, *e, value).ok) << key.toStdString();
}

// A configuration an installer would hand over: a connection, a server, two inputs
// changed, secrets changed, two control phones and a key.
class Passport : public ::testing::Test {
protected:
    // Starts from the factory image and changes a known set of fields. What the passport lists as
    // changed can then be checked exactly against this list.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        BuildDefaultImage(image);
        set(image, "MaskEditPhone[1]", "89161234567");
        set(image, "CheckBoxCallEn[1]", "1");
        set(image, "CheckBoxServerEn[1]", "1");
        set(image, "MaskEditServerIPAddr[1]", "10.1.2.3");
        set(image, "MaskEditServerPort[1]", "5000");
        set(image, "ComboBoxSensType[2]", "Аналоговый");
        set(image, "ComboBoxSensType[3]", "Запрещен");
        set(image, "MaskEditDTMFPass", "7319");
        set(image, "MaskEditPassword", "zebra77");
        set(image, "EditGPRSPassword", "gprsSecret");
        set(image, "MaskEditPIN", "8642");
        set(image, "StringGrid1KeyCode[1]", "00112233AABBCCDD");
        set(image, "StringGrid1UserName[1]", "Иванов");
        // The first control phone gets a mix of actions. The second, stored at record index 7,
        // keeps a default ControlPhoneEntry's actions. Each record is written over the bytes
        // PhoneRecordBytes returns for the same index.
        ControlPhoneEntry first;
        first.number = QStringLiteral("+79031112233");
        first.actions = {kPhoneSwitchOn, kPhoneNoAction, kPhoneFirstScenario, kPhoneNoAction};
        WritePhoneRecord(image, 0, PhoneRecordBytes(image, 0), first);
        ControlPhoneEntry second;
        second.number = QStringLiteral("84957654321");
        WritePhoneRecord(image, 7, PhoneRecordBytes(image, 7), second);
        info.site = QStringLiteral("Склад №3, Заречная 5");
        info.imei = QStringLiteral("351234567890123");
        // With phoneListKnown set, the passport prints the phone list. The factory-configuration
        // test clears it to get the "not read" note instead.
        info.phoneListKnown = true;
    }

    // Writes the passport to one file in the temporary directory, overwritten by each call, and
    // returns its extracted text. WritePassportPdf returns an empty string on success and a reason
    // otherwise. The page count is written through pages only when it is given.
    QString pdf(const DeviceImage& of, const PassportOptions& options, int* pages = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("passport.pdf"));
        const QString reason = WritePassportPdf(path, of, info, options, pages);
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        return pdfText(path);
    }

    QTemporaryDir dir;
    DeviceImage image;
    PassportInfo info;
};

// Values that must not appear unless secrets are asked for. It holds the five stored in SetUp plus
// two more strings, checked as absent all the same.
const QStringList kSecrets{"7319", "zebra77", "gprsSecret", "8642", "00112233AABBCCDD", "kiwi", "5790"};

TEST_F(Passport, ChangedSettingsStandWithValueAndFactoryValue)
{
    int pages = 0;
    // The PassportOptions defaults are used here: only changed settings, and secrets hidden.
    const QString text = pdf(image, {}, &pages);
    EXPECT_GE(pages, 1);
    struct Row {
        const char* caption;
        const char* value;
        const char* factory;
    };
    for (const Row& r : {Row{"Номер телефона", "89161234567", "—"}, Row{"Адрес сервера", "10.1.2.3", "0.0.0.0"},
                         Row{"Порт", "5000", "0"}, Row{"Тип входа", "Аналоговый", "Дискретный"},
                         Row{"Тип входа", "Запрещен", "Дискретный"}}) {
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s{2,}%2\\s{2,}%3\\s*$")
                                          .arg(QRegularExpression::escape(QString::fromUtf8(r.caption)),
                                               QRegularExpression::escape(QString::fromUtf8(r.value)),
                                               QRegularExpression::escape(QString::fromUtf8(r.factory))),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(text).hasMatch()) << r.caption << " " << r.value << "\n" << text.toStdString();
    }
    // Only what differs: a setting left at its factory value is not listed.
    EXPECT_FALSE(text.contains(QStringLiteral("Пауза между соединениями")));
    for (const char* expected : {"+79031112233", "84957654321", "Склад №3, Заречная 5", "351234567890123",
                                 "Иванов", "Установщик", "Заказчик", "Сервер 1: 10.1.2.3, порт 5000",
                                 "Вход 2 «ВХОД2»: Аналоговый"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Input 3 is set to a forbidden type, so it gets a settings row but no entry in the summary of
    // inputs.
    EXPECT_FALSE(text.contains(QStringLiteral("Вход 3 «"))) << "a forbidden input is not in the summary";
    // The running header repeats the site and IMEI on every page, the footer counts them.
    EXPECT_EQ(text.count(QStringLiteral("IMEI 351234567890123")), pages);
    // The footer's last page reads "N of N" with both numbers equal to the page count.
    EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %1").arg(pages)));
}

// Checks the secrets stay out of the PDF both with and without allSettings, and out of the HTML
// too. Only showSecrets prints the five values stored in SetUp.
TEST_F(Passport, SecretsOnlyWhenAsked)
{
    for (const bool all : {false, true}) {
        const QString hidden = pdf(image, {.allSettings = all});
        for (const QString& secret : kSecrets)
            EXPECT_FALSE(hidden.contains(secret)) << secret.toStdString() << (all ? " with --all" : "");
        EXPECT_FALSE(PassportHtml(image, info, {.allSettings = all}).contains(QStringLiteral("gprsSecret")));
    }
    const QString shown = pdf(image, {.showSecrets = true});
    for (const char* secret : {"7319", "zebra77", "gprsSecret", "8642", "00112233AABBCCDD"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(secret))) << secret;
}

// A factory image has nothing to list: the passport must say all parameters match, print no
// factory-value column, and, with phoneListKnown cleared, note that the phone list was not read.
TEST_F(Passport, FactoryConfigurationSaysNothingDiffers)
{
    DeviceImage factory;
    BuildDefaultImage(factory);
    info.phoneListKnown = false;
    const QString text = pdf(factory, {});
    EXPECT_TRUE(text.contains(QStringLiteral("Все параметры соответствуют заводской конфигурации.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Заводское значение")));
    EXPECT_TRUE(text.contains(QStringLiteral("Список телефонов управления не прочитан")));
    // The changed configuration does not say so.
    EXPECT_FALSE(pdf(image, {}).contains(QStringLiteral("Все параметры соответствуют")));
}

// With allSettings, every settings page of the tree appears, including those left at factory
// values. Each page's table repeats its column titles, so no row is split across a page break.
TEST_F(Passport, AllSettingsListEveryPageInTreeOrderAndKeepRowsWhole)
{
    int pages = 0;
    const QString text = pdf(image, {.allSettings = true}, &pages);
    EXPECT_GT(pages, 20);
    EXPECT_TRUE(text.contains(QStringLiteral("Пауза между соединениями")));
    // Page captions appear in the tree's order.
    qsizetype at = 0;
    // Searches each page caption as a line of its own, starting from where the previous one was
    // found. A caption missing or out of order returns -1 or an earlier position and fails the
    // ASSERT_GE.
    for (int page = 1; page <= 50; ++page) {
        const QString name = pageName(page);
        if (name == QStringLiteral("Входы") || name == QStringLiteral("Выходы") ||
            name == QStringLiteral("Профили") || name == QStringLiteral("Системные параметры"))
            continue; // pages without settings of their own in the configuration area
        const qsizetype found = text.indexOf(QRegularExpression(QStringLiteral("^\\s*%1\\s*$")
                                                                    .arg(QRegularExpression::escape(name)),
                                                                QRegularExpression::MultilineOption),
                                             at);
        ASSERT_GE(found, at) << "page " << page << " " << name.toStdString();
        at = found;
    }
    // A row cut by a page edge would leave a caption's line without its value; every
    // page's table starts again with its column titles instead.
    const QStringList byPage = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    int continued = 0;
    for (const QString& page : byPage)
        if (page.contains(QStringLiteral("Заводское значение")))
            ++continued;
    // Allows up to three pages without the factory-value column title, for pages whose content is
    // not a settings table.
    EXPECT_GE(continued, pages - 3);
}

// A section heading never stays alone at the foot of a page: whichever row the page edge
// falls on, the heading is on the page where its table or text begins. Each extra input
// name moves everything below by one row of the settings table.
TEST_F(Passport, HeadingsStayWithWhatTheyHead)
{
    struct Section {
        const char* heading;
        const char* firstContent;
    };
    const Section sections[] = {{"Список телефонов управления", "+79031112233"},
                                {"Ключи Touch Memory", "Иванов"},
                                {"Подписи", "Настройки контроллера соответствуют"}};
    // Each pass renames one more input, cumulatively, so the table grows by one row per pass. Over
    // 15 passes the page break falls on a different row each time.
    for (int extra = 0; extra <= 14; ++extra) {
        if (extra > 0)
            set(image, QStringLiteral("ComboBoxSensName[%1]").arg(extra), QStringLiteral("Зона %1").arg(extra));
        const QStringList pages = pdf(image, {}).split(QLatin1Char('\f'));
        for (const Section& s : sections) {
            // The heading's page: the line that is the heading alone (the summary names keys too).
            const QRegularExpression heading(QStringLiteral("^\\s*%1\\s*$").arg(QString::fromUtf8(s.heading)),
                                             QRegularExpression::MultilineOption);
            // headingPage is the first page with the heading alone on a line. contentPage is the
            // first page, from the heading's page on, that holds the section's first content.
            int headingPage = -1, contentPage = -1;
            for (int p = 0; p < pages.size(); ++p) {
                if (headingPage < 0 && pages[p].contains(heading))
                    headingPage = p;
                if (headingPage >= 0 && contentPage < 0 && pages[p].contains(QString::fromUtf8(s.firstContent)))
                    contentPage = p;
            }
            ASSERT_GE(headingPage, 0) << s.heading;
            EXPECT_EQ(headingPage, contentPage) << s.heading << " with " << extra << " input names changed";
        }
    }
}

// zelctl: a file, its phone list and an IMEI given on the command line, PDF and HTML.
TEST_F(Passport, ZelctlWritesPdfAndHtml)
{
    // Writes the configuration and phone-list files the command line reads. Both writers return 0
    // on success.
    const QString cnt = dir.filePath(QStringLiteral("site.cnt"));
    const QString pcl = dir.filePath(QStringLiteral("site.pcl"));
    ASSERT_EQ(WriteConfigurationFile(image, cnt), 0);
    ASSERT_EQ(WriteControlPhonesFile(image, pcl), 0);
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    // Arguments shared by both runs. --registry none is part of them, and --site and --imei supply
    // what the passport header prints.
    const QStringList common{QStringLiteral("passport"), cnt, QStringLiteral("--phones"), pcl,
                             QStringLiteral("--imei"), QStringLiteral("351234567890123"),
                             QStringLiteral("--site"), QStringLiteral("Объект Юг"), QStringLiteral("--lang"),
                             QStringLiteral("ru"), QStringLiteral("--registry"), QStringLiteral("none")};
    QProcess p;
    // ZEL_ZELCTL is a compile-time macro giving the tool's path. Each run waits up to 60 seconds.
    p.start(QStringLiteral(ZEL_ZELCTL), common + QStringList{QStringLiteral("-o"), out});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QString text = pdfText(out);
    for (const char* expected : {"Объект Юг", "351234567890123", "+79031112233", "84957654321", "site.cnt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    QFile file(cnt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The passport must print the SHA-256 of the configuration file's exact bytes, in hex as
    // Sha256Hex gives it.
    const QString sha = Sha256Hex(file.readAll());
    EXPECT_TRUE(text.contains(sha)) << "the file's SHA-256 as sha256sum gives it: " << sha.toStdString() << "\n"
                                    << text.toStdString();
    for (const QString& secret : kSecrets)
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();

    // Without -o the HTML format goes to standard output, which is read whole.
    p.start(QStringLiteral(ZEL_ZELCTL), common + QStringList{QStringLiteral("--format"), QStringLiteral("html")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Объект Юг")));
    EXPECT_TRUE(html.contains(QStringLiteral("+79031112233")));

    // Invocations the tool must refuse with exit code 64: PDF without -o, no source file, and an
    // unknown format.
    for (const QStringList& bad : {QStringList{QStringLiteral("passport"), cnt},                 // PDF without -o
                                   QStringList{QStringLiteral("passport"), QStringLiteral("-o"), out}, // no source
                                   QStringList{QStringLiteral("passport"), cnt, QStringLiteral("--format"),
                                               QStringLiteral("doc"), QStringLiteral("-o"), out}}) {
        p.start(QStringLiteral(ZEL_ZELCTL), bad);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 64) << bad.join(QLatin1Char(' ')).toStdString();
    }
    // An unreadable source file exits with 7, distinct from the 64 of a bad command line.
    p.start(QStringLiteral(ZEL_ZELCTL), {QStringLiteral("passport"), dir.filePath(QStringLiteral("missing.cnt")),
                                         QStringLiteral("-o"), out});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 7);
}

} // namespace
} // namespace zel::passport
