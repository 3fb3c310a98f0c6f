#pragma once
// The configuration as readable text: one "KEY = VALUE" line per field record,
// grouped under "[page name]" headers, each after a "# caption" comment, and a final
// "[raw]" section with the bytes whose bits without a field differ from the factory
// configuration ("0x00C1 = 0x5A"). Values are the field-meaning layer's texts; a text
// with leading or trailing blanks, '=', '#', '"', '\' or control characters is quoted
// with '"' and backslash escapes. Importing an export gives back the configuration
// area byte for byte.

#include "image/device_image.h"
#include "image/field_meaning.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zel {

struct ConfigTextOptions {
    bool changedOnly = false; // only what differs from the factory configuration
    int area = 1;             // the memory area whose fields are written
};

// The text form of the image's area, ending with a line break. The administrative
// password is shown empty, whatever the image holds.
QString ConfigurationToText(const DeviceImage& image, const ConfigTextOptions& options = {});

// The same content for scripts: {"fields":[{key,page,pageName,caption,value}],"raw":[{offset,value}]}.
QByteArray ConfigurationToJson(const DeviceImage& image, const ConfigTextOptions& options = {});

// A value as it appears after "KEY = ", quoted when it must be.
QString quoteConfigValue(const QString& value);
// The value part of a line (after '='); false with a reason for a bad quoted text.
bool unquoteConfigValue(const QString& written, QString* value, QString* reason);

struct ConfigTextError {
    int line = 0; // 1-based; 0 for errors that belong to no line
    QString reason;
    int column = 0; // 1-based character column of the key or value at fault; 0 when unknown
};

// Applies every line of `text` to `image` (only the given area's fields may be
// named). All lines or none: on any error the image is unchanged and the errors
// (unknown or repeated key, bad value, bad line, a raw byte that would make the
// configuration invalid, no setting at all) are returned.
std::vector<ConfigTextError> ApplyConfigurationText(DeviceImage& image, const QString& text, int area = 1);

// A file's bytes as UTF-8 text, a leading byte-order mark dropped; the reason when
// they are not UTF-8.
QString DecodeUtf8Text(const QByteArray& bytes, QString* text);
// The same for a configuration text, which must not be empty either.
QString DecodeConfigText(const QByteArray& bytes, QString* text);

// The lines of a text whose lines end in LF, CR LF or CR, without a leading
// byte-order mark.
QStringList SplitTextLines(const QString& text);

// A text for a message: control characters (a NUL among them) as \xHH.
QString PrintableText(const QString& text);

// The largest text file import and provisioning read; a real export is about 100 KiB.
constexpr qint64 kMaxConfigTextBytes = 4 * 1024 * 1024;
// The largest units file provisioning reads: a million rows of a few fields.
constexpr qint64 kMaxUnitsFileBytes = 128LL * 1024 * 1024;
// Error lists stop after this many, with the number left out.
constexpr int kMaxListedErrors = 20;

// "KEY=VALUE" assignments (as on a command line), all or none.
std::vector<ConfigTextError> ApplyAssignments(DeviceImage& image, const QStringList& assignments, int area = 1);

} // namespace zel
