/*
 * Reads a base configuration and an optional CSV of units, then checks every unit row up front by
 * applying it to a scratch copy of the base. The base is either a binary configuration file or
 * UTF-8 text applied over the factory image. The units file has one row per IMEI, with field keys
 * as column titles. After loading, the plan keeps only the units text and an index of IMEI, record
 * start offset and line, so unitFor can re-read one row and apply it to a fresh copy of the base.
 * CsvReader carries its position across next() calls and reuses the caller's record buffers. A
 * failed load clears the index, so unitFor then finds no unit.
 */
#include "provision/provision_plan.h"

#include "files/config_file.h"
#include "files/config_text.h"
#include "image/configuration.h"
#include "image/field_meaning.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cstring>

namespace zel {

namespace {

// The name the units file's first column must carry, compared case-insensitively after trimming.
const QString kImeiHeader = QStringLiteral("IMEI");

// The file's bytes as text; an error when it cannot be read, is larger than
// `maxBytes` or is not UTF-8 (a byte-order mark is dropped). A base text must not be
// empty either.
bool readUtf8(const QString& path, qint64 maxBytes, bool baseText, QString* text,
              std::vector<ProvisionSourceError>* errors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An open failure is marked with a true final member, as load does for a configuration
        // file that cannot be opened.
        errors->push_back({path, 0, 0, QCoreApplication::translate("ProvisionPlan", "невозможно открыть файл"), true});
        return false;
    }
    // Never more than the limit, whatever the file (or device) would give.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        // The limit is shown in whole MiB, rounded down.
        errors->push_back({path, 0, 0, QCoreApplication::translate("ProvisionPlan", "файл больше %1 МиБ").arg(maxBytes / (1024 * 1024))});
        return false;
    }
    // A base text goes through DecodeConfigText and a units text through DecodeUtf8Text; a
    // non-empty reason from either is the error.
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
    // Text is applied over the factory image, so a setting the text does not name keeps its
    // factory value; each text error keeps its line and column under the given name.
    BuildDefaultImage(image);
    for (const ConfigTextError& e : ApplyConfigurationText(image, text))
        errors->push_back({name, e.line, e.column, e.reason});
}

// Puts the configuration area of `scratch` back to that of `base`, copying only the
// span between the first and the last byte that differ: a row changes a few fields,
// and copying the whole area after every row was a large part of checking a big file.
// A value may also write into records other than its own, so the span is found by
// comparing rather than from the row's fields.
void restoreConfiguration(DeviceImage& scratch, const DeviceImage& base)
{
    std::uint8_t* to = scratch.data() + kConfigurationOffset;
    const std::uint8_t* from = base.data() + kConfigurationOffset;
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    const auto word = [](const std::uint8_t* p) {
        std::uint64_t w;
        std::memcpy(&w, p, kWord);
        return w;
    };
    // Compares eight bytes at a time from each end, going through memcpy into a local word rather
    // than a cast pointer. Example with a 16-byte area that differs only at byte 9: low stops at
    // 8, high stops at 16, and bytes 8 to 15 are copied.
    std::size_t low = 0;
    std::size_t high = kConfigurationSize;
    // When the areas are equal, low runs up to the last whole word and high then cannot pass below
    // low, so at most a tail shorter than a word is copied without being compared.
    while (low + kWord <= high && word(to + low) == word(from + low))
        low += kWord;
    while (high >= low + kWord && word(to + high - kWord) == word(from + high - kWord))
        high -= kWord;
    if (low < high)
        std::memcpy(to + low, from + low, high - low);
}

} // namespace

QString ProvisionSourceError::text() const
{
    // With no line the text is «file: reason»; otherwise it is «file:line:column: reason», with a
    // column below 1 shown as 1.
    if (line <= 0)
        return file + QStringLiteral(": ") + reason;
    return QStringLiteral("%1:%2:%3: %4").arg(file).arg(line).arg(std::max(column, 1)).arg(reason);
}

// Only the first line outside quotes decides. A comma there wins at once; otherwise any semicolon
// makes ';', and otherwise the result is ','. For example, «IMEI;"a,b"» gives ';' because the
// quoted comma is skipped, and an empty text gives ','.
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
    // Quotes a value that holds the separator, a quote or a line break, doubling each inner quote:
    // «a"b» becomes «"a""b"». Other values pass unchanged.
    const bool quote = value.contains(separator) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
    if (!quote)
        return value;
    QString out = value;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Reading can begin mid-text at `start`, counted as line `startLine`; unitFor uses this to re-read
