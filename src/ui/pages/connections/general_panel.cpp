/*
 * Builds the general connection page and moves its values between the controls and a DeviceImage.
 * The constructor lays out a left column of passwords, PIN, SMS centre and a hidden address edit,
 * and a right column of command rules and lists. It then moves most of these into one frame and
 * adds the dialling-order list, the balance-request group with four preset buttons, and a red
 * warning label. unpackControls and packControls find each value's place with kit::fieldOf on the
 * control's object name, so renaming a control changes where it is stored.
 * CheckBoxSysPasswordClick matches the password edit's enabling to its box on construction, unpack
 * and pack.
 */
#include "ui/pages/connections/general_panel.h"

#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/kit/masks.h"

#include <QCoreApplication>

namespace zel {

namespace {

// Marked only for extraction; it is translated when shown, in CheckBoxSysPasswordClick. Nothing
// clears the label when the box is unticked again, so the text stays once set.
const char* const kSysPasswordWarning = QT_TRANSLATE_NOOP("GeneralPanel", "Административный пароль необходим для использования расширенного набора команд через SMS, а так же для "
    "защиты конфигурации устройства от модификации. После процедуры установки, запись и чтение конфигурации будут "
    "невозможны, без указания этого пароля. Действие нового пароля начнется с момента повторного запуска "
    "конфигуратора. Будьте внимательны, в случае утраты пароля его отмена возможна с помощью длительной процедуры, "
    "около 30 минут, при этом ранее настроенная конфигурация будет очищена, все параметры сбросятся к заводским. "
    "Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске программы.");

// One operator template. The caption names a radio button; applyBalancePreset copies command and
// keyword into the two balance edits, replacing whatever the user typed.
struct BalancePreset {
    const char* caption;
    const char* command;
    const char* keyword;
};
// The keywords' trailing blanks are part of the operators' answers.
constexpr BalancePreset kPresets[4] = {
    {QT_TRANSLATE_NOOP("GeneralPanel", "МТС"), "*100#", QT_TRANSLATE_NOOP("GeneralPanel", "Баланс:")},
    {QT_TRANSLATE_NOOP("GeneralPanel", "Билайн"), "*102#", QT_TRANSLATE_NOOP("GeneralPanel", "Баланс ")},
    {QT_TRANSLATE_NOOP("GeneralPanel", "Мегафон"), "*100#", ""},
    {QT_TRANSLATE_NOOP("GeneralPanel", "Теле 2"), "*105#", "OCTATOK "},
};

// Left-column edits start here: label x 8 plus label width 174 plus a 4-pixel gap.
constexpr int kEditX = 186;

// The button is owned by parent through Qt's parent-child deletion; the object name lets it be
// found by name like the kit controls.
QRadioButton* radio(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    r->setGeometry(place);
    return r;
}
// Right-column widgets are 354 pixels wide (or a label plus a list at x 590, 110 wide), so they
// all end at x 700.
constexpr int kRightX = 346;

} // namespace

// Widgets are first placed in page coordinates, then the loop below moves some into GroupBox6.
// Signals are connected after that, and CheckBoxSysPasswordClick runs last so the first enabling
// matches the box.
GeneralConnectionPanel::GeneralConnectionPanel(QWidget* parent)
    : SectionPanel(QStringLiteral("Panel1"), QStringLiteral("Label15"), parent)
{
    // Passwords, PIN and SMS centre (left column).
    CheckBoxSysPassword =
        kit::check(this, "CheckBoxSysPassword", QCoreApplication::translate("GeneralPanel", "Использовать административный пароль"), QRect(8, 34, 320, 20));
    // Kept as a member, unlike the other labels, because CheckBoxSysPasswordClick greys it
    // together with the edit.
    Label84 = kit::label(this, "Label84", QCoreApplication::translate("GeneralPanel", "Административный пароль"), QRect(8, 61, 174, 16));
    MaskEditSysPassword = kit::maskEdit(this, "MaskEditSysPassword", "nnnnnnnn; ", QRect(kEditX, 58, 100, 21));
    kit::label(this, "Label72", QCoreApplication::translate("GeneralPanel", "Пароль SMS управления"), QRect(8, 87, 174, 16));
    MaskEditPassword = kit::maskEdit(this, "MaskEditPassword", "nnnnnnnn; ", QRect(kEditX, 84, 100, 21));
    kit::label(this, "Label73", QCoreApplication::translate("GeneralPanel", "Пароль DTMF управления"), QRect(8, 113, 174, 16));
    MaskEditDTMFPass = kit::maskEdit(this, "MaskEditDTMFPass", "0000; ", QRect(kEditX, 110, 60, 21));
    kit::label(this, "Label70", QCoreApplication::translate("GeneralPanel", "PIN-код SIM карты"), QRect(8, 139, 174, 16));
    MaskEditPIN = kit::maskEdit(this, "MaskEditPIN", "00000000; ", QRect(kEditX, 136, 100, 21));
    kit::label(this, "Label8", QCoreApplication::translate("GeneralPanel", "Номер SMS центра"), QRect(8, 165, 174, 16));
    MaskEditSMSCA = kit::maskEdit(this, "MaskEditSMSCA", "#00000000000000; ", QRect(kEditX, 162, 140, 21));
    // Kept hidden; still packed and unpacked.
    LabelModBusAddress = kit::label(this, "LabelModBusAddress", QCoreApplication::translate("GeneralPanel", "Адрес в сети Modbus"), QRect(8, 191, 174, 16));
    // Hidden, but unpack and pack still read and write its byte, and editingFinished still
    // normalises it to 1-247.
    EditModBusAddress = kit::edit(this, "EditModBusAddress", QRect(kEditX, 188, 60, 21), 3);
    LabelModBusAddress->setVisible(false);
    EditModBusAddress->setVisible(false);

    // Commands and acknowledgements (right column).
    CheckBoxACK =
        kit::check(this, "CheckBoxACK", QCoreApplication::translate("GeneralPanel", "Всегда подтверждать выполнение SMS команды"), QRect(kRightX, 34, 354, 20));
    CheckBoxControlOnlyList = kit::check(this, "CheckBoxControlOnlyList", QCoreApplication::translate("GeneralPanel", "SMS управление только с телефонов из списка"),
                                         QRect(kRightX, 56, 354, 20));
    CheckBoxDTMFControlOnlyList =
        kit::check(this, "CheckBoxDTMFControlOnlyList", QCoreApplication::translate("GeneralPanel", "DTMF управление только с телефонов из списка"),
                   QRect(kRightX, 78, 354, 20));
    kit::label(this, "Label131", QCoreApplication::translate("GeneralPanel", "Не выполнять SMS команды старше"), QRect(kRightX, 107, 230, 16));
    // Created with no items; setUpOnce fills it.
    ComboBoxOutdatedMsgTime = kit::list(this, "ComboBoxOutdatedMsgTime", {}, QRect(590, 104, 110, 21), kit::kWidePopup);
    kit::label(this, "Label129", QCoreApplication::translate("GeneralPanel", "Пауза между соединениями, сек."), QRect(kRightX, 133, 230, 16));
    ComboBoxCall2CallPauseX10S =
        kit::catalogueList(this, "ComboBoxCall2CallPauseX10S", QRect(590, 130, 110, 21), kit::kWidePopup);

    // Its children are placed in the group's own coordinates, not the page's.
    GroupBoxOutDataParam = kit::group(this, "GroupBoxOutDataParam", QCoreApplication::translate("GeneralPanel", " Тип модемного соединения для исходящих вызовов "),
                                      QRect(kRightX, 156, 354, 50));
    ComboBoxDATAProtocol =
        kit::catalogueList(GroupBoxOutDataParam, "ComboBoxDATAProtocol", QRect(8, 20, 160, 21), kit::kWidePopup);
    LabelDevId = kit::label(GroupBoxOutDataParam, "LabelDevId", QCoreApplication::translate("GeneralPanel", "Идентификатор"), QRect(176, 23, 80, 16));
    MaskEditDevId = kit::edit(GroupBoxOutDataParam, "MaskEditDevId", QRect(260, 20, 86, 21), 8);
    LabelDevId->setVisible(false);
    MaskEditDevId->setVisible(false);

    // Passwords and the rules for commands share one frame; the controls keep their
    // places on the page and move 10 pixels down under its caption.
    GroupBox6 = kit::group(this, "GroupBox6", QCoreApplication::translate("GeneralPanel", " Пароли и управление "), QRect(4, 28, 700, 194));
    // Moves every direct child at y 30 or below, except the frame itself. Children above that line
    // stay on the page. The frame sits at (4, 28), so a shift of (-4, -28) would keep each place;
    // -18 moves it 10 pixels lower. Example: the administrative password edit at page (186, 58)
    // becomes (182, 40) in the frame, which is (186, 68) on the page. GroupBoxOutDataParam moves
    // together with its children.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == GroupBox6 || w->y() < 30)
            continue;
        const QRect place = w->geometry().translated(-4, -18);
        // Qt hides a widget whenever its parent changes, so the hidden state is saved first and
        // restored after. This keeps the Modbus label and edit hidden and shows all the others
        // again.
        const bool hidden = w->isHidden();
        w->setParent(GroupBox6);
        w->setGeometry(place);
        w->setHidden(hidden);
    }

