// The passport's content as rich text: header, summary, settings by page, the
// control-phone list, the Touch-Memory keys and the signature block.
#include "passport/passport.h"

#include "image/configuration.h"
#include "image/control_phones.h"
#include "image/field_diff.h"
#include "image/field_meaning.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <map>

#ifndef ZEL_PROGRAM_VERSION
// When the build does not define a version, ProgramVersion returns an empty string and the
// header's program line has nothing after «версия».
#define ZEL_PROGRAM_VERSION ""
#endif

namespace zel::passport {

namespace {

// Every string here and in passport_pdf.cpp is looked up under the one context «zel::passport», so
// one set of translations serves both files.
QString tr(const char* text)
{
    return QCoreApplication::translate("zel::passport", text); // the context lupdate gives tr() in this namespace
}

// Record counts for the 1-based loops below: inputs, connections, servers and Touch-Memory keys. A
// record past its count is never read.
constexpr int kInputCount = 14;
constexpr int kConnectionCount = 8;
constexpr int kServerCount = 3;
constexpr int kKeyCount = 32;

// Shown instead of a secret; the same length whatever it hides.
const QString kMasked = QStringLiteral("••••••");
// Stands for a blank value, for a phone action with no text and for the cells of an unrecognised
// phone record.
const QString kNothing = QStringLiteral("—");

// Fields whose value is a secret: passwords, the SIM PIN and the key codes.
bool isSecret(const FieldEntry& e)
{
    // Built once, on the first call. The match is on the field's name rather than its keyed form,
    // so one name covers every record of that field, such as each key code row.
    static const QSet<QString> names{QStringLiteral("MaskEditSysPassword"), QStringLiteral("MaskEditPIN"),
                                     QStringLiteral("MaskEditDTMFPass"),    QStringLiteral("MaskEditPassword"),
                                     QStringLiteral("EditGPRSPassword"),    QStringLiteral("StringGrid1KeyCode")};
    return names.contains(QLatin1String(e.field->name));
}

// The key grid is shown as its own table, not setting by setting.
bool isKeyGridField(const FieldEntry& e)
{
    // Every field whose name begins with StringGrid1 is left out of settingsSection; keysSection
    // and the summary read such fields instead.
    return QLatin1String(e.field->name).startsWith(QLatin1String("StringGrid1"));
}

QString esc(const QString& s)
{
    return s.toHtmlEscaped();
}

const FieldEntry* entry(const char* name, int record = 0)
{
    // Keys a record as «name[record]»: entry("MaskEditPhone", 2) looks up «MaskEditPhone[2]», and
    // record 0 looks up the bare name. The result is null when no entry has that key.
    const QString key = record > 0 ? QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(record) : QLatin1String(name);
    return findFieldEntry(key);
}

QString textOf(const DeviceImage& image, const char* name, int record = 0)
{
    const FieldEntry* e = entry(name, record);
    // An unknown field reads as empty text, so the callers below treat it like a blank value.
    return e ? fieldText(image, *e) : QString();
}

long long numberOf(const DeviceImage& image, const char* name, int record = 0)
{
    const FieldEntry* e = entry(name, record);
    // An unknown field reads as 0, which summarySection takes as a disabled input or an unticked
    // box.
    return e ? meaning::storedNumber(image, *e->field, e->record) : 0;
}

// A value as the document shows it: secrets masked, nothing as a dash.
QString shownValue(const DeviceImage& image, const FieldEntry& e, const PassportOptions& options)
{
    const QString text = fieldText(image, e);
    // Blankness is tested before masking, so an unset password shows a dash while a set one shows
    // the mask; the mask's fixed length says nothing about the secret's own length.
    if (text.trimmed().isEmpty())
        return kNothing;
    if (!options.showSecrets && isSecret(e))
        return kMasked;
    return text;
}

const DeviceImage& factoryImage()
{
    // The factory image is built once, on first use, and shared by every later passport; a
    // function-local static is initialised only once, even with several threads.
    static const DeviceImage factory = [] {
        DeviceImage f;
        BuildDefaultImage(f);
        return f;
    }();
    return factory;
}

// Styles QTextDocument understands; the web page reads them the same way.
const char* const kStyle =
    // The face, size and letter spacing come from the paper's default font (passport_pdf.cpp)
    // and the web page's own rule (PassportHtml).
    "body { color: #1a1a1a; }"
    "h1 { font-size: 15pt; font-weight: bold; margin-top: 0; margin-bottom: 2pt; }"
    "h2 { font-size: 11.5pt; font-weight: bold; color: #16365c; margin-top: 12pt; margin-bottom: 4pt; }"
    "h3 { font-size: 9.5pt; font-weight: bold; color: #16365c; margin-top: 8pt; margin-bottom: 2pt; }"
    "p.sub { color: #555555; margin-top: 0; margin-bottom: 8pt; }"
    "p.note { color: #555555; font-size: 8pt; }"
    // On paper the tables have no cell borders: shaded column titles and rows are as clear,
    // and drawing four edges for every cell took a third of the time of a long passport.
    // Collapsed borders cost Qt's table layout several times the time of separate ones.
    "table.grid th { background-color: #dde4ee; color: #16365c; font-weight: bold; text-align: left; }"
    "table.grid th.caption { background-color: #ffffff; font-size: 9.5pt; }"
    "p.gap { font-size: 4pt; margin: 0; }"
    // The layout drops a heading's top margin after a table: an empty line keeps the space.
    "p.before { font-size: 7pt; margin: 0; }"
    "td.factory { color: #8a8a8a; }"
    "td.label { color: #555555; }"
    "span.key { color: #8a8a8a; font-size: 7.5pt; }";

// A table whose header rows (its caption, when given, and the column titles) repeat on
// every page it spans, so that a caption never stays behind at the foot of a page.
QString gridTable(const QStringList& headers, const QList<QStringList>& rows, const QList<int>& widths,
                  const QStringList& cellClasses = {}, const QString& caption = {})
{
    // Header and caption texts are escaped here but row cells are not, so callers pass cells that
    // are already escaped or made of markup. A missing width is written as 0%.
    QString h = QStringLiteral("<table class=\"grid\" width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\"><thead>");
    if (!caption.isEmpty())
        h += QStringLiteral("<tr><th class=\"caption\" colspan=\"%1\">%2</th></tr>").arg(headers.size()).arg(esc(caption));
    h += QStringLiteral("<tr>");
    for (int i = 0; i < headers.size(); ++i)
        h += QStringLiteral("<th width=\"%1%\">%2</th>").arg(widths.value(i)).arg(esc(headers[i]));
    h += QStringLiteral("</tr></thead>");
    // Rows at odd indexes (the second, the fourth and so on) are shaded.
    for (int r = 0; r < rows.size(); ++r) {
        // An attribute, not an inline style: a style is parsed anew for every row.
        h += r % 2 ? QStringLiteral("<tr bgcolor=\"#f4f6f9\">") : QStringLiteral("<tr>");
        for (int i = 0; i < rows[r].size(); ++i) {
            // A column with no class in cellClasses, or past its end, gets a bare <td>.
            const QString cls = cellClasses.value(i);
            h += cls.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(cls);
            h += rows[r][i] + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</table>");
}

QString headerSection(const PassportInfo& info, const PassportOptions& options)
{
    // An invalid time stands for the moment the passport is made, and an empty version falls back
    // to this build's own.
    const QDateTime when = info.when.isValid() ? info.when : QDateTime::currentDateTime();
    const QString version = info.programVersion.isEmpty() ? ProgramVersion() : info.programVersion;
    QList<std::pair<QString, QString>> rows;
    // Rows with a blank value are dropped. The date row and the program row always carry text, so
    // they always appear.
    auto add = [&rows](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            rows.append({label, value});
    };
    add(tr("Объект"), info.site);
    add(tr("Комментарий"), info.comment);
    add(QStringLiteral("IMEI"), info.imei);
    add(tr("Модель"), info.model);
    add(tr("Версия аппаратной части"), info.hardware);
    add(tr("Версия встроенного ПО"), info.firmware);
    add(tr("Файл конфигурации"), info.fileName);
    add(QStringLiteral("SHA-256"), info.sha256);
    add(tr("Дата и время"), QLocale().toString(when, QStringLiteral("dd.MM.yyyy HH:mm")));
    add(tr("Оператор"), info.operatorName);
    add(tr("Программа"), tr("Конфигуратор ZEL470, версия %1").arg(version));

    QString h = QStringLiteral("<h1>%1</h1>").arg(esc(tr("Паспорт конфигурации контроллера ZEL470")));
    h += QStringLiteral("<p class=\"sub\">%1</p>")
             .arg(esc(options.allSettings ? tr("Все параметры конфигурации.")
                                          : tr("Параметры, отличающиеся от заводской конфигурации.")));
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    for (const auto& [label, value] : rows) {
        // The hash in a fixed-width face keeps to one line, where it can be compared digit by digit.
        const QString cell = label == QLatin1String("SHA-256")
                                 ? QStringLiteral("<span style=\"font-family: 'DejaVu Sans Mono'; font-size: 8pt;\">%1</span>").arg(esc(value))
                                 : esc(value);
        // The two-argument arg fills both placeholders in one pass, so a placeholder such as «%2»
        // inside a label or a value stays as written.
        h += QStringLiteral("<tr><td class=\"label\" width=\"28%\">%1</td><td>%2</td></tr>").arg(esc(label), cell);
    }
    return h + QStringLiteral("</table>");
}

QString summarySection(const DeviceImage& image, const PassportInfo& info)
{
    QStringList inputs;
    for (int i = 1; i <= kInputCount; ++i) {
        // Type number 0 is the disabled type, so its inputs are left out; when none remain, the
        // row reads «все входы запрещены».
        if (numberOf(image, "ComboBoxSensType", i) == 0) // "Запрещен"
            continue;
        inputs << tr("Вход %1 «%2»: %3")
                      .arg(i)
                      .arg(textOf(image, "ComboBoxSensName", i).trimmed(), textOf(image, "ComboBoxSensType", i));
    }
    QStringList connections;
    for (int n = 1; n <= kConnectionCount; ++n) {
        const QString phone = textOf(image, "MaskEditPhone", n).trimmed();
        QStringList ways;
        if (numberOf(image, "CheckBoxCallEn", n))
            ways << tr("голос");
        if (numberOf(image, "CheckBoxSMSEn", n))
            ways << QStringLiteral("SMS");
        // A connection is listed only when it has both a phone number and at least one of voice or
        // SMS ticked; with both ticked, the text ends in «(голос, SMS)».
        if (phone.isEmpty() || ways.isEmpty())
            continue;
        connections << tr("Соединение %1: %2 (%3)").arg(n).arg(phone, ways.join(QStringLiteral(", ")));
    }
    QStringList servers;
    for (int s = 1; s <= kServerCount; ++s) {
        if (!numberOf(image, "CheckBoxServerEn", s))
            continue;
        servers << tr("Сервер %1: %2, порт %3")
                       .arg(s)
                       .arg(textOf(image, "MaskEditServerIPAddr", s).trimmed(), textOf(image, "MaskEditServerPort", s));
    }
    int phones = 0;
    // Counts every record that does not decode as Empty, unrecognised ones included; the count is
    // shown only when phoneListKnown is set.
    for (int r = 0; r < kControlPhoneRecordCount; ++r)
        if (DecodePhoneRecord(PhoneRecordBytes(image, r)).kind != PhoneRecordKind::Empty)
            ++phones;
    int keys = 0;
    for (int k = 1; k <= kKeyCount; ++k)
        if (!textOf(image, "StringGrid1KeyCode", k).trimmed().isEmpty())
            ++keys;

    auto list = [](const QStringList& items, const QString& none) {
        // The items are joined with newlines and escaped as one text before each newline becomes
        // <br>, so the tag itself is never escaped.
        return items.isEmpty() ? esc(none) : esc(items.join(QLatin1Char('\n'))).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    const QList<QStringList> rows{
        {esc(tr("Входы")), list(inputs, tr("все входы запрещены"))},
        {esc(tr("Соединения")), list(connections, tr("не используются"))},
        {esc(tr("Серверы")), list(servers, tr("не используются"))},
        {esc(tr("Телефоны управления")),
         info.phoneListKnown ? QString::number(phones) : esc(tr("список не прочитан"))},
        {esc(tr("Ключи Touch Memory")), QString::number(keys)},
    };
    return QStringLiteral("<p class=\"before\">&nbsp;</p><h2>%1</h2>").arg(esc(tr("Краткая сводка"))) +
           gridTable({tr("Что"), tr("Состояние")}, rows, {28, 72}, {QStringLiteral("label"), QString()});
}

QString settingsSection(const DeviceImage& image, const PassportOptions& options)
{
    const DeviceImage& factory = factoryImage();
    // Tree pages in order; fields no page shows come last.
    std::map<int, std::vector<const FieldEntry*>> byPage;
    // Only area-1 fields are listed, and in the default mode a field whose stored bits equal the
    // factory image's is skipped. A field with no tree page goes to bucket 1000, which comes after
    // every page numbered below 1000.
    for (const FieldEntry* e : fieldEntriesOfArea(1)) {
        if (isKeyGridField(*e))
            continue;
        if (!options.allSettings && sameFieldBits(image, factory, *e))
            continue;
        byPage[e->page < 0 ? 1000 : e->page].push_back(e);
    }
    QString h = QStringLiteral("<p class=\"before\">&nbsp;</p><h2>%1</h2>")
                    .arg(esc(options.allSettings ? tr("Параметры конфигурации")
                                                 : tr("Параметры, отличающиеся от заводской конфигурации")));
    // Reached in the default mode when nothing differs from the factory, or when area 1 has no
    // fields outside the key grid.
    if (byPage.empty())
        return h + QStringLiteral("<p>%1</p>").arg(esc(tr("Все параметры соответствуют заводской конфигурации.")));
    for (const auto& [page, entries] : byPage) {
        // A caption used twice on a page ("Реле 1" for two reactions) gets its key beside it.
        QHash<QString, int> seen;
        for (const FieldEntry* e : entries)
            ++seen[e->caption.trimmed()];
        QList<QStringList> rows;
        for (const FieldEntry* e : entries) {
            const QString caption = e->caption.trimmed().isEmpty() ? e->key : e->caption.trimmed();
            QString cell = esc(caption);
            if (seen.value(e->caption.trimmed()) > 1 || e->caption.trimmed().isEmpty())
                cell += QStringLiteral(" <span class=\"key\">%1</span>").arg(esc(e->key));
            const bool differs = !sameFieldBits(image, factory, *e);
            // The factory column is filled in the default mode, where every row differs. With
            // allSettings it is filled only for rows that differ, and an unchanged row leaves it
            // blank.
            rows.append({cell, esc(shownValue(image, *e, options)),
                         differs || !options.allSettings ? esc(shownValue(factory, *e, options)) : QString()});
        }
        h += QStringLiteral("<p class=\"gap\">&nbsp;</p>");
        h += gridTable({tr("Параметр"), tr("Значение"), tr("Заводское значение")}, rows, {46, 30, 24},
                       {QString(), QString(), QStringLiteral("factory")},
                       page == 1000 ? tr("Без страницы") : pageName(page));
    }
    return h;
}

QString phonesSection(const DeviceImage& image, const PassportInfo& info)
{
    QString h = QStringLiteral("<p class=\"before\">&nbsp;</p><h2>%1</h2>").arg(esc(tr("Список телефонов управления")));
    // Without the phone list only a note is written, matching the summary's row.
    if (!info.phoneListKnown)
        return h + QStringLiteral("<p>%1</p>").arg(esc(tr("Список телефонов управления не прочитан: файл конфигурации его не содержит.")));
    QList<QStringList> rows;
    for (int r = 0; r < kControlPhoneRecordCount; ++r) {
        const DecodedPhoneRecord d = DecodePhoneRecord(PhoneRecordBytes(image, r));
        if (d.kind == PhoneRecordKind::Empty)
            continue;
        // A record that does not decode keeps its number and gets dashes in the four action
        // columns.
        if (d.kind == PhoneRecordKind::Unrecognised) {
            rows.append({QString::number(r + 1), esc(tr("запись не распознана")), kNothing, kNothing, kNothing, kNothing});
            continue;
        }
        // Row numbers are the record index plus one. Each action code is shown by PhoneActionText,
        // or as a dash when it has no text.
        QStringList row{QString::number(r + 1), esc(d.entry.number)};
        for (std::uint8_t code : d.entry.actions) {
            const QString t = PhoneActionText(code);
            row << (t.isEmpty() ? kNothing : esc(t));
        }
        rows.append(row);
    }
    if (rows.isEmpty())
        return h + QStringLiteral("<p>%1</p>").arg(esc(tr("Список пуст.")));
    return h +
           gridTable({tr("№"), tr("Номер телефона"), tr("Реле 1"), tr("Реле 2"), tr("Выход 1"), tr("Выход 2")}, rows,
                     {6, 34, 15, 15, 15, 15}) +
           QStringLiteral("<p class=\"note\">%1</p>")
               .arg(esc(tr("Действия: 0 — выключить, 1 — включить, S1…S14 — выполнить сценарий, — — нет действия.")));
}

QString keysSection(const DeviceImage& image, const PassportOptions& options)
{
    QString h = QStringLiteral("<p class=\"before\">&nbsp;</p><h2>%1</h2>").arg(esc(tr("Ключи Touch Memory")));
    QList<QStringList> rows;
    for (int k = 1; k <= kKeyCount; ++k) {
        // A key is listed only when its code field exists and is not blank. Its name, flags and
        // profile come from the same record number, and the code is masked unless showSecrets is
        // set.
        const FieldEntry* code = entry("StringGrid1KeyCode", k);
        if (!code || fieldText(image, *code).trimmed().isEmpty())
            continue;
        rows.append({QString::number(k), esc(textOf(image, "StringGrid1UserName", k).trimmed()),
                     esc(shownValue(image, *code, options)), esc(textOf(image, "StringGrid1ModeFlags", k)),
                     esc(textOf(image, "StringGrid1Profile", k))});
    }
    if (rows.isEmpty())
        return h + QStringLiteral("<p>%1</p>").arg(esc(tr("Ключи не записаны.")));
    return h + gridTable({tr("№"), tr("Имя пользователя"), tr("Код ключа"), tr("Режимы"), tr("Профиль")}, rows,
                         {6, 38, 28, 14, 14}) +
           QStringLiteral("<p class=\"note\">%1</p>").arg(esc(tr("Режимы: О — охрана, Н — наблюдение.")));
}

QString signatureSection()
{
    const QString line = QStringLiteral("______________________________");
    QString h = QStringLiteral("<p class=\"before\">&nbsp;</p><h2>%1</h2>").arg(esc(tr("Подписи")));
    h += QStringLiteral("<p>%1</p>").arg(esc(tr("Настройки контроллера соответствуют настоящему паспорту.")));
    h += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"8\">");
    // Writes one row for each of the two roles, each with blank lines for a signature and a name,
    // and then a row for a date filled in by hand.
    for (const QString& role : {tr("Установщик"), tr("Заказчик")})
        h += QStringLiteral("<tr><td width=\"18%\"><b>%1</b></td><td width=\"42%\">%2<br><span class=\"key\">%3</span></td>"
                            "<td width=\"40%\">%4<br><span class=\"key\">%5</span></td></tr>")
                 .arg(esc(role), line, esc(tr("подпись")), line, esc(tr("фамилия, инициалы")));
    h += QStringLiteral("<tr><td><b>%1</b></td><td>«____» ________________ 20____ г.</td><td></td></tr>").arg(esc(tr("Дата")));
    return h + QStringLiteral("</table>");
}

} // namespace

QString ProgramVersion()
{
    return QStringLiteral(ZEL_PROGRAM_VERSION);
}

QString Sha256Hex(const QByteArray& bytes)
{
    // toHex gives lower-case digits, the form PassportInfo::sha256 holds.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString PassportBodyHtml(const DeviceImage& image, const PassportInfo& info, const PassportOptions& options)
{
    // The sections always come in this order, and each one from the summary on opens with a blank
    // «before» paragraph that keeps the space above its heading after a table.
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><style>") + QLatin1String(kStyle) +
           QStringLiteral("</style></head><body>") + headerSection(info, options) + summarySection(image, info) +
           settingsSection(image, options) + phonesSection(image, info) + keysSection(image, options) +
           signatureSection() + QStringLiteral("</body></html>");
}

QString PassportHtml(const DeviceImage& image, const PassportInfo& info, const PassportOptions& options)
{
    QString page = PassportBodyHtml(image, info, options);
    // When a site is given, the title adds the trimmed site after a dash, as the PDF title does.
    const QString title = tr("Паспорт конфигурации контроллера ZEL470") +
                          (info.site.trimmed().isEmpty() ? QString() : QStringLiteral(" — ") + info.site.trimmed());
    // A browser page needs its language, a title and a readable width.
    page.replace(QStringLiteral("<html><head>"),
                 QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><title>%2</title>")
                     .arg(tr("ru"), esc(title)));
    // A browser takes its body font from this rule instead of from the paper's default font, and
    // it gets collapsed cell borders, which the paper leaves out.
    page.replace(QStringLiteral("</style>"),
                 QStringLiteral(" body { font-family: 'DejaVu Sans', sans-serif; font-size: 9pt; letter-spacing: 0.05px; max-width: 60em; margin: 2em auto; } table.grid { border-collapse: collapse; } table.grid td, table.grid th "
                                "{ border: 1px solid #b8c2cf; padding: 3px; } </style>"));
    return page + QLatin1Char('\n');
}

} // namespace zel::passport
