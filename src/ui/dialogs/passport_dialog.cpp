/*
 * Lets the user fill in the site, comment and operator of a configuration passport, then preview
 * and print it or save it as PDF. Check boxes choose between all settings or only those that
 * differ from the factory ones, and whether secrets are shown. info() and options() read the
 * widgets at each call, so the preview and the PDF always use what is entered at that moment. Both
 * pass source_.image along to the passport painter or the PDF writer.
 */
#include "ui/dialogs/passport_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

PassportDialog::PassportDialog(PassportSource source, QWidget* parent) : QDialog(parent), source_(std::move(source))
{
    setObjectName("PassportDialog");
    setWindowTitle(tr("Паспорт конфигурации"));
    auto* form = new QFormLayout;
    site = new QLineEdit(source_.info.site, this);
    site->setObjectName("PassportSite");
    comment = new QLineEdit(source_.info.comment, this);
    comment->setObjectName("PassportComment");
    operatorName = new QLineEdit(source_.info.operatorName, this);
    operatorName->setObjectName("PassportOperator");
    form->addRow(tr("Объект:"), site);
    form->addRow(tr("Комментарий:"), comment);
    form->addRow(tr("Оператор:"), operatorName);
    // The IMEI row appears only when the source has one, shown as plain text and not editable.
    if (!source_.info.imei.isEmpty())
    {
        auto* imei = new QLabel(source_.info.imei, this);
        imei->setTextFormat(Qt::PlainText);
        form->addRow(QStringLiteral("IMEI:"), imei);
    }
    allSettings = new QCheckBox(tr("все параметры, а не только отличающиеся от заводских"), this);
    allSettings->setObjectName("PassportAllSettings");
    showSecrets = new QCheckBox(tr("показать пароли и коды"), this);
    showSecrets->setObjectName("PassportShowSecrets");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* previewButton = buttons->addButton(tr("Просмотр и печать..."), QDialogButtonBox::ActionRole);
    previewButton->setObjectName("PassportPreview");
    QPushButton* pdfButton = buttons->addButton(tr("Сохранить PDF"), QDialogButtonBox::ActionRole);
    pdfButton->setObjectName("PassportSavePdf");
    connect(previewButton, &QPushButton::clicked, this, &PassportDialog::preview);
    connect(pdfButton, &QPushButton::clicked, this, &PassportDialog::askAndSavePdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(allSettings);
    layout->addWidget(showSecrets);
    layout->addWidget(buttons);
}

passport::PassportInfo PassportDialog::info() const
{
    // Fields other than the three edited ones come unchanged from the source.
    passport::PassportInfo i = source_.info;
    i.site = site->text().trimmed();
    i.comment = comment->text().trimmed();
    i.operatorName = operatorName->text().trimmed();
    return i;
}

passport::PassportOptions PassportDialog::options() const
{
    return {.allSettings = allSettings->isChecked(), .showSecrets = showSecrets->isChecked()};
}

QString PassportDialog::savePdf(const QString& path)
{
    // Returns the writer's reason text, which askAndSavePdf takes as success when it is empty.
    return passport::WritePassportPdf(path, source_.image, info(), options());
}

void PassportDialog::preview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Паспорт конфигурации"));
    // Painted on every request from the preview, using the fields as they stand at that request.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { passport::PaintPassport(*p, source_.image, info(), options()); });
    dialog.exec();
}

void PassportDialog::askAndSavePdf()
{
    // The suggested file name carries the site when one is entered: site "North" suggests "паспорт
    // North.pdf", and an empty site suggests plain "паспорт.pdf".
    const QString name = site->text().trimmed().isEmpty() ? tr("паспорт") : tr("паспорт %1").arg(site->text().trimmed());
    // When askPdfFileName is set, it replaces the file dialog; an empty answer from either means
    // the user gave up.
    QString path = askPdfFileName ? askPdfFileName(name + QStringLiteral(".pdf"))
                                  : QFileDialog::getSaveFileName(this, tr("Сохранить PDF"), name + QStringLiteral(".pdf"),
                                                                 tr("Документы PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The check ignores case, so "a.PDF" is kept as it is and "a" becomes "a.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const QString reason = savePdf(path);
    if (!reason.isEmpty())
        QMessageBox::warning(this, tr("Сохранить PDF"), tr("Невозможно сохранить файл: %1: %2").arg(path, reason));
}

} // namespace zel