    // Created after the loop, so it stays a direct child of the page in page coordinates.
    kit::label(this, "Label128", QCoreApplication::translate("GeneralPanel", "Порядок дозвона по соединениям"), QRect(8, 231, 220, 16));
    ComboBoxDialPriority = kit::catalogueList(this, "ComboBoxDialPriority", QRect(232, 228, 468, 21), kit::kWidePopup);

    // Balance request.
    GroupBoxBalance = kit::group(this, "GroupBox13", QCoreApplication::translate("GeneralPanel", " Запрос баланса "), QRect(8, 254, 692, 138));
    kit::label(GroupBoxBalance, "Label49", QCoreApplication::translate("GeneralPanel", "USSD команда"), QRect(8, 23, 130, 16));
    MaskEditBalansReqCMD = kit::edit(GroupBoxBalance, "MaskEditBalansReqCMD", QRect(142, 20, 90, 21), 8);
    kit::label(GroupBoxBalance, "Label50", QCoreApplication::translate("GeneralPanel", "Ключевое слово"), QRect(8, 49, 130, 16));
    MaskEditBalansIdWord = kit::edit(GroupBoxBalance, "MaskEditBalansIdWord", QRect(142, 46, 90, 21), 8);
    kit::label(GroupBoxBalance, "Label41", QCoreApplication::translate("GeneralPanel", "Порог баланса"), QRect(8, 75, 130, 16));
    // Packed as 16 bits; values above 65535 or below 0 store 65535.
    EditBalansMinVal = kit::edit(GroupBoxBalance, "EditBalansMinVal", QRect(142, 72, 90, 21), 5);
    kit::label(GroupBoxBalance, "Label42", QCoreApplication::translate("GeneralPanel", "Период запроса, ч."), QRect(8, 101, 130, 16));
    // Packed as one byte; values above 255 or below 0 store 255.
    EditReqPeriodH = kit::edit(GroupBoxBalance, "EditReqPeriodH", QRect(142, 98, 90, 21), 3);

