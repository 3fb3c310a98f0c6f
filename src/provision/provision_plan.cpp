#include "provision/provision_plan.h"

#include "files/config_file.h"
#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_meaning.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

namespace zel {

namespace {

const QString kImeiHeader = QStringLiteral("IMEI");

// The file's bytes as text; an error when it cannot be read, is larger than
// `maxBytes` or is not UTF-8 (a byte-order mark is dropped). A base text must not be
// empty either.
bool readUtf8(const QString& path, qint64 maxBytes, bool baseText, QString* text,
              std::vector<ProvisionSourceError>* errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->push_back({path, 0, 0, QStringLiteral("невозможно открыть файл"), true});
        return false;
    }
    // Never more than the limit, whatever the file (or device) would give.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        errors->push_back({path, 0, 0, QStringLiteral("файл больше %1 МиБ").arg(maxBytes / (1024 * 1024))});
        return false;
    }
    const QString reason = baseText ? DecodeConfigText(bytes, text) : DecodeUtf8Text(bytes, text);
    if (!reason.isEmpty()) {
        errors->push_back({path, 0, 0, reason});
        return false;
    }
    return true;
}

void applyBaseText(DeviceImage& image, const QString& text, const QString& name,
                   std::vector<ProvisionSourceError>* errors)
{
    BuildDefaultImage(image);
    for (const ConfigTextError& e : ApplyConfigurationText(image, text))
        errors->push_back({name, e.line, e.column, e.reason});
}

} // namespace

QString ProvisionSourceError::text() const
{
    if (line <= 0)
        return file + QStringLiteral(": ") + reason;
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(std::max(column, 1)).arg(reason);
}

QChar DetectCsvSeparator(const QString& text)
{
    bool quoted = false;
    bool semicolon = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char(','))
            return QLatin1Char(',');
        else if (c == QLatin1Char(';'))
            semicolon = true;
    }
    return semicolon ? QLatin1Char(';') : QLatin1Char(',');
}

QString CsvField(const QString& value, QChar separator)
{
    const bool quote = value.contains(separator) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!quote)
        return value;
    QString out = value;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

std::vector<CsvRecord> ParseCsv(const QString& text, QChar separator, const QString& file,
                                std::vector<ProvisionSourceError>* errors)
{
    std::vector<CsvRecord> records;
    int line = 1;
    int column = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto advance = [&](QChar c) {
        ++i;
        if (c == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else if (c == QLatin1Char('\r')) {
            // CR LF counts once; a lone CR ends a line too.
            if (i < n && text.at(i) == QLatin1Char('\n'))
                ++i;
            ++line;
            column = 1;
        } else {
            ++column;
        }
    };
    auto atLineEnd = [&] { return i >= n || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r'); };

    while (i < n) {
        CsvRecord record;
        record.line = line;
        if (atLineEnd()) { // a blank line
            advance(text.at(i));
            continue;
        }
        bool recordBroken = false;
        for (;;) {
            CsvCell cell;
            cell.line = line;
            cell.column = column;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                const int openLine = line;
                const int openColumn = column;
                advance(text.at(i));
                bool closed = false;
                while (i < n) {
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                            cell.text += c;
                            advance(c);
                            advance(c);
                            continue;
                        }
                        advance(c);
                        closed = true;
                        break;
                    }
                    if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                        cell.text += QLatin1Char('\n');
                    else
                        cell.text += c;
                    advance(c);
                }
                if (!closed) {
                    errors->push_back({file, openLine, openColumn, QStringLiteral("кавычка не закрыта")});
                    return records;
                }
                if (!atLineEnd() && text.at(i) != separator) {
                    errors->push_back({file, line, column,
                                       QStringLiteral("после закрывающей кавычки ожидается разделитель «%1»").arg(separator)});
                    recordBroken = true;
                }
            } else {
                while (!atLineEnd() && text.at(i) != separator) {
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"') && !recordBroken) {
                        errors->push_back({file, line, column,
                                           QStringLiteral("кавычка внутри значения: значение с кавычками заключается в кавычки целиком, "
                                                          "а кавычки в нём удваиваются")});
                        recordBroken = true;
                    }
                    cell.text += c;
                    advance(c);
                }
            }
            if (recordBroken) {
                // Skip to the end of the line; the next record starts afresh.
                while (!atLineEnd())
                    advance(text.at(i));
                break;
            }
            record.cells.push_back(cell);
            if (atLineEnd())
                break;
            advance(text.at(i)); // the separator
        }
        if (i < n)
            advance(text.at(i)); // the line break
        if (!recordBroken)
            records.push_back(std::move(record));
    }
    return records;
}

