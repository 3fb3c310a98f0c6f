// Controls of the field-meaning consistency test that are not widgets of their own:
// the discharge track bars (they show 100 - percent), the editable name lists of
// the input pages and the cells of the key grid on page 16.
#include "field_meaning_controls.h"

#include "ui/pages/inputs/arm_in_panel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <utility>

namespace zel::test {

namespace {

bool isOneOf(const char* name, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(name, n) == 0)
            return true;
    return false;
}

template <typename W>
W* named(SectionPanel& panel, const char* name)
{
    return panel.findChild<W*>(QLatin1String(name));
}

// Types `text` into a cell of the key grid as a user does: opens the cell's editor,
// clears it, types the characters and presses Enter. False when the editor does not
// take the text (its validator refuses a character).
bool typeIntoKeyCell(ArmInPanel* panel, int row, int column, const QString& text)
{
    QTableWidget* grid = panel->StringGrid1;
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (!editor)
        editor = grid->viewport()->findChild<QLineEdit*>();
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    const bool taken = editor->text() == text;
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits a finished edit through a queued call.
    QCoreApplication::processEvents();
    return taken;
}

} // namespace

std::optional<ControlAccess> inputPowerSystemControl(SectionPanel& panel, const FieldEntry& entry)
{
    const bool ours = (entry.page >= 15 && entry.page <= 31) || entry.page == 50;
    if (!ours)
        return std::nullopt;
    const char* name = entry.field->name;

    if (isOneOf(name, {"TrackBarDischargeWarn", "TrackBarDischargeAlarm"})) {
        QSlider* s = named<QSlider>(panel, name);
        if (!s)
            return std::nullopt;
        return ControlAccess{[s] { return std::optional<QString>(QString::number(s->maximum() - s->value())); },
                             [s](const QString& text) {
                                 s->setValue(s->maximum() - text.toInt());
                                 emit s->actionTriggered(QAbstractSlider::SliderMove);
                                 return true;
                             }};
    }
    if (isOneOf(name, {"ComboBoxSensName", "ComboBoxSensActSt", "ComboBoxSensPassSt"})) {
        QComboBox* c = named<QComboBox>(panel, name);
        if (!c)
            return std::nullopt;
        return ControlAccess{[c] { return std::optional<QString>(c->currentText()); },
                             [c](const QString& text) {
                                 c->setEditText(text);
                                 if (c->lineEdit())
                                     emit c->lineEdit()->textEdited(text);
                                 return c->currentText() == text;
                             }};
    }
    if (auto* armIn = qobject_cast<ArmInPanel*>(&panel); armIn && std::strncmp(name, "StringGrid1", 11) == 0) {
        const int row = entry.record;
        enum { ColCode = 1, ColName = 2, ColArm = 3, ColDisarm = 4, ColProfile = 5 };
        if (std::strcmp(name, "StringGrid1KeyCode") == 0)
            // The cell always holds 16 places; its blanks are no part of the code.
            return ControlAccess{[armIn, row] { return std::optional<QString>(armIn->keyCell(row, ColCode).trimmed()); },
                                 [armIn, row](const QString& text) {
                                     return typeIntoKeyCell(armIn, row, ColCode, text.trimmed());
                                 }};
        if (std::strcmp(name, "StringGrid1UserName") == 0)
            return ControlAccess{[armIn, row] { return std::optional<QString>(armIn->keyCell(row, ColName)); },
                                 [armIn, row](const QString& text) { return typeIntoKeyCell(armIn, row, ColName, text); }};
        if (std::strcmp(name, "StringGrid1Profile") == 0)
            // "-" is no character of the cell's editor: the user clears the cell.
            return ControlAccess{[armIn, row] { return std::optional<QString>(armIn->keyCell(row, ColProfile)); },
                                 [armIn, row](const QString& text) {
                                     return typeIntoKeyCell(armIn, row, ColProfile,
                                                            text == QStringLiteral("-") ? QString() : text)
                                            && armIn->keyCell(row, ColProfile) == text;
                                 }};
        if (std::strcmp(name, "StringGrid1ModeFlags") == 0)
            // The ticked columns by their letters: "О", "Н", "О Н", or "-" for none.
            return ControlAccess{[armIn, row] {
                                     QStringList ticked;
                                     if (armIn->keyChecked(row, ColArm))
                                         ticked << QStringLiteral("О");
                                     if (armIn->keyChecked(row, ColDisarm))
                                         ticked << QStringLiteral("Н");
                                     return std::optional<QString>(ticked.isEmpty() ? QStringLiteral("-")
                                                                                    : ticked.join(' '));
                                 },
                                 [armIn, row](const QString& text) {
                                     // A click on each box that must change; a box already as
                                     // wanted is clicked twice, as a user who sets it anew.
                                     for (auto [column, letter] : {std::pair{int(ColArm), QStringLiteral("О")},
                                                                   std::pair{int(ColDisarm), QStringLiteral("Н")}}) {
                                         auto* box = armIn->StringGrid1->cellWidget(row - 1, column)
                                                         ->findChild<QCheckBox*>();
                                         if (box->isChecked() == text.contains(letter))
                                             box->click();
                                         box->click();
                                     }
                                     return true;
                                 }};
        return std::nullopt;
    }
    if (isOneOf(name, {"MaskEditMinVal", "MaskEditMaxVal"})) {
        // The edit takes 10 typed characters, but shows a longer stored value in
        // full (an exponent), so such a text is one it can hold.
        QLineEdit* e = named<QLineEdit>(panel, name);
        if (!e)
            return std::nullopt;
        return ControlAccess{[e] { return std::optional<QString>(e->text()); },
                             [e](const QString& text) {
                                 e->setMaxLength(std::max(e->maxLength(), static_cast<int>(text.size())));
                                 e->setText(text);
                                 emit e->textEdited(text);
                                 return true;
                             }};
    }
    return std::nullopt;
}

} // namespace zel::test