    GroupBoxPresets =
        kit::group(GroupBoxBalance, "GroupBox12", QCoreApplication::translate("GeneralPanel", " Предустановленные шаблоны "), QRect(244, 14, 210, 114));
    // Pointers to the members let one loop fill the four named fields. Index i is the same for the
    // button, kPresets[i] and applyBalancePreset(i).
    QRadioButton** radios[4] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    for (int i = 0; i < 4; ++i) {
        *radios[i] = radio(GroupBoxPresets, QStringLiteral("RadioButton%1").arg(i + 1),
                           QCoreApplication::translate("GeneralPanel", kPresets[i].caption), QRect(10, 20 + 22 * i, 150, 20));
        // i is captured by value, so each button applies its own template. clicked fires only on
        // user action, so setting a button from code does not overwrite the edits.
        connect(*radios[i], &QRadioButton::clicked, this, [this, i] { applyBalancePreset(i); });
    }
    StaticText1 =
        kit::messageLabel(GroupBoxBalance, "StaticText1",
                          QCoreApplication::translate("GeneralPanel", "Баланс запрашивается USSD командой с заданным периодом. Если сумма, следующая в "
                          "ответе оператора за ключевым словом, не больше порога, контроллер сообщит о низком "
                          "балансе. Период 0 отключает запрос."),
                          QRect(462, 18, 222, 110));

