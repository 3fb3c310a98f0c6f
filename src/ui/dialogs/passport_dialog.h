#pragma once
// "Паспорт конфигурации...": the site, comment and operator of the document, whether
// to show every setting and the secrets, then a print preview (printing from it) or a
// PDF file.

#include "image/device_image.h"
#include "passport/passport.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPrinter;

namespace zel {

struct PassportSource {
    DeviceImage image;             // the configuration as the pages hold it now
    passport::PassportInfo info;   // identity, file and site as far as the window knows them
};

class PassportDialog : public QDialog {
    Q_OBJECT
public:
    explicit PassportDialog(PassportSource source, QWidget* parent = nullptr);

    QLineEdit* site = nullptr;
    QLineEdit* comment = nullptr;
    QLineEdit* operatorName = nullptr;
    QCheckBox* allSettings = nullptr;
    QCheckBox* showSecrets = nullptr;

    // The document as the dialog's fields make it.
    passport::PassportInfo info() const;
    passport::PassportOptions options() const;
    // Writes the PDF; the reason when it could not.
    QString savePdf(const QString& path);
    // Where "Сохранить PDF" writes, given the suggested name; empty cancels. Unset: a file
    // dialog asks. Tests answer here instead.
    std::function<QString(const QString& suggested)> askPdfFileName;

private:
    void preview();
    void askAndSavePdf();

    PassportSource source_;
};

} // namespace zel