// one indexed record.
CsvReader::CsvReader(const QString& text, QChar separator, const QString& file,
                     std::vector<ProvisionSourceError>* errors, qsizetype start, int startLine)
    : text_(text), separator_(separator), file_(file), errors_(errors), i_(start), line_(startLine)
{
}

bool CsvReader::next(CsvRecord* out)
{
    // These references to the members keep the reader's position, line and column across calls;
    // only the record buffers are reset for each record.
    const QString& text = text_;
    const QChar separator = separator_;
    const QString& file = file_;
    std::vector<ProvisionSourceError>* errors = errors_;
    qsizetype& i = i_;
    int& line = line_;
    int& column = column_;
    const qsizetype n = text.size();
    // Moves past one character and keeps line and column; a CR LF pair is consumed as one line
    // break, so the line number counts it once.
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
    // The end of the text counts as a line end, so a last record without a trailing newline still
    // ends.
    auto atLineEnd = [&] { return i >= n || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r'); };

    // The caller's record is filled in place: its cells and their text buffers are
    // reused from one record to the next, as a large file has millions of them.
    CsvRecord& record = *out;
    std::size_t used = 0;
    // Blank lines are skipped. A record broken by a quote error is dropped and reading goes on at
    // the next line, so each call returns the next good record, or false at the end of the text.
    while (i < n) {
        record.line = line;
        startPosition_ = i;
        used = 0;
        if (atLineEnd()) { // a blank line
            advance(text.at(i));
            continue;
        }
        bool recordBroken = false;
        for (;;) {
            // Cells past the current count are added; earlier cells keep their allocated text and
            // are only cleared.
            if (used == record.cells.size())
                record.cells.emplace_back();
            CsvCell& cell = record.cells[used];
            cell.text.resize(0);
            cell.line = line;
            cell.column = column;
            cell.quoted = false;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                cell.quoted = true;
                const int openLine = line;
                const int openColumn = column;
                advance(text.at(i));
                bool closed = false;
                while (i < n) {
                    const QChar c = text.at(i);
                    // Inside quotes a doubled quote is one quote character, a CR LF becomes one
                    // newline, and separators and line breaks are kept as text.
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
                // An unclosed quote runs to the end of the text, so nothing after it can be read:
                // the position is set to the end, and this call and every later one return false.
                if (!closed) {
                    errors->push_back({file, openLine, openColumn, QCoreApplication::translate("ProvisionPlan", "кавычка не закрыта")});
                    i = n;
                    return false;
                }
                // After a closing quote only the separator or a line end may follow: «"a"b» is an
                // error and drops the record.
                if (!atLineEnd() && text.at(i) != separator) {
                    errors->push_back({file, line, column,
                                       QCoreApplication::translate("ProvisionPlan", "после закрывающей кавычки ожидается разделитель «%1»").arg(separator)});
                    recordBroken = true;
                }
            } else {
                // Taken in one piece: a large file has millions of these cells.
                const qsizetype from = i;
                // Unquoted text runs to the separator or the line end, spaces included; a quote
                // inside it is reported once and breaks the record.
                while (!atLineEnd() && text.at(i) != separator) {
                    if (text.at(i) == QLatin1Char('"') && !recordBroken) {
                        if (errors)
                            errors->push_back({file, line, column,
                                               QCoreApplication::translate("ProvisionPlan", "кавычка внутри значения: значение с кавычками заключается в кавычки целиком, "
                                                              "а кавычки в нём удваиваются")});
                        recordBroken = true;
                    }
                    ++i;
                    ++column;
                }
                // Appends the whole run in one call rather than character by character.
                cell.text.append(text.constData() + from, i - from);
            }
            if (recordBroken) {
                // Skip to the end of the line; the next record starts afresh.
                while (!atLineEnd())
                    advance(text.at(i));
                break;
            }
            ++used;
            if (atLineEnd())
                break;
            advance(text.at(i)); // the separator
        }
        if (i < n)
            advance(text.at(i)); // the line break
        // The cell count is cut to this record's, dropping cells left over from a longer earlier
        // record.
        if (!recordBroken) {
            record.cells.resize(used);
            return true;
        }
    }
    return false;
}

std::vector<CsvRecord> ParseCsv(const QString& text, QChar separator, const QString& file,
                                std::vector<ProvisionSourceError>* errors)
{
    // Every good record is kept; broken ones are reported through errors and left out.
    std::vector<CsvRecord> records;
    CsvReader reader(text, separator, file, errors);
    CsvRecord record;
    while (reader.next(&record))
        records.push_back(std::move(record));
    return records;
}

bool IsImeiText(const QString& text)
{
    // Requires exactly 15 ASCII digits with no surrounding space, so callers trim first. Fifteen
    // digits always fit in the quint64 the index stores.
    if (text.size() != 15)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString ConfigurationSha256(const DeviceImage& image)
{
    // Hashes only the configuration area, so bytes outside it never change the value.
    const QByteArray area(reinterpret_cast<const char*>(image.data() + kConfigurationOffset), kConfigurationSize);
    return QString::fromLatin1(QCryptographicHash::hash(area, QCryptographicHash::Sha256).toHex());
}

bool ProvisionPlan::load(const QString& baseFile, const QString& unitsFile, std::vector<ProvisionSourceError>* errors)
{
    *this = ProvisionPlan();
    // Only errors added by this call count, because the list may already hold others from the
    // caller.
    const std::size_t before = errors->size();
    QFile file(baseFile);
    if (!file.open(QIODevice::ReadOnly)) {
        errors->push_back({baseFile, 0, 0, QCoreApplication::translate("ProvisionPlan", "невозможно открыть файл"), true});
    } else {
        // The base is read as a binary configuration file when its first bytes match
        // kConfigFileHeaderPrefix without its terminating zero; otherwise it is UTF-8 text applied
        // over the factory image.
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
    // An empty units path means a base alone; hasUnits_ is set even if the units file then fails
    // to read.
    if (!unitsFile.isEmpty()) {
        hasUnits_ = true;
        QString text;
        if (readUtf8(unitsFile, kMaxUnitsFileBytes, false, &text, errors))
            loadUnits(text, unitsFile, errors);
    }
    // Any new error fails the load; the index and the units text are then dropped, so unitFor
    // finds nothing.
    loaded_ = errors->size() == before;
    if (!loaded_) {
        index_.clear();
        unitsText_.clear();
    }
    return loaded_;
}

// Works as load does, but takes both texts directly. The base is always text, and a non-empty
// units name, not the units text, decides whether units are present.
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
    if (!loaded_) {
        index_.clear();
        unitsText_.clear();
    }
    return loaded_;
}

bool ProvisionPlan::loadUnits(const QString& text, const QString& name, std::vector<ProvisionSourceError>* errors)
{
    const std::size_t before = errors->size();
    // The plan keeps its own copy of the text, because index entries are offsets into it that
    // unitFor reads again.
    unitsText_ = text;
    separator_ = DetectCsvSeparator(unitsText_);
    CsvReader reader(unitsText_, separator_, name, errors);
    CsvRecord header;
    // A text with no record, or with only broken records, has no header; when the reader has
    // already reported an error, no second error is added.
    if (!reader.next(&header)) {
        if (errors->size() == before)
            errors->push_back({name, 0, 0, QCoreApplication::translate("ProvisionPlan", "нет строки заголовка: IMEI и ключи полей")});
        return false;
    }
    // A record returned by next always has at least one cell, so front() is there.
    if (header.cells.front().text.trimmed().compare(kImeiHeader, Qt::CaseInsensitive) != 0)
        errors->push_back({name, header.line, header.cells.front().column,
                           QCoreApplication::translate("ProvisionPlan", "первый столбец должен называться IMEI")});
    QHash<QString, int> keyColumns;
    // Column c's field goes to fields_[c-1] and its key to keys_[c-1] even when the column is
    // refused, so cell c of a row always lines up with them. Messages number columns from 1: the
    // second column is column 2.
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
        const CsvCell& cell = header.cells[c];
        const QString key = cell.text.trimmed();
        const FieldEntry* entry = findFieldEntry(key);
        if (key.isEmpty())
            errors->push_back({name, cell.line, cell.column, QCoreApplication::translate("ProvisionPlan", "пустой заголовок столбца")});
        else if (!entry)
            errors->push_back({name, cell.line, cell.column, QCoreApplication::translate("ProvisionPlan", "неизвестный ключ %1").arg(key)});
        else if (entry->field->area() != 1)
            errors->push_back({name, cell.line, cell.column, QCoreApplication::translate("ProvisionPlan", "поле %1 не входит в конфигурацию").arg(key)});
        else if (keyColumns.contains(key))
            errors->push_back({name, cell.line, cell.column,
                               QCoreApplication::translate("ProvisionPlan", "ключ %1 повторяется (впервые в столбце %2)").arg(key).arg(keyColumns.value(key))});
        else
            keyColumns.insert(key, int(c) + 1);
        fields_.push_back(entry);
        keys_ << key;
    }
    // Any header error stops loading here, before a single row is read.
    if (errors->size() != before)
        return false;

    // Every row is checked now, on one scratch configuration put back after each row,
    // and only its place is kept.
    DeviceImage scratch = base_;
    // Every row must have exactly as many cells as the header.
    const int cells = int(header.cells.size());
    CsvRecord record;
    std::vector<std::size_t> stored;
    while (reader.next(&record)) {
        // Once kMaxCheckedErrors new errors have gathered, checking stops and one more error says
        // so.
        if (errors->size() - before >= kMaxCheckedErrors) {
            errors->push_back({name, 0, 0, QCoreApplication::translate("ProvisionPlan", "проверка остановлена после %1 ошибок").arg(kMaxCheckedErrors)});
            break;
        }
        if (int(record.cells.size()) != cells) {
            const bool extra = int(record.cells.size()) > cells;
            // Extra cells point at the first cell past the header's count; too few cells point
            // just after the text of the last one. With a 3-column header and the row «1,x», the
            // error points one column past «x».
            const CsvCell& at = extra ? record.cells[std::size_t(cells)] : record.cells.back();
            errors->push_back({name, at.line, extra ? at.column : at.column + int(at.text.size()),
                               QCoreApplication::translate("ProvisionPlan", "в строке %1 значений, а в заголовке %2 столбцов")
                                   .arg(record.cells.size())
                                   .arg(cells)});
            continue;
        }
        const CsvCell& imeiCell = record.cells.front();
        const QString imei = imeiCell.text.trimmed();
        // A row with a bad IMEI is not indexed, but its values are still checked so that all of
        // its errors are reported at once.
        if (!IsImeiText(imei))
            errors->push_back({name, imeiCell.line, imeiCell.column,
                               QCoreApplication::translate("ProvisionPlan", "IMEI «%1»: ожидается 15 цифр").arg(imeiCell.text)});
        else
            index_.push_back({imei.toULongLong(), reader.recordStart(), record.line, imeiCell.column});
        // The scratch image is put back to the base after each row, so no row ever sees another
        // row's values.
        checkRow(scratch, record, name, errors, &stored);
        restoreConfiguration(scratch, base_);
    }
    // Sorted by IMEI (then line) for the lookups; a repeated IMEI shows as a neighbour.
    std::sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return a.imei != b.imei ? a.imei < b.imei : a.line < b.line;
    });
    std::vector<ProvisionSourceError> repeated;
    for (std::size_t k = 1; k < index_.size(); ++k)
        if (index_[k].imei == index_[k - 1].imei) {
            std::size_t first = k - 1;
            while (first > 0 && index_[first - 1].imei == index_[k].imei)
                --first;
            repeated.push_back({name, index_[k].line, index_[k].column,
                                QCoreApplication::translate("ProvisionPlan", "IMEI %1 повторяется (впервые в строке %2)")
                                    .arg(index_[k].imei, 15, 10, QLatin1Char('0'))
                                    .arg(index_[first].line)});
        }
    if (!repeated.empty()) {
        errors->insert(errors->end(), repeated.begin(), repeated.end());
        // In file order, as they were found before.
        std::stable_sort(errors->begin() + std::ptrdiff_t(before), errors->end(),
                         [](const ProvisionSourceError& a, const ProvisionSourceError& b) {
                             return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
                         });
    }
    return errors->size() == before;
}

