/*
 * Runs a modal countdown before a configuration reset: a progress bar starting at startSeconds
 * loses one per second on Timer1, and the label under it shows the bar's value. Each tick first
 * asks controllerLost_ and rejects when it reports a loss; at zero the dialog sets completed_ and
 * accepts. Escape and window close requests are refused. Only the cancel button, a lost controller
 * or the end of the countdown close it, and each sets closingByCode_ first.
 */
#include "ui/dialogs/clear_config_dialog.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace zel {

TFormClearConfig::TFormClearConfig(std::function<bool()> controllerLost, int startSeconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      controllerLost_(std::move(controllerLost))
{
    setObjectName("FormClearConfig");
    // Laid out for the main window's font: take it rather than the desktop default.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QCoreApplication::translate("ClearConfigDialog", "Сброс конфигурации"));
    setModal(true);
    setFixedSize(361, 161);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setText(QCoreApplication::translate("ClearConfigDialog", "Через указанное время будет произведен сброс параметров конфигурации к заводским, пароль защиты "
        "конфигурации будет сброшен. Не отключайте контроллер от PC, связь не должна прерываться, иначе "
        "процедуру сброса придется повторить сначала."));
    Label1->setGeometry(8, 8, 345, 72);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimum(0);
    // A negative start is taken as zero, so the first tick already accepts.
    ProgressBar1->setMaximum(std::max(startSeconds, 0));
    ProgressBar1->setValue(std::max(startSeconds, 0));
    ProgressBar1->setGeometry(8, 88, 345, 17);

    LabelCountDoenSec = new QLabel(this);
    LabelCountDoenSec->setObjectName("LabelCountDoenSec");
    LabelCountDoenSec->setGeometry(8, 116, 160, 17);

    Button1 = new QPushButton(QCoreApplication::translate("ClearConfigDialog", "Отмена"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(278, 128, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Set before reject() so closeEvent lets the close through.
        closingByCode_ = true;
        reject();
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormClearConfig::Timer1Timer);
    Timer1->start();

    showRemaining();
}

void TFormClearConfig::showRemaining()
{
    LabelCountDoenSec->setText(QString::number(ProgressBar1->value()) + QCoreApplication::translate("ClearConfigDialog", " Сек."));
}

void TFormClearConfig::Timer1Timer()
{
    // An empty callback skips the check, leaving only the countdown.
    if (controllerLost_ && controllerLost_()) {
        Timer1->stop();
        closingByCode_ = true;
        reject();
        return;
    }
    // Example: startSeconds 3 shows 3, then 2, 1, 0 on three ticks. The fourth tick finds 0 and
    // accepts, about four seconds after the start.
    if (ProgressBar1->value() > 0) {
        ProgressBar1->setValue(ProgressBar1->value() - 1);
        showRemaining();
        return;
    }
    Timer1->stop();
    completed_ = true;
    closingByCode_ = true;
    accept();
}

void TFormClearConfig::keyPressEvent(QKeyEvent* event)
{
    // Ignoring Escape keeps QDialog from rejecting on it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormClearConfig::closeEvent(QCloseEvent* event)
{
    // Only the cancel button and the countdown end the dialog.
    if (!closingByCode_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace zel