bool IsImeiText(const QString& text)
{
    if (text.size() != 15)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ConfigurationSha256(const DeviceImage& image)
{
    const QByteArray area(reinterpret_cast<const char*>(image.data() + kConfigurationOffset), kConfigurationSize);
    return QString::fromLatin1(QCryptographicHash::hash(area, QCryptographicHash::Sha256).toHex());
}

bool ProvisionPlan::load(const QString& baseFile, const QString& unitsFile, std::vector<ProvisionSourceError>* errors)
{
    *this = ProvisionPlan();
    const std::size_t before = errors->size();
    QFile file(baseFile);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->push_back({baseFile, 0, 0, QStringLiteral("невозможно открыть файл"), true});
    } else {
        const bool cnt = file.read(int(sizeof kConfigFileHeaderPrefix - 1)) == QByteArray(kConfigFileHeaderPrefix);
        file.close();
        if (cnt) {
            BuildDefaultImage(base_);
            const int r = ReadConfigurationFile(base_, baseFile);
            if (r != ConfigLoaded)
                errors->push_back({baseFile, 0, 0, ConfigReadMessage(r), r == ConfigCannotOpen});
        } else {
            QString text;
            if (readUtf8(baseFile, kMaxConfigTextBytes, true, &text, errors))
                applyBaseText(base_, text, baseFile, errors);
        }
    }
    if (!unitsFile.isEmpty()) {
        hasUnits_ = true;
        QString text;
        if (readUtf8(unitsFile, kMaxUnitsFileBytes, false, &text, errors))
            loadUnits(text, unitsFile, errors);
    }
    loaded_ = errors->size() == before;
    if (!loaded_)
        units_.clear();
    return loaded_;
}

bool ProvisionPlan::loadText(const QString& baseText, const QString& baseName, const QString& unitsText,
                             const QString& unitsName, std::vector<ProvisionSourceError>* errors)
{
    *this = ProvisionPlan();
    const std::size_t before = errors->size();
    applyBaseText(base_, baseText, baseName, errors);
    if (!unitsName.isEmpty()) {
        hasUnits_ = true;
        loadUnits(unitsText, unitsName, errors);
    }
    loaded_ = errors->size() == before;
    if (!loaded_)
        units_.clear();
    return loaded_;
}

bool ProvisionPlan::loadUnits(const QString& text, const QString& name, std::vector<ProvisionSourceError>* errors)
{
    const std::size_t before = errors->size();
    const std::vector<CsvRecord> records = ParseCsv(text, DetectCsvSeparator(text), name, errors);
    if (errors->size() != before)
        return false;
    if (records.empty()) {
        errors->push_back({name, 0, 0, QStringLiteral("нет строки заголовка: IMEI и ключи полей")});
        return false;
    }
    const CsvRecord& header = records.front();
    if (header.cells.front().text.trimmed().compare(kImeiHeader, Qt::CaseInsensitive) != 0)
        errors->push_back({name, header.line, header.cells.front().column,
                           QStringLiteral("первый столбец должен называться IMEI")});
    std::vector<const FieldEntry*> fields;
    QHash<QString, int> keyColumns;
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const CsvCell& cell = header.cells[c];
        const QString key = cell.text.trimmed();
        const FieldEntry* entry = findFieldEntry(key);
        if (key.isEmpty())
            errors->push_back({name, cell.line, cell.column, QStringLiteral("пустой заголовок столбца")});
        else if (!entry)
            errors->push_back({name, cell.line, cell.column, QStringLiteral("неизвестный ключ %1").arg(key)});
        else if (entry->field->area() != 1)
            errors->push_back({name, cell.line, cell.column, QStringLiteral("поле %1 не входит в конфигурацию").arg(key)});
        else if (keyColumns.contains(key))
            errors->push_back({name, cell.line, cell.column,
                               QStringLiteral("ключ %1 повторяется (впервые в столбце %2)").arg(key).arg(keyColumns.value(key))});
        else
            keyColumns.insert(key, int(c) + 1);
        fields.push_back(entry);
        keys_ << key;
    }
    if (errors->size() != before)
        return false;

    QHash<QString, int> imeiLines;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.cells.size() != header.cells.size()) {
            const bool extra = record.cells.size() > header.cells.size();
            const CsvCell& at = extra ? record.cells[header.cells.size()] : record.cells.back();
            errors->push_back({name, at.line, extra ? at.column : at.column + int(at.text.size()),
                               QStringLiteral("в строке %1 значений, а в заголовке %2 столбцов")
                                   .arg(record.cells.size())
                                   .arg(header.cells.size())});
            continue;
        }
        ProvisionUnit unit;
        unit.line = record.line;
        const CsvCell& imeiCell = record.cells.front();
        unit.imei = imeiCell.text.trimmed();
        if (!IsImeiText(unit.imei)) {
            errors->push_back({name, imeiCell.line, imeiCell.column,
                               QStringLiteral("IMEI «%1»: ожидается 15 цифр").arg(imeiCell.text)});
        } else if (imeiLines.contains(unit.imei)) {
            errors->push_back({name, imeiCell.line, imeiCell.column,
                               QStringLiteral("IMEI %1 повторяется (впервые в строке %2)").arg(unit.imei).arg(imeiLines.value(unit.imei))});
        } else {
            imeiLines.insert(unit.imei, record.line);
        }
        unit.image = base_;
        for (std::size_t c = 1; c < record.cells.size(); ++c) {
            const CsvCell& cell = record.cells[c];
            if (cell.text.trimmed().isEmpty())
                continue; // keeps the base value
            QString value;
            QString reason;
            if (!unquoteConfigValue(cell.text, &value, &reason)) {
                errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + reason});
                continue;
            }
            const FieldStoreResult stored = storeFieldText(unit.image, *fields[c - 1], value);
            if (!stored.ok)
                errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + stored.reason});
        }
        units_.push_back(std::move(unit));
    }
    return errors->size() == before;
}

const ProvisionUnit* ProvisionPlan::unitFor(const QString& imei) const
{
    const QString wanted = imei.trimmed();
    for (const ProvisionUnit& u : units_)
        if (u.imei == wanted)
            return &u;
    return nullptr;
}

} // namespace zel
