/*
 * Draws the input terminal picture and builds the page of settings shared by all inputs.
 * InputTerminalsPicture paints two boards with their terminal strips and two example loops, each
 * placed from the widget's current width and height. InputsGeneralPanel lays out four lists in
 * three group boxes beside that picture, which stays hidden until prepare shows it. unpackControls
 * and packControls move the same four list selections between the DeviceImage and the lists.
 */
#include "ui/pages/inputs/inputs_general_panel.h"

#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPainter>

namespace zel {

using namespace inputs;

InputTerminalsPicture::InputTerminalsPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("ImageZEL470InsTP207");
}

// Everything is placed from width() and height(), so the drawing follows the widget's size. With
// the 340 by 452 geometry set in the panel, the main board is 140 wide and 332 high, and the
// expansion board is 221 high.
void InputTerminalsPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    QFont small = font();
    small.setPointSize(7);
    p.setFont(small);

    // Terminal strip: a box with a screw, its name beside it.
    auto terminal = [&](int x, int y, const QString& name, bool labelLeft) {
        // Each terminal is a 16 by 14 box with a round screw and a slot. Its name sits in a
        // 40-pixel box to the left, right-aligned, or to the right, left-aligned.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(70, 150, 70));
        p.drawRect(x, y, 16, 14);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPoint(x + 8, y + 7), 4, 4);
        p.drawLine(x + 5, y + 7, x + 11, y + 7);
        const QRect text = labelLeft ? QRect(x - 44, y, 40, 14) : QRect(x + 20, y, 40, 14);
        p.drawText(text, (labelLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, name);
    };

    const int w = width();
    // Main board with inputs 1 to 8, the sensor power port and ground.
    const QRect board(20, 16, w / 2 - 30, height() - 120);
    p.setPen(QPen(Qt::darkGreen, 2));
    p.setBrush(QColor(225, 240, 225));
    p.drawRoundedRect(board, 6, 6);
    p.setPen(Qt::black);
    p.drawText(board.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("ZEL470"));
    const QStringList mainTerminals{"10VS", "GND", "IN1", "IN2", "IN3", "IN4",
                                    "IN5",  "IN6", "IN7", "IN8", "GND"};
    // Spacing splits the board below its title among the eleven terminals: (332 - 40) / 11 = 26
    // pixels. The floor of 16 keeps the 14-pixel boxes apart on a small widget.
    const int step = std::max(16, (board.height() - 40) / static_cast<int>(mainTerminals.size()));
    for (int i = 0; i < mainTerminals.size(); ++i)
        terminal(board.right() - 18, board.top() + 28 + i * step, mainTerminals[i], true);

    // Expansion board with inputs 9 to 14.
    const QRect extension(w / 2 + 10, 16, w / 2 - 30, (height() - 120) * 2 / 3);
    p.setPen(QPen(Qt::darkBlue, 2));
    p.setBrush(QColor(225, 230, 245));
    p.drawRoundedRect(extension, 6, 6);
    p.setPen(Qt::black);
    p.drawText(extension.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("TP207"));
    const QStringList extTerminals{"IN9", "IN10", "IN11", "IN12", "IN13", "IN14", "GND"};
    // Same split for seven terminals: (221 - 40) / 7 = 25 pixels. These terminals sit on the
    // board's left edge with their names to the right, facing the main board.
    const int extStep = std::max(16, (extension.height() - 40) / static_cast<int>(extTerminals.size()));
    for (int i = 0; i < extTerminals.size(); ++i)
        terminal(extension.left() + 2, extension.top() + 28 + i * extStep, extTerminals[i], false);

    // A ribbon between the boards.
    p.setPen(QPen(Qt::gray, 3));
    // The ribbon runs from the main board's right edge to the expansion board's left edge, 12
    // pixels below their tops.
    p.drawLine(board.right(), board.top() + 12, extension.left(), extension.top() + 12);

    // Two example loops: a normally closed contact powered from 10VS, and a sensor
    // powered by its own loop.
    p.setPen(QPen(Qt::red, 1.5));
    // The loops are drawn in the 120 pixels left free below the main board. The two lines are 44
    // pixels apart, and each caption goes just under its line.
    const int y0 = board.bottom() + 20;
    p.drawLine(20, y0, w - 20, y0);
    p.setPen(Qt::black);
    // Captions use the panel's translation context, so they are translated together with the
    // panel's other texts.
    p.drawText(QRect(20, y0 + 4, w - 40, 16), Qt::AlignLeft, QCoreApplication::translate("InputsGeneralPanel", "10VS → датчик → IN1 … IN14"));
    p.setPen(QPen(Qt::blue, 1.5));
    p.drawLine(20, y0 + 44, w - 20, y0 + 44);
    p.setPen(Qt::black);
    p.drawText(QRect(20, y0 + 48, w - 40, 16), Qt::AlignLeft, QCoreApplication::translate("InputsGeneralPanel", "GND → контакт → IN"));
}

