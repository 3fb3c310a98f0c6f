#pragma once
// The configuration passport: what a controller at a site was set to, as a document
// the installer and the customer sign at hand-over. Built on the field-meaning layer;
// the same content becomes a web page (html) or paged output on any QPagedPaintDevice
// (a PDF file, a printer, a print preview).

#include "image/device_image.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

namespace zel::passport {

// What the document says about where the configuration came from. Empty texts are
// left out of the header.
struct PassportInfo {
    QString site;
    QString comment;
    QString imei;
    QString model;
    QString hardware;
    QString firmware;
    QString fileName;
    QString sha256;       // of the configuration file, lower-case hex
    QString operatorName;
    QString programVersion; // empty: this program's own version
    QDateTime when;         // invalid: now
    // Whether the image's control-phone list (memory area 6) was read; a configuration
    // file alone does not carry it.
    bool phoneListKnown = false;
};

struct PassportOptions {
    bool allSettings = false;  // every setting, not only those that differ from the factory
    bool showSecrets = false;  // passwords, PIN and key codes in clear
};

// The document body: header table, summary, settings, phones, keys, signatures.
// Rich text that QTextDocument lays out (a subset of HTML 4 with inline CSS).
QString PassportBodyHtml(const DeviceImage& image, const PassportInfo& info, const PassportOptions& options);
// The same as a complete web page.
QString PassportHtml(const DeviceImage& image, const PassportInfo& info, const PassportOptions& options);

// Lays the passport out on A4 pages of `device` (margins set here): a running header
// with the site and IMEI and a page number footer on every page; table rows are kept
// whole. Returns the number of pages, 0 when the device cannot be painted on.
int PaintPassport(QPagedPaintDevice& device, const DeviceImage& image, const PassportInfo& info,
                  const PassportOptions& options);

// Writes a PDF file (temporary name, then renamed over `path`). Empty on success,
// else the reason.
QString WritePassportPdf(const QString& path, const DeviceImage& image, const PassportInfo& info,
                         const PassportOptions& options, int* pages = nullptr);

// The program version the passport names when the caller gives none.
QString ProgramVersion();

// Lower-case hex SHA-256 of the bytes.
QString Sha256Hex(const QByteArray& bytes);

} // namespace zel::passport
