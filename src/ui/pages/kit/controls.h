#pragma once
// Control factories of the settings pages.
// Each control gets its name (objectName), its text and its place in the parent,
// nothing more, so a page reads as the list of its controls.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QString>
#include <QStringList>

namespace zel::kit {

// Labels show their text as it is (Qt::PlainText).
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place);
// A caption that breaks into lines where its place is too narrow.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place);
// A message that grows downwards: wrapped, from the top left corner.
QLabel* messageLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place);

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption, const QRect& place);
QCheckBox* check(QWidget* parent, const QString& name, const QString& text, const QRect& place);
// Ticked, greyed or clear.
QCheckBox* threeStateCheck(QWidget* parent, const QString& name, const QString& text, const QRect& place);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& place);

// maxLength 0 keeps the edit's own limit.
QLineEdit* edit(QWidget* parent, const QString& name, const QRect& place, int maxLength = 0);
QLineEdit* maskEdit(QWidget* parent, const QString& name, const QString& mask, const QRect& place);

// How a drop-down list opens.
struct ListLook {
    int rows = 10; // items shown before the list scrolls (Qt's own default)
    bool popupAtLeastBoxWidth = false; // long items stay readable although the box is narrow
};
// The looks the pages use besides Qt's own: a drop-down never narrower than its box,
// and longer drop-downs for the long reaction and scenario lists.
inline constexpr ListLook kWidePopup{.popupAtLeastBoxWidth = true};
inline constexpr ListLook kRows16{.rows = 16};
inline constexpr ListLook kRows20{.rows = 20};

QComboBox* list(QWidget* parent, const QString& name, const QStringList& items, const QRect& place,
                ListLook look = {});
// The items declared in the catalogue for the field of the same name.
QComboBox* catalogueList(QWidget* parent, const char* name, const QRect& place, ListLook look = {});
// A list whose text is stored: the items are suggestions, at most maxLength characters.
QComboBox* editableList(QWidget* parent, const QString& name, const QStringList& items, int maxLength,
                        const QRect& place, ListLook look = {});
// A stored name with the catalogue's suggestions, as long as the field holds before its terminator.
QComboBox* catalogueNameList(QWidget* parent, const char* name, const QRect& place, ListLook look = {});

// Generated list items: k followed by suffix for k = first..last.
QStringList numberedItems(int first, int last, const QString& suffix);

// Text the user reads but does not edit.
QPlainTextEdit* memo(QWidget* parent, const QString& name, const QRect& place);

// A bar without its percentage text, at its minimum.
QProgressBar* bar(QWidget* parent, const QString& name, int minimum, int maximum, const QRect& place,
                  Qt::Orientation orientation = Qt::Horizontal);
QSlider* slider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                const QRect& place);

// Caption of output i (from 0) in the rows of reactions: relays 1 and 2, then outputs 1 to 5.
QString outputCaption(int i);

// --- looks ---
void setBold(QWidget* w);
// Bold and two points larger, as the page titles.
void setTitleFont(QWidget* w);
void setTextColour(QWidget* w, const QColor& colour);

} // namespace zel::kit