// Left column: the picture from x 4, 340 wide. Right column: three group boxes at x 352, each 352
// wide, stacked from y 32 with a 6-pixel gap between them.
InputsGeneralPanel::InputsGeneralPanel(QWidget* parent) : SectionPanel("Panel7", QString(), parent)
{
    QLabel* title = kit::label(this, "Label69", QCoreApplication::translate("InputsGeneralPanel", "Входы - общие параметры"), QRect(8, 4, 690, 24));
    kit::setTitleFont(title);

    ImageZEL470InsTP207 = new InputTerminalsPicture(this);
    ImageZEL470InsTP207->setGeometry(4, 32, 340, 452);
    // Kept hidden at construction; only prepare makes it visible.
    ImageZEL470InsTP207->setVisible(false);

    const int gx = 352, gw = 352;
    QGroupBox* port =
        kit::group(this, "GroupBox45", QCoreApplication::translate("InputsGeneralPanel", " Порт питания датчиков (10VS) "), QRect(gx, 32, gw, 86));
    ComboBoxPortPwrSensAllOn =
        kit::catalogueList(port, "ComboBoxPortPwrSensAllOn", QRect(8, 18, 336, 22), kit::kRows16);
    kit::wrappedLabel(port, "Label162", QCoreApplication::translate("InputsGeneralPanel", "Время восстановления опроса входов после подачи питания"),
                      QRect(8, 46, 244, 30));
    ComboBoxNoScaningTimeAftArm =
        kit::catalogueList(port, "ComboBoxNoScaningTimeAftArm", QRect(256, 50, 88, 22), kit::kRows16);

    QGroupBox* loop =
        kit::group(this, "GroupBox17", QCoreApplication::translate("InputsGeneralPanel", " Питание по шлейфу со сбросом "), QRect(gx, 124, gw, 70));
    kit::wrappedLabel(
        loop, "Label82",
        QCoreApplication::translate("InputsGeneralPanel", "Время снятия питания в случае формирования тревоги от любого ассоциированного входа"),
        QRect(8, 18, 244, 46));
    ComboBoxLoopPwrResetTime =
        kit::catalogueList(loop, "ComboBoxLoopPwrResetTime", QRect(256, 30, 88, 22), kit::kRows16);

    QGroupBox* power = kit::group(this, "GroupBox18", QCoreApplication::translate("InputsGeneralPanel", " Включение устройства "), QRect(gx, 200, gw, 70));
    kit::wrappedLabel(
        power, "Label96",
        QCoreApplication::translate("InputsGeneralPanel", "Задержка опроса входов при включении или при выходе из режима пониженного потребления"),
        QRect(8, 18, 244, 46));
    ComboBoxNoScaningTimeAftReset =
        kit::catalogueList(power, "ComboBoxNoScaningTimeAftReset", QRect(256, 30, 88, 22), kit::kRows16);
}

// The page number is not used, since this panel serves one page. The only step is revealing the
// picture.
void InputsGeneralPanel::prepare(int page)
{
    Q_UNUSED(page);
    ImageZEL470InsTP207->setVisible(true);
}

void InputsGeneralPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // kit::unpackList gets only the image and the list, so the field it reads is found from the
    // list itself. The same four lists must appear in packControls.
    for (QComboBox* list : {ComboBoxNoScaningTimeAftReset, ComboBoxPortPwrSensAllOn, ComboBoxNoScaningTimeAftArm,
                            ComboBoxLoopPwrResetTime})
        kit::unpackList(image, list);
}

void InputsGeneralPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // Mirrors the list in unpackControls. A list added to only one of the two loops would either
    // show a value that is never stored, or store one that is never shown.
    for (const QComboBox* list : {ComboBoxNoScaningTimeAftReset, ComboBoxPortPwrSensAllOn, ComboBoxNoScaningTimeAftArm,
                                  ComboBoxLoopPwrResetTime})
        kit::packList(image, list);
}

} // namespace zel
