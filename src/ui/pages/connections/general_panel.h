/*
 * Declares the general connection page as a SectionPanel that overrides unpacking, packing and
 * one-time setup. Every control is a public member so the event handlers, which are also public,
 * can be driven and checked from outside. The handlers follow the control names they serve.
 */
#pragma once
// Page 1: passwords, SIM PIN, SMS centre, who may send commands, dialling order,
// age limit of SMS commands, modem protocol, balance request and Modbus address.

#include "ui/pages/section_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zel {

class GeneralConnectionPanel : public SectionPanel {
    Q_OBJECT
public:
    explicit GeneralConnectionPanel(QWidget* parent = nullptr);

    // page is ignored by both overrides.
    void unpackControls(const DeviceImage& image, int page) override;
    void packControls(DeviceImage& image, int page) override;
    // Fills the list of command age limits; until then that list has no items.
    void setUpOnce() override;

    // Event rules (also reachable from tests).
    void CheckBoxSysPasswordClick();
    // Replaces the address text with its value clamped to 1-247.
    void EditModBusAddressExit();
    // Other values return without change.
    void applyBalancePreset(int preset); // 0..3: RadioButton1..4

    QCheckBox* CheckBoxSysPassword = nullptr;
    QLabel* Label84 = nullptr;
    QLineEdit* MaskEditSysPassword = nullptr;
    QLineEdit* MaskEditPassword = nullptr;
    QLineEdit* MaskEditDTMFPass = nullptr;
    QLineEdit* MaskEditPIN = nullptr;
    QLineEdit* MaskEditSMSCA = nullptr;
    QLabel* LabelModBusAddress = nullptr;
    // Hidden, yet still packed and unpacked.
    QLineEdit* EditModBusAddress = nullptr;
    QCheckBox* CheckBoxACK = nullptr;
    QCheckBox* CheckBoxControlOnlyList = nullptr;
    QCheckBox* CheckBoxDTMFControlOnlyList = nullptr;
    // Index 0 is "---"; index i stands for 2·i minutes.
    QComboBox* ComboBoxOutdatedMsgTime = nullptr;
    QComboBox* ComboBoxCall2CallPauseX10S = nullptr;
    QComboBox* ComboBoxDialPriority = nullptr;
    QGroupBox* GroupBox6 = nullptr; // passwords and command rules
    QGroupBox* GroupBoxOutDataParam = nullptr;
    QComboBox* ComboBoxDATAProtocol = nullptr;
    QLabel* LabelDevId = nullptr;
    QLineEdit* MaskEditDevId = nullptr;
    QGroupBox* GroupBoxBalance = nullptr;
    QLineEdit* MaskEditBalansReqCMD = nullptr;
    QLineEdit* MaskEditBalansIdWord = nullptr;
    QLineEdit* EditBalansMinVal = nullptr;
    QLineEdit* EditReqPeriodH = nullptr;
    QGroupBox* GroupBoxPresets = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* LabelSharedParWarningMsg = nullptr;
};

} // namespace zel
