/*
 * Modal dialog that asks for one number: a label, a ten-character edit that starts at "0", and OK
 * and Cancel buttons at fixed coordinates in a fixed 290 x 82 window. OK, or Enter in the edit,
 * runs accept(), which leniently parses the edit into the stored value and then closes the dialog.
 * Cancel and Esc leave that value as it was. Each time the dialog is shown, it moves itself to the
 * centre of its screen's available area.
 */
#include "ui/pages/inputs/calibration_dialog.h"

#include "ui/pages/inputs/input_values.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zel {

TFormCalibration::TFormCalibration(QWidget* parent) : QDialog(parent)
{
    setObjectName("TFormCalibration");
    // Laid out for the main window's font: take it rather than the desktop default.
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QCoreApplication::translate("CalibrationDialog", "Калибровка входа"));
    setModal(true);
    auto* label = new QLabel(QCoreApplication::translate("CalibrationDialog", "Введите желаемое значение "), this);
    label->setObjectName("Label1");
    label->setGeometry(12, 14, 170, 20);
    MaskEditNeedVal = new QLineEdit(QStringLiteral("0"), this);
    MaskEditNeedVal->setObjectName("MaskEditNeedVal");
    MaskEditNeedVal->setMaxLength(10);
    MaskEditNeedVal->setGeometry(186, 12, 90, 22);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(60, 46, 80, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("Button2");
    cancel->setGeometry(150, 46, 80, 25);
    connect(ok, &QPushButton::clicked, this, &TFormCalibration::accept);
    connect(cancel, &QPushButton::clicked, this, &TFormCalibration::reject);
    // Enter in the edit accepts, like the OK button; Esc rejects (QDialog).
    connect(MaskEditNeedVal, &QLineEdit::returnPressed, this, &TFormCalibration::accept);
    setFixedSize(290, 82);
}

void TFormCalibration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With no screen, the dialog keeps whatever position Qt gave it.
    if (const QScreen* desktop = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFormCalibration::accept()
{
    // The text is parsed before QDialog::accept() so that exec() returns with desiredValue()
    // already set.
    desired_ = inputs::parseLenientDecimal(MaskEditNeedVal->text());
    QDialog::accept();
}

} // namespace zel