    // Starts empty; CheckBoxSysPasswordClick sets the text only while the box is ticked.
    LabelSharedParWarningMsg = kit::messageLabel(this, "LabelSharedParWarningMsg", QString(), QRect(8, 394, 692, 96));
    kit::setBold(LabelSharedParWarningMsg);
    kit::setTextColour(LabelSharedParWarningMsg, Qt::red);

    // Qt runs slots in connection order, so the enabling is updated before the change is noted.
    connect(CheckBoxSysPassword, &QCheckBox::clicked, this, &GeneralConnectionPanel::CheckBoxSysPasswordClick);
    // The page shows a stored password without storing it back until the box is used;
    // from then on the box and the edit decide, also when they empty it.
    connect(CheckBoxSysPassword, &QCheckBox::clicked, this, [this] { noteUserChange("MaskEditSysPassword"); });
    // textEdited fires only for typing, not for setText, so filling the edit during unpack does
    // not count as a user change.
    connect(MaskEditSysPassword, &QLineEdit::textEdited, this, [this] { noteUserChange("MaskEditSysPassword"); });
    connect(EditModBusAddress, &QLineEdit::editingFinished, this, &GeneralConnectionPanel::EditModBusAddressExit);

    // Hidden in the form's design, shown once the window exists.
    GroupBoxOutDataParam->setVisible(true);
    // Matches the edit and label to the box's state at construction.
    CheckBoxSysPasswordClick();
}

// Sixteen items: "---" at index 0, then index i stands for 2·i minutes. Example: index 3 is "6
// Min.", index 15 is "30 Min.".
void GeneralConnectionPanel::setUpOnce()
{
    QStringList items{QStringLiteral("---")};
    for (int i = 1; i <= 15; ++i)
        items << QString::number(2 * i) + QStringLiteral(" Min.");
    kit::refillList(ComboBoxOutdatedMsgTime, items);
}

// Enables or greys the edit and label together. It sets the warning only in the ticked case and
// never clears it.
void GeneralConnectionPanel::CheckBoxSysPasswordClick()
{
    const bool on = CheckBoxSysPassword->isChecked();
    MaskEditSysPassword->setEnabled(on);
    Label84->setEnabled(on);
    if (on)
        LabelSharedParWarningMsg->setText(QCoreApplication::translate("GeneralPanel", kSysPasswordWarning));
}

// Indexes outside 0-3 do nothing. The command also goes through translate, which returns the text
// unchanged when no translation exists.
void GeneralConnectionPanel::applyBalancePreset(int preset)
{
    if (preset < 0 || preset > 3)
        return;
    MaskEditBalansReqCMD->setText(QCoreApplication::translate("GeneralPanel", kPresets[preset].command));
    MaskEditBalansIdWord->setText(QCoreApplication::translate("GeneralPanel", kPresets[preset].keyword));
}

namespace {
// Sets the text only if trimming changed it, because setText clears the line edit's undo history.
void trimEdit(QLineEdit* edit)
{
    const QString trimmed = edit->text().trimmed();
    if (edit->text() != trimmed)
        edit->setText(trimmed);
}

// 1-247; 0, negatives and non-numbers become 1.
int modbusAddress(const QString& trimmed)
{
    // Example: "12" gives 12, "300" gives 247, "0" or "-5" gives 1. Any value of 248 or more is
    // capped.
    const long long v = kit::parseNumber(trimmed, 0);
    if (v >= 248)
        return 247;
    if (v <= 0)
        return 1;
    return static_cast<int>(v);
}

// Threshold and period: over-range and negative values store the upper bound.
std::uint32_t clampedUnsigned(const QString& trimmed, std::uint32_t limit)
{
    // Example with limit 255: "42" gives 42, "300" gives 255, "-1" also gives 255.
    const long long v = kit::parseNumber(trimmed, 0);
    if (v < 0 || v > static_cast<long long>(limit))
        return limit;
    return static_cast<std::uint32_t>(v);
}
} // namespace

// Rewrites the shown text as the clamped number. Example: "  0 " becomes "1", "500" becomes "247".
void GeneralConnectionPanel::EditModBusAddressExit()
{
    EditModBusAddress->setText(QString::number(modbusAddress(EditModBusAddress->text().trimmed())));
}

