#pragma once
// Page 50: the system parameters (memory area 5), set per unit at production, with
// their own read and program buttons; and, on a second tab, the control-phone list
// (memory area 6) with its transfers and list files.

#include "image/control_phones.h"
#include "ui/pages/section_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include <vector>

namespace zel {

class PageHost;

// The control-phone grid shows the 500 records of memory area 6, one row each. The
// grid keeps its edits to itself until the page is packed; rows dragged to another
// place take their records with them.
class ControlPhonesPanel : public QFrame {
    Q_OBJECT
public:
    // `host`: the window the list's actions work on (nullptr: none, they do nothing).
    explicit ControlPhonesPanel(PageHost* host = nullptr, QWidget* parent = nullptr);

    QLabel* Label83;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton11;
    QTableWidget* StringGridControlPhones;
    QPlainTextEdit* Memo3;
    QProgressBar* ProgressBarControlPhones;
    QLabel* LabelControlPhonesMsg;
    QPushButton* BitBtnProgControlPhones;
    QPushButton* BitBtnReadControlPhones;
    QPushButton* BitBtnCompareControlPhones;

    void SpeedButton5Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void BitBtnReadControlPhonesClick();
    void BitBtnProgControlPhonesClick();
    void BitBtnCompareControlPhonesClick();
    void StringGridControlPhonesRowMoved();

    // Writes the rows the user edited or moved into their records, and only those;
    // afterwards the grid shows the area as it now is.
    void packRecords(DeviceImage& image);
    // Shows the records of the area; edits not yet packed are dropped.
    void unpackRecords(const DeviceImage& image);
    // As unpackRecords, except that a grid holding edits not yet packed keeps them:
    // the list is no part of the configuration, so loading or resetting the
    // configuration must not take typed phones away.
    void unpack(const DeviceImage& image);
    bool hasPendingEdits() const;

    // Takes a cell's text as the user typed it. Returns the reason when the text is
    // refused (the cell then keeps its value and the reason shows in
    // LabelControlPhonesMsg), an empty string when it is taken.
    QString enterCell(int row, int column, const QString& text);
    // True when the row's record is not recognised (read-only row).
    bool rowIsUnrecognised(int row) const;

    // Dialog hooks, replaceable in tests: an empty name means cancelled.
    std::function<QString()> askOpenName;
    std::function<QString()> askSaveName;
    std::function<bool()> askOverwrite;
    std::function<void(const QString& caption, const QString& text)> showWarning;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        int source = 0;              // record the row was unpacked from
        QByteArray bytes;            // that record's bytes at unpack
        DecodedPhoneRecord decoded;
        ControlPhoneEntry entry;     // what the row shows now
    };

    void showRow(int row);
    void rowDragged(int oldVisual, int newVisual);
    void commitOpenEditor();
    void showInputMessage(const QString& text);

    PageHost* host_ = nullptr;
    std::vector<Row> rows_;
    QString lastInputMessage_;
};

class SystemPanel : public SectionPanel {
    Q_OBJECT
public:
    // `host`: the window the transfers work on (nullptr: none, they do nothing).
    explicit SystemPanel(PageHost* host = nullptr, QWidget* parent = nullptr);

    void unpackControls(const DeviceImage& image, int page) override;
    void packControls(DeviceImage& image, int page) override;

    QPushButton* Button1;
    QTabWidget* TabSystem;
    QFrame* Panel13;
    QGroupBox* GroupBox24;
    QLineEdit* EditCALVAL;
    QComboBox* ComboBoxCALDIR;
    QGroupBox* GroupBox41;
    QComboBox* ComboBoxBatteryType;
    QCheckBox* CheckBoxFWUpdateEnable;
    QCheckBox* CheckBoxCRCCheckDisable;
    QProgressBar* ProgressBarSysPar;
    QLabel* LabelSysParMsg;
    QPushButton* BitBtnProgSysPar;
    QPushButton* BitBtnReadSysPar;
    ControlPhonesPanel* PanelControlPhones;

    void Button1Click();
    void BitBtnReadSysParClick();
    void BitBtnProgSysParClick();
    // Brings the control-phone tab to the front.
    void showControlPhones();

private:
    PageHost* host_ = nullptr;
};

} // namespace zel
