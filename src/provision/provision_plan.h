#pragma once
// What a batch writes: one base configuration and, per controller IMEI, the values
// that differ. Everything is read and checked before any controller is touched, so a
// typo in the units file never leaves half the batch programmed.
//
// The units file is CSV (RFC 4180: cells in double quotes may hold separators, quotes
// doubled, line breaks). The first column is IMEI, the other headers are field keys
// (MaskEditPhone[3], ...), the cells are values in the text form of the configuration;
// a blank cell keeps the base value. Spreadsheets that save with semicolons are
// understood when the header line has semicolons and no comma.

#include "image/device_image.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zel {

struct FieldEntry;

// An error in an input file, "FILE:LINE:COLUMN: reason" (LINE and COLUMN 1-based,
// 0 when the error belongs to the whole file).
struct ProvisionSourceError {
    QString file;
    int line = 0;
    int column = 0;
    QString reason;
    bool unreadable = false; // the file itself cannot be read (as opposed to its content)
    QString text() const;
};

struct CsvCell {
    QString text;
    int line = 0;   // where the cell starts
    int column = 0;
    bool quoted = false; // written in double quotes ("" is an empty value, not a blank cell)
};
struct CsvRecord {
    int line = 0;
    std::vector<CsvCell> cells;
};

// Reads CSV text one record at a time, from `start` (the first character of line
// `startLine`), so that a large file is never held as records all at once.
class CsvReader {
public:
    CsvReader(const QString& text, QChar separator, const QString& file, std::vector<ProvisionSourceError>* errors,
              qsizetype start = 0, int startLine = 1);
    // The next record; false at the end or at a quote left open (an error is added).
    // Records with an error are skipped after their error is added.
    bool next(CsvRecord* record);
    // Where the record last returned began.
    qsizetype recordStart() const { return startPosition_; }

private:
    const QString& text_;
    QChar separator_;
    QString file_;
    std::vector<ProvisionSourceError>* errors_;
    qsizetype i_ = 0;
    int line_ = 1;
    int column_ = 1;
    qsizetype startPosition_ = 0;
};

// Splits CSV text into records (blank lines are skipped). Errors (a quote left open,
// text after a closing quote, a quote inside an unquoted cell) name line and column.
std::vector<CsvRecord> ParseCsv(const QString& text, QChar separator, const QString& file,
                                std::vector<ProvisionSourceError>* errors);
// ',' unless the first line has ';' outside quotes and no ','.
QChar DetectCsvSeparator(const QString& text);
// A cell as RFC 4180 writes it: quoted when it holds the separator, a quote or a line break.
QString CsvField(const QString& value, QChar separator = QLatin1Char(','));

// One controller's configuration: the base with its row applied.
struct ProvisionUnit {
    QString imei;
    int line = 0;      // the row in the units file
    DeviceImage image; // the configuration area to write
};

// Checking a units file stops after this many errors.
constexpr std::size_t kMaxCheckedErrors = 1000;

// A row of the units file, without its configuration.
struct ProvisionUnitRow {
    QString imei;
    int line = 0;
};

class ProvisionPlan {
public:
    // Reads BASE (a .cnt file, or the text form applied over the factory
    // configuration) and, when unitsFile is not empty, the units file. On any error
    // the plan stays unusable and every error found is returned.
    bool load(const QString& baseFile, const QString& unitsFile, std::vector<ProvisionSourceError>* errors);

    // The same from text already in memory (the base as the text form).
    bool loadText(const QString& baseText, const QString& baseName, const QString& unitsText,
                  const QString& unitsName, std::vector<ProvisionSourceError>* errors);

    bool loaded() const { return loaded_; }
    bool hasUnits() const { return hasUnits_; }
    const DeviceImage& base() const { return base_; }
    // The rows in file order (built on each call).
    std::vector<ProvisionUnitRow> units() const;
    std::size_t unitCount() const { return index_.size(); }
    const QStringList& keys() const { return keys_; } // the field keys of the units file
    // The unit of that IMEI (its row parsed now, over the base), or none. Any thread.
    std::optional<ProvisionUnit> unitFor(const QString& imei) const;

private:
    bool loadUnits(const QString& text, const QString& name, std::vector<ProvisionSourceError>* errors);
    // Applies a row's cells to `image`; errors go to *errors when given.
    void applyRow(DeviceImage& image, const CsvRecord& record, const QString& name,
                  std::vector<ProvisionSourceError>* errors) const;
    // The same when checking at load, on a scratch image put back after each row;
    // `stored` is room for the row's stored columns.
    void checkRow(DeviceImage& scratch, const CsvRecord& record, const QString& name,
                  std::vector<ProvisionSourceError>* errors, std::vector<std::size_t>* stored) const;

    // A row of a large file costs this, not its configuration: the rows are checked
    // once when loaded and parsed again when their controller answers.
    struct IndexEntry {
        quint64 imei = 0;
        qsizetype position = 0; // where the row starts in unitsText_
        int line = 0;
        int column = 0;
    };

    bool loaded_ = false;
    bool hasUnits_ = false;
    DeviceImage base_;
    QString unitsText_;
    QChar separator_ = QLatin1Char(',');
    std::vector<IndexEntry> index_; // sorted by IMEI
    std::vector<const FieldEntry*> fields_; // per column after IMEI
    QStringList keys_;
};

// "15 digits", the only form an IMEI takes; spreadsheets turn long numbers into
// 3.56938E+14, which this catches before anything is sent.
bool IsImeiText(const QString& text);

// Hexadecimal SHA-256 of the configuration area of the image.
QString ConfigurationSha256(const DeviceImage& image);

} // namespace zel