// The password box is not read from the image here; the first call only re-applies the enabling
// for the box as it stands. Text fields are read with the offset and width looked up by object
// name.
void GeneralConnectionPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    CheckBoxSysPasswordClick();
    auto showText = [&](QLineEdit* edit) {
        const FieldDef& f = kit::fieldOf(edit->objectName());
        edit->setText(image.text(f.offset, f.width));
    };
    // The keyword edit is read like the others but is packed on its own path below.
    for (QLineEdit* e : {MaskEditSysPassword, MaskEditPassword, MaskEditSMSCA, MaskEditPIN, MaskEditDTMFPass,
                         MaskEditBalansReqCMD, MaskEditBalansIdWord})
        showText(e);
    for (QCheckBox* c : {CheckBoxACK, CheckBoxControlOnlyList, CheckBoxDTMFControlOnlyList})
        kit::unpackFlag(image, c);
    for (QComboBox* c : {ComboBoxCall2CallPauseX10S, ComboBoxDialPriority, ComboBoxOutdatedMsgTime,
                         ComboBoxDATAProtocol})
        kit::unpackList(image, c);
    // Numbers are shown as stored, with no range check. A stored address 0 shows as "0" and only
    // becomes 1 on leaving the edit or on the next pack.
    EditBalansMinVal->setText(QString::number(image.u16(kit::fieldOf("EditBalansMinVal").offset)));
    EditReqPeriodH->setText(QString::number(image.byte(kit::fieldOf("EditReqPeriodH").offset)));
    EditModBusAddress->setText(QString::number(image.byte(kit::fieldOf("EditModBusAddress").offset)));
}

// Order matters. The password edit is cleared before it is written, so an unticked box stores the
// cleared text. The later calls then store each field.
void GeneralConnectionPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    // The administrative password reaches the image only while the box is ticked.
    if (!CheckBoxSysPassword->isChecked())
        MaskEditSysPassword->clear();
    CheckBoxSysPasswordClick();

    // Masked edits are read as shown, so blanks inside the text stay where the user left them.
    auto storeText = [&](QLineEdit* edit) {
        const FieldDef& f = kit::fieldOf(edit->objectName());
        // displayText is used here, not text.
        image.setText(f.offset, f.width, kit::trimControl(edit->displayText()));
    };
    for (QLineEdit* e : {MaskEditSysPassword, MaskEditPassword, MaskEditSMSCA, MaskEditPIN, MaskEditDTMFPass,
                         MaskEditBalansReqCMD})
        storeText(e);
    const FieldDef& sms = kit::fieldOf("MaskEditSMSCA");
    // Works on the bytes just written for the SMS centre, so it has to come after storeText.
    RemoveSpaces(image, sms.offset, sms.width);
    // The keyword's trailing blanks belong to it.
    const FieldDef& keyword = kit::fieldOf("MaskEditBalansIdWord");
    // Read with text() rather than displayText() and passed through kit::trimControlLeft instead
    // of kit::trimControl.
    image.setText(keyword.offset, keyword.width, kit::trimControlLeft(MaskEditBalansIdWord->text()));

    for (QCheckBox* c : {CheckBoxACK, CheckBoxControlOnlyList, CheckBoxDTMFControlOnlyList})
        kit::packFlag(image, c);
    for (QComboBox* c : {ComboBoxCall2CallPauseX10S, ComboBoxDialPriority, ComboBoxOutdatedMsgTime,
                         ComboBoxDATAProtocol})
        kit::packList(image, c);

    // The edits are tidied only when there is something to tidy, so that checking a
    // text while it is typed (a pack into a copy) keeps the edit's own undo.
    trimEdit(EditBalansMinVal);
    // Example: "70000" stores 65535, "120" stores 120.
    image.setU16(kit::fieldOf("EditBalansMinVal").offset,
                 static_cast<std::uint16_t>(clampedUnsigned(EditBalansMinVal->text(), 65535)));
    trimEdit(EditReqPeriodH);
    image.setByte(kit::fieldOf("EditReqPeriodH").offset,
                  static_cast<std::uint8_t>(clampedUnsigned(EditReqPeriodH->text(), 255)));
    // The edit is only trimmed here, not clamped. A shown "0" stays "0" in the edit while 1 is
    // stored.
    trimEdit(EditModBusAddress);
    image.setByte(kit::fieldOf("EditModBusAddress").offset,
                  static_cast<std::uint8_t>(modbusAddress(EditModBusAddress->text())));
}

} // namespace zel
