/*
 * Builds the device page: identity, GSM, guard mode, scenario, input and output lamps, and the
 * action line with its progress bar. Buttons only emit deviceCommandRequested with byte payloads
 * from the device_commands helpers; other code sends them and pushes results back through
 * showIdentity, showDeviceStatus, showLiveUnknown, setActionText and showMonitorActionText.
 * failureKept_ is the state those text setters share: a red text sets it, and while it is set
 * monitor texts other than red and page entry leave the label alone, until beginAction clears it.
 * shownIdentity reads back whatever the identity labels show, and the support mail address is
 * built from that.
 */
#include "ui/pages/device/device_panel.h"

#include <QCoreApplication>
#include <cstring>

#include "link/link_texts.h"
#include "ui/interface_texts.h"
#include "ui/pages/device/device_commands.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/live_unknown.h"

#include <QDesktopServices>
#include <QLocale>
#include <QPalette>

namespace zel {

namespace {

// Design texts shown before the first identification.
const QString kDashName = QStringLiteral("- - - - - - - -");
// These are what the identity labels show until showIdentity runs, so shownIdentity returns them
// if no controller was identified.
const QString kDashVersion = QStringLiteral("- - . - -");
const QString kDashDate = QStringLiteral("- -  - -  - - - -");
const QString kDashCountry = QStringLiteral("- - -");
const QString kDashImei = QStringLiteral("- - - - - - - - - - - - - - -");
const QString kDashIdentifier =
    QStringLiteral("- - - - - - - -  - - - - - - - -  - - - - - - - -  - - - - - - - -  ");

// Only marked for translation here; each is translated where it is shown.
const char* const kBalancePrefix = QT_TRANSLATE_NOOP("DevicePanel", "Баланс лицевого счета: ");
const char* const kSimulateHint = QT_TRANSLATE_NOOP("DevicePanel", "Имитировать активизацию входа");
// The link failure codes say nothing to an installer; the action label explains them.
const char* const kActionHint = QT_TRANSLATE_NOOP("DevicePanel", "Коды ошибок передачи данных:\n"
    "код 1 — контроллер не ответил вовремя;\n"
    "код 2 — ответ контроллера пришёл искажённым (не сошлась контрольная сумма);\n"
    "код 3 — контроллер ответил не то, что ожидалось.\n"
    "Проверьте кабель, выбранный порт и питание контроллера.");

// A sunken frame with an auto-filled background, so the Window colour set by paint shows as a
// lamp.
QLabel* indicator(QWidget* parent, const QString& name, const QRect& r)
{
    auto* l = kit::label(parent, name, QString(), r);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    return l;
}

void paint(QWidget* w, const QColor& c)
{
    // Every monitor cycle repaints the lamps; an unchanged colour costs nothing then.
    QPalette p = w->palette();
    if (p.color(QPalette::Window) == c)
        return;
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// Simulation button of input n (1-16); the numbering of the form is not sequential.
QString inputButtonName(int n)
{
    // n = 12 gives Button37, n = 16 gives Button34; number 34 goes to input 16, which is why
    // inputs 10 to 14 start at 35.
    int number = n <= 9 ? 24 + n : 25 + n; // 1-9: Button25-33, 10-14: Button35-39
    if (n == 15)
        number = 40;
    if (n == 16)
        number = 34;
    return QStringLiteral("Button%1").arg(number);
}

} // namespace

// The title label comes from the base class. showLiveUnknown runs last because it paints lamps
// that the build steps create.
DevicePanel::DevicePanel(QWidget* parent) : SectionPanel(QStringLiteral("Panel10"), QStringLiteral("Label30"), parent)
{
    Label30 = title_;
    buildIdentityGroup();
    buildGsmGroup();
    buildModeGroup();
    buildScenarioGroup();
    buildInputGroup();
    buildOutputGroup();
    buildBottom();
    // No controller has answered yet.
    showLiveUnknown();
}

// Names of the identity captions, as the language file addresses them.
static QString captionName(const char* valueName)
{
    // Captions named here keep the form's names; any other value label gets "Caption_" plus its
    // own name, for example "Caption_iLabelDevSNLocked".
    static const std::pair<const char*, const char*> names[] = {
        {"iDeviceNameLabel", "Label48"}, {"iModificationLabel", "Label51"}, {"iHardVerLabel", "Label52"},
        {"iSoftVerLabel", "Label54"},    {"iBLLabel", "Label22"},           {"iDateLabel", "Label55"},
        {"iLabelCountryCode", "Label105"}, {"iGSMIMEILabel", "Label56"},    {"iLabelDevSN", "Label68"},
    };
    for (const auto& [value, caption] : names)
        if (std::strcmp(value, valueName) == 0)
            return QString::fromLatin1(caption);
    return QStringLiteral("Caption_") + QLatin1String(valueName);
}

void DevicePanel::buildIdentityGroup()
{
    GroupBoxDevId =
        kit::group(this, "GroupBox15", QCoreApplication::translate("DevicePanel", " Идентификатор устройства "), QRect(4, 30, 700, 116));
    // Creates the caption, then the value label 2 px to its right, and returns the value label,
    // which shows the design dashes until identification.
    auto row = [&](const char* caption, const char* name, const QString& design, int x, int y, int capW, int valW) {
        kit::label(GroupBoxDevId, captionName(name), QCoreApplication::translate("DevicePanel", caption), QRect(x, y, capW, 18));
        return kit::label(GroupBoxDevId, QLatin1String(name), design, QRect(x + capW + 2, y, valW, 18));
    };
    // Column 1: what the version checks read.
    iDeviceNameLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Устройство:"), "iDeviceNameLabel", kDashName, 8, 18, 126, 92);
    iModificationLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Модификация:"), "iModificationLabel", kDashName, 8, 36, 126, 92);
    iHardVerLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Аппаратная вер.:"), "iHardVerLabel", kDashVersion, 8, 54, 126, 92);
    iSoftVerLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Микропрограмма:"), "iSoftVerLabel", kDashVersion, 8, 72, 126, 92);
    iBLLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Версия загрузчика:"), "iBLLabel", kDashVersion, 8, 90, 126, 92);
    // Column 2.
    iDateLabel = row(QT_TRANSLATE_NOOP("DevicePanel", "Дата:"), "iDateLabel", kDashDate, 236, 18, 78, 150);
    iLabelCountryCode = row(QT_TRANSLATE_NOOP("DevicePanel", "Код страны:"), "iLabelCountryCode", kDashCountry, 236, 36, 78, 150);
    iGSMIMEILabel = row("GSM IMEI:", "iGSMIMEILabel", kDashImei, 236, 54, 78, 150);
    RegistrySiteLabel = kit::messageLabel(GroupBoxDevId, QStringLiteral("RegistrySiteLabel"), QString(), QRect(236, 76, 232, 34));
    // Registry text is shown literally, never as rich text.
    RegistrySiteLabel->setTextFormat(Qt::PlainText);
    // Column 3: the identifiers take two lines.
    auto identifier = [&](const char* caption, const char* name, int y) {
        kit::label(GroupBoxDevId, captionName(name), QCoreApplication::translate("DevicePanel", caption), QRect(474, y, 218, 16));
        return kit::messageLabel(GroupBoxDevId, QLatin1String(name), kDashIdentifier, QRect(474, y + 16, 218, 30));
    };
    iLabelDevSN = identifier(QT_TRANSLATE_NOOP("DevicePanel", "Уникальный идентификатор:"), "iLabelDevSN", 16);
    iLabelDevSNLocked = identifier(QT_TRANSLATE_NOOP("DevicePanel", "Привязка к идентификатору:"), "iLabelDevSNLocked", 64);
}

void DevicePanel::buildGsmGroup()
{
    QGroupBox* g = kit::group(this, "GroupBoxGSM", QStringLiteral(" GSM "), QRect(4, 150, 348, 90));
    kit::label(g, QStringLiteral("LabelSignalQuality"), QCoreApplication::translate("DevicePanel", "Уровень сигнала:"), QRect(8, 18, 110, 18));
    // The range 0 to 31 matches the clamp in showSignalLevel.
    ProgressBarSignalQuality = kit::bar(g, "ProgressBarSignalQuality", 0, 31, QRect(120, 20, 220, 14));
    LabelGSMState = kit::messageLabel(g, QStringLiteral("LabelGSMState"), QString(), QRect(8, 38, 332, 30));
    LabelBalans = kit::label(g, QStringLiteral("LabelBalans"), QString(), QRect(8, 68, 332, 18));
}

void DevicePanel::buildModeGroup()
{
    // Hidden at design; the window shows it once it is created (setUpOnce).
    GroupBoxMaunPerimInfo =
        kit::group(this, "GroupBoxMaunPerimInfo", QCoreApplication::translate("DevicePanel", " Режим "), QRect(4, 244, 348, 78));
    GroupBoxMaunPerimInfo->setVisible(false);
    PanelArmDisarmStatus = indicator(GroupBoxMaunPerimInfo, QStringLiteral("PanelArmDisarmStatus"),
                                     QRect(8, 20, 122, 50));
    PanelArmDisarmStatus->setAlignment(Qt::AlignCenter);
    kit::setBold(PanelArmDisarmStatus);
    Button18 = kit::button(GroupBoxMaunPerimInfo, QStringLiteral("Button18"), QCoreApplication::translate("DevicePanel", "Охрана"),
                           QRect(136, 18, 100, 24));
    Button19 = kit::button(GroupBoxMaunPerimInfo, QStringLiteral("Button19"), QCoreApplication::translate("DevicePanel", "Наблюдение"),
                           QRect(240, 18, 100, 24));
    Button22 = kit::button(GroupBoxMaunPerimInfo, QStringLiteral("Button22"), QCoreApplication::translate("DevicePanel", "Защита"),
                           QRect(136, 46, 100, 24));
    // The mode buttons change nothing locally; the lamp follows the next status shown.
    connect(Button18, &QPushButton::clicked, this, [this] { emit deviceCommandRequested(ControlPayload(ControlKind::Arm)); });
    connect(Button19, &QPushButton::clicked, this,
            [this] { emit deviceCommandRequested(ControlPayload(ControlKind::Observe)); });
    connect(Button22, &QPushButton::clicked, this,
            [this] { emit deviceCommandRequested(ControlPayload(ControlKind::Protect)); });
}

void DevicePanel::buildScenarioGroup()
{
    QGroupBox* g =
        kit::group(this, "GroupBox28", QCoreApplication::translate("DevicePanel", " Выполнить сценарий на выходе "), QRect(4, 326, 348, 52));
    ComboBoxTestOut = kit::list(g, QStringLiteral("ComboBoxTestOut"), {}, QRect(8, 20, 110, 22));
    ComboBoxTestScen = kit::list(g, QStringLiteral("ComboBoxTestScen"), {}, QRect(124, 20, 120, 22));
    // Placeholder item texts; prepare renames them from the reaction names.
    for (int i = 1; i <= kScenarioCount; ++i)
        ComboBoxTestScen->addItem(QCoreApplication::translate("DevicePanel", "сценарий %1").arg(i));
    ComboBoxTestScen->setCurrentIndex(0);
    Button20 = kit::button(g, QStringLiteral("Button20"), QCoreApplication::translate("DevicePanel", "Выполнить"), QRect(250, 19, 90, 24));
    connect(Button20, &QPushButton::clicked, this, [this] {
        // An empty payload, when no output or no scenario is selected, sends nothing.
        const QByteArray p = ScenarioPayload(ComboBoxTestOut->currentIndex(), ComboBoxTestScen->currentIndex());
        if (!p.isEmpty())
            emit deviceCommandRequested(p);
    });
}

void DevicePanel::buildInputGroup()
{
    GroupBoxInputIndicator =
        kit::group(this, "GroupBoxInputIndicator", QCoreApplication::translate("DevicePanel", " Состояние входов "), QRect(356, 150, 348, 76));
    for (int i = 0; i < 16; ++i) {
        // Sixteen 20 px columns; label, lamp and button of an input share one column.
        const int x = 10 + 20 * i;
        const int n = i + 1;
        inputLabel[size_t(i)] = kit::label(GroupBoxInputIndicator, QStringLiteral("LabelLed%1").arg(n),
                                           QString::number(n), QRect(x - 2, 18, 20, 14));
        inputLabel[size_t(i)]->setAlignment(Qt::AlignCenter);
        PanelLed[size_t(i)] = indicator(GroupBoxInputIndicator, QStringLiteral("PanelLed%1").arg(n), QRect(x, 34, 16, 14));
        QPushButton* b = kit::button(GroupBoxInputIndicator, inputButtonName(n), QString(), QRect(x, 50, 16, 16));
        b->setToolTip(QCoreApplication::translate("DevicePanel", kSimulateHint));
        // The Tag holds the zero-based index, the same value the simulation payload carries: input
        // 1 sends 0.
        b->setProperty("Tag", i);
        connect(b, &QPushButton::clicked, this, [this, i] { emit deviceCommandRequested(InputSimulationPayload(i)); });
        inputButton[size_t(i)] = b;
        // The controller has 14 wired inputs; 15 and 16 stay hidden.
        if (n > 14) {
            inputLabel[size_t(i)]->setVisible(false);
            PanelLed[size_t(i)]->setVisible(false);
            b->setVisible(false);
        }
    }
    // Input 9's button gives prepare the bottom edge for sizing the group.
    Button33 = inputButton[8];
}

void DevicePanel::buildOutputGroup()
{
    GroupBoxOutputIndicator =
        kit::group(this, "GroupBoxOutIndicator", QCoreApplication::translate("DevicePanel", " Состояние выходов "), QRect(356, 230, 348, 106));
    static const char* const kCaptions[kOutputCount] = {"R1", "R2", "O1", "O2", "O3", "O4", "O5"};
    for (int i = 0; i < kOutputCount; ++i) {
        const int x = 8 + 48 * i;
        const size_t k = size_t(i);
        // Output i = 2 gets Label123, Button8 for on and Button9 for off.
        outputLabel[k] = kit::label(GroupBoxOutputIndicator, QStringLiteral("Label%1").arg(121 + i),
                                    QLatin1String(kCaptions[i]), QRect(x, 18, 44, 14));
        outputLabel[k]->setAlignment(Qt::AlignCenter);
        PanelOut[k] = indicator(GroupBoxOutputIndicator, QStringLiteral("PanelOut%1").arg(i + 1), QRect(x, 34, 44, 14));
        onButton[k] = kit::button(GroupBoxOutputIndicator, QStringLiteral("Button%1").arg(4 + 2 * i),
                                  QCoreApplication::translate("DevicePanel", "Вкл."), QRect(x, 52, 44, 22));
        offButton[k] = kit::button(GroupBoxOutputIndicator, QStringLiteral("Button%1").arg(5 + 2 * i),
                                   QCoreApplication::translate("DevicePanel", "Выкл."), QRect(x, 76, 44, 22));
        onButton[k]->setProperty("Tag", i);
        offButton[k]->setProperty("Tag", i);
        connect(onButton[k], &QPushButton::clicked, this,
                [this, i] { emit deviceCommandRequested(OutputSwitchPayload(i, true)); });
        connect(offButton[k], &QPushButton::clicked, this,
                [this, i] { emit deviceCommandRequested(OutputSwitchPayload(i, false)); });
        // Outputs 3-5 are hidden at design; the page preparation shows them.
        if (i >= 4) {
            outputLabel[k]->setVisible(false);
            PanelOut[k]->setVisible(false);
            onButton[k]->setVisible(false);
            offButton[k]->setVisible(false);
        }
    }
}

void DevicePanel::buildBottom()
{
    ActionName = kit::messageLabel(this, QStringLiteral("ActionName"), QString(), QRect(4, 384, 700, 34));
    kit::setBold(ActionName);
    ActionName->setToolTip(QCoreApplication::translate("DevicePanel", kActionHint));
    ProgressBar1 = kit::bar(this, "ProgressBar1", 0, 100, QRect(4, 422, 700, 16));
    CheckBoxClearSaveArea =
        kit::check(this, QStringLiteral("CheckBoxClearSaveArea"),
                   QCoreApplication::translate("DevicePanel", "При программировании очистить память режимов"), QRect(4, 444, 400, 20));
    Button21 = kit::button(this, QStringLiteral("Button21"), QCoreApplication::translate("DevicePanel", "Написать в техническую поддержку"),
                           QRect(444, 442, 260, 26));
    connect(Button21, &QPushButton::clicked, this, &DevicePanel::Button21Click);
    TMPLabel = kit::label(this, QStringLiteral("TMPLabel"), QString(), QRect(4, 470, 200, 16));
    TMPLabel->setVisible(false);
}

void DevicePanel::setUpOnce()
{
    GroupBoxMaunPerimInfo->setVisible(true);
}

void DevicePanel::prepare(int page)
{
    Q_UNUSED(page);
    // All input buttons share one row, so the group ends 8 px below them.
    GroupBoxInputIndicator->resize(GroupBoxInputIndicator->width(), Button33->geometry().bottom() + 1 + 8);
    for (int i = 4; i < kOutputCount; ++i) {
        const size_t k = size_t(i);
        outputLabel[k]->setVisible(true);
        PanelOut[k]->setVisible(true);
        onButton[k]->setVisible(true);
        offButton[k]->setVisible(true);
    }
    // With no texts set, the defaults are copied into a local so the reference below stays valid.
    const InterfaceTexts fallback = texts_ ? InterfaceTexts{} : InterfaceTexts::defaults();
    const InterfaceTexts& t = texts_ ? *texts_ : fallback;
    kit::refillList(ComboBoxTestOut, t.OutputNames);
    kit::showListIndex(ComboBoxTestOut, 0);
    {
        // Blocks signals so renaming items and resetting the index run no handlers.
        const QSignalBlocker block(ComboBoxTestScen);
        // Scenario item i takes reaction name i + 3; a shorter list stops early and leaves the
        // remaining items as they were.
        for (int i = 0; i < kScenarioCount && i + 3 < t.ReactionNames.size(); ++i)
            ComboBoxTestScen->setItemText(i, t.ReactionNames.at(i + 3));
        ComboBoxTestScen->setCurrentIndex(0);
    }
    // Entering the page empties the label, but a failure stays readable.
    if (!failureKept_)
        setActionText(QString());
}

void DevicePanel::showIdentity(const IdentityTexts& t)
{
    iDeviceNameLabel->setText(t.deviceName);
    iModificationLabel->setText(t.modification);
    iHardVerLabel->setText(t.hardware);
    iSoftVerLabel->setText(t.firmware);
    iBLLabel->setText(t.bootLoader);
    iDateLabel->setText(t.date);
    iLabelCountryCode->setText(t.country);
    iLabelDevSNLocked->setText(t.bindingId);
    iGSMIMEILabel->setText(t.imei);
    iLabelDevSN->setText(t.uniqueId);
    // Listeners get the IMEI without surrounding blanks.
    emit identityShown(t.imei.trimmed());
}

void DevicePanel::showRegistryUnit(const QString& text, bool warning)
{
    RegistrySiteLabel->setText(text);
    // An empty style sheet returns the label to the normal colour.
    RegistrySiteLabel->setStyleSheet(warning ? QStringLiteral("color: #c00000") : QString());
}

IdentityTexts DevicePanel::shownIdentity() const
{
    IdentityTexts t;
    t.deviceName = iDeviceNameLabel->text();
    t.modification = iModificationLabel->text();
    t.hardware = iHardVerLabel->text();
    t.firmware = iSoftVerLabel->text();
    t.bootLoader = iBLLabel->text();
    t.date = iDateLabel->text();
    t.country = iLabelCountryCode->text();
    t.bindingId = iLabelDevSNLocked->text();
    t.imei = iGSMIMEILabel->text();
    t.uniqueId = iLabelDevSN->text();
    // Built from the shown texts, for example "M1.2.05" from modification "M1" and firmware
    // "2.05".
    t.version = t.modification + "." + t.firmware;
    return t;
}

void DevicePanel::beginAction()
{
    // The kept failure must go before a new transfer, or its text would block the monitor's
    // updates.
    failureKept_ = false;
    setActionText(QString());
    ProgressBar1->setValue(0);
}

void DevicePanel::setActionText(const QString& text, quint32 rgb)
{
    // The alpha byte is forced on both here and in the palette, so 0x00RRGGBB and 0xFFRRGGBB count
    // as the same colour.
    failureKept_ = (rgb | 0xFF000000u) == reportRgb(ReportColour::Red);
    ActionName->setText(text);
    QPalette p = ActionName->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(rgb | 0xFF000000u));
    ActionName->setPalette(p);
}

void DevicePanel::addActionLine(const QString& line)
{
    // Appends below the current text without touching its colour or failureKept_.
    const QString shown = ActionName->text();
    ActionName->setText(shown.isEmpty() ? line : shown + QLatin1Char('\n') + line);
}

void DevicePanel::showMonitorActionText(const QString& text, quint32 rgb)
{
    // The monitor empties the label whenever the controller does not answer, which is
    // exactly when a failed transfer's text matters most.
    if (failureKept_ && (rgb | 0xFF000000u) != reportRgb(ReportColour::Red))
        return;
    setActionText(text, rgb);
    // Cleared after setActionText, since a red monitor text would otherwise set it and block the
    // monitor's own next texts.
    failureKept_ = false; // the monitor replaces its own texts every cycle
}

void DevicePanel::showDeviceStatus(const StatusBlock& s)
{
    showSignalLevel(s.signalLevel);
    showGsmState(s.gsmState);
    showGuardMode(s.guardMode);
    showInputStates(s.inputStates);
    showOutputStates(s.outputStates);
    showBalance(s.balanceAvailable, s.balance);
}

void DevicePanel::showLiveUnknown()
{
    // Signal 0, an empty GSM state and mode 255, which falls to the default branch: no text and
    // the button face colour.
    showSignalLevel(0);
    showGsmState(-1);
    showGuardMode(255);
    for (QLabel* led : PanelLed)
        paint(led, live::unknownColour());
    for (QLabel* out : PanelOut)
        paint(out, live::unknownColour());
    showBalance(false, 0.0f);
}

void DevicePanel::showSignalLevel(int level)
{
    // Values above 31 fill the bar, negative ones empty it.
    ProgressBarSignalQuality->setValue(std::clamp(level, 0, 31));
}

void DevicePanel::showGsmState(int raw)
{
    if (raw < 0) {
        LabelGSMState->clear();
        return;
    }
    const QStringList fallback = texts_ ? QStringList{} : InterfaceTexts::defaults().GsmStateTexts;
    const QStringList& list = texts_ ? texts_->GsmStateTexts : fallback;
    // value() gives an empty text for an index outside the list.
    LabelGSMState->setText(list.value(GsmStateIndex(raw)));
}

void DevicePanel::showGuardMode(int mode)
{
    const QStringList fallback = texts_ ? QStringList{} : InterfaceTexts::defaults().ModeNames;
    const QStringList& names = texts_ ? texts_->ModeNames : fallback;
    const QColor face = palette().color(QPalette::Button);
    QString text;
    QColor colour = face;
    // Mode 1 flips blinkOn_ on each call, so the lamp flashes at the rate status arrives; the
    // other modes set a fixed colour and leave blinkOn_ as it is.
    switch (mode) {
    case 0:
        text = names.value(1);
        break;
    case 1:
        text = names.value(3);
        blinkOn_ = !blinkOn_;
        colour = blinkOn_ ? QColor(255, 0, 0) : face;
        break;
    case 2:
        text = names.value(0);
        colour = QColor(255, 0, 0);
        break;
    case 3:
        text = names.value(2);
        colour = QColor(255, 220, 14);
        break;
    default:
        break;
    }
    PanelArmDisarmStatus->setText(text);
    paint(PanelArmDisarmStatus, colour);
}

void DevicePanel::showInputStates(std::uint16_t bits)
{
    // Bit i drives lamp i + 1, including the hidden lamps 15 and 16.
    for (int i = 0; i < 16; ++i)
        paint(PanelLed[size_t(i)], (bits >> i) & 1 ? activeColour() : inactiveColour());
}

void DevicePanel::showOutputStates(std::uint8_t bits)
{
    for (int i = 0; i < kOutputCount; ++i)
        paint(PanelOut[size_t(i)], (bits >> i) & 1 ? activeColour() : inactiveColour());
}

void DevicePanel::showBalance(bool available, float value)
{
    if (!available) {
        LabelBalans->clear();
        return;
    }
    // Seven significant digits, as the single-precision value carries no more.
    const double shown = QString::number(double(value), 'g', 7).toDouble();
    LabelBalans->setText(QCoreApplication::translate("DevicePanel", kBalancePrefix) + QLocale().toString(shown, 'f', 2));
}

QUrl DevicePanel::supportMailUrl() const
{
    return SupportMailUrl(texts::kSupportEmail, shownIdentity());
}

void DevicePanel::Button21Click()
{
    const QUrl url = supportMailUrl();
    // A set openUrl_ handler takes the place of opening the mail client.
    if (openUrl_)
        openUrl_(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace zel