namespace {

// Blank keeps the base value, Value is stored, and Refused is reported with the reason from
// unquoteConfigValue.
enum class CellValue { Blank, Value, Refused };

CellValue cellValue(const CsvCell& cell, QString* value, QString* reason)
{
    // A blank cell keeps the base value; a quoted empty cell ("") is an empty value.
    if (cell.quoted && cell.text.isEmpty()) {
        value->clear();
        return CellValue::Value;
    }
    // Whitespace alone outside quotes is blank; a quoted cell holding spaces is not blank and goes
    // through unquoteConfigValue.
    if (!cell.quoted && cell.text.trimmed().isEmpty())
        return CellValue::Blank;
    return unquoteConfigValue(cell.text, value, reason) ? CellValue::Value : CellValue::Refused;
}

} // namespace

void ProvisionPlan::applyRow(DeviceImage& image, const CsvRecord& record, const QString& name,
                             std::vector<ProvisionSourceError>* errors) const
{
    // Column 0 holds the IMEI. The bound on fields_ keeps a longer row from reaching past the
    // header's fields. errors may be null, as it is from unitFor, and failures are then dropped.
    for (std::size_t c = 1; c < record.cells.size() && c <= fields_.size(); ++c) {
        const CsvCell& cell = record.cells[c];
        QString value;
        QString reason;
        const CellValue kind = cellValue(cell, &value, &reason);
        if (kind == CellValue::Blank)
            continue;
        if (kind == CellValue::Refused) {
            if (errors)
                errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + reason});
            continue;
        }
        const FieldStoreResult stored = storeFieldText(image, *fields_[c - 1], value);
        if (!stored.ok && errors)
            errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + stored.reason});
    }
}

void ProvisionPlan::checkRow(DeviceImage& scratch, const CsvRecord& record, const QString& name,
                             std::vector<ProvisionSourceError>* errors, std::vector<std::size_t>* stored) const
{
    // As applyRow, on a scratch image whose configuration is the base's, without a
    // copy of the image per value: a refused value may have written part of itself,
    // so the row so far is then stored again over the base (rare: the row has an error).
    stored->clear();
    for (std::size_t c = 1; c < record.cells.size() && c <= fields_.size(); ++c) {
        const CsvCell& cell = record.cells[c];
        QString value;
        QString reason;
        const CellValue kind = cellValue(cell, &value, &reason);
        if (kind == CellValue::Blank)
            continue;
        if (kind == CellValue::Refused) {
            errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + reason});
            continue;
        }
        const FieldStoreResult result = storeFieldTextInPlace(scratch, *fields_[c - 1], value);
        if (result.ok) {
            stored->push_back(c);
            continue;
        }
        errors->push_back({name, cell.line, cell.column, keys_.at(int(c) - 1) + QStringLiteral(": ") + result.reason});
        // Putting the base back and storing the earlier good values again leaves scratch as if
        // only those had been applied; their results are not checked because the same values were
        // stored without error just before, in the same order.
        restoreConfiguration(scratch, base_);
        for (std::size_t again : *stored) {
            QString before;
            cellValue(record.cells[again], &before, &reason);
            storeFieldTextInPlace(scratch, *fields_[again - 1], before);
        }
    }
}

std::optional<ProvisionUnit> ProvisionPlan::unitFor(const QString& imei) const
{
    // The IMEI is trimmed and must be 15 digits; any other text finds no unit.
    const QString wanted = imei.trimmed();
    if (!IsImeiText(wanted))
        return std::nullopt;
    const quint64 key = wanted.toULongLong();
    // lower_bound finds the first index entry with this IMEI.
    const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                     [](const IndexEntry& e, quint64 k) { return e.imei < k; });
    if (it == index_.end() || it->imei != key)
        return std::nullopt;
    CsvRecord record;
    std::vector<ProvisionSourceError> ignored; // the row was checked when loaded
    // Re-reads only this record from its saved start offset and line; errors go to a local list
    // because the row was already checked.
    CsvReader checked(unitsText_, separator_, QString(), &ignored, it->position, it->line);
    if (!checked.next(&record))
        return std::nullopt;
    ProvisionUnit unit;
    unit.imei = wanted;
    unit.line = it->line;
    // Each unit is a fresh copy of the base with its row applied, and no errors are collected.
    unit.image = base_;
    applyRow(unit.image, record, QString(), nullptr);
    return unit;
}

std::vector<ProvisionUnitRow> ProvisionPlan::units() const
{
    std::vector<ProvisionUnitRow> rows;
    rows.reserve(index_.size());
    for (const IndexEntry& e : index_)
        rows.push_back({QStringLiteral("%1").arg(e.imei, 15, 10, QLatin1Char('0')), e.line});
    // The index is ordered by IMEI, so the list is sorted back into file order; each IMEI is
    // printed as 15 digits with leading zeros.
    std::sort(rows.begin(), rows.end(), [](const ProvisionUnitRow& a, const ProvisionUnitRow& b) { return a.line < b.line; });
    return rows;
}

} // namespace zel
