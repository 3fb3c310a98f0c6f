// Controls of the field-meaning consistency test that are not widgets of their own:
// the scheduler grid of page 14, the scenario grid of page 40, the border bars of the
// profile pages, and the lists whose text is typed or may show no selection.
#include "field_meaning_controls.h"

#include "image/output_page_texts.h"
#include "ui/pages/outputs/scenario_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>

#include <cstring>

namespace zel::test {
namespace {

bool named(const FieldEntry& e, const char* name)
{
    return std::strcmp(e.field->name, name) == 0;
}

bool startsWith(const FieldEntry& e, const char* prefix)
{
    return std::strncmp(e.field->name, prefix, std::strlen(prefix)) == 0;
}

template <typename W>
W* child(SectionPanel& panel, const QString& name)
{
    const auto found = panel.findChildren<W*>(name);
    return found.size() == 1 ? found.front() : nullptr;
}

std::optional<ControlAccess> checkAccess(QCheckBox* box)
{
    if (!box)
        return std::nullopt;
    return ControlAccess{[box] { return std::optional<QString>(box->isChecked() ? "1" : "0"); },
                         [box](const QString& text) {
                             // A box already as wanted is clicked twice, as a user who
                             // sets it anew.
                             if (box->isChecked() == (text == "1"))
                                 box->click();
                             box->click();
                             return true;
                         }};
}

// A list left without a selection shows nothing: the empty text.
std::optional<ControlAccess> listAccess(QComboBox* box)
{
    if (!box)
        return std::nullopt;
    return ControlAccess{[box] {
                             return std::optional<QString>(box->currentIndex() < 0 ? QString() : box->currentText());
                         },
                         [box](const QString& text) {
                             const int index = text.isEmpty() ? -1 : box->findText(text, Qt::MatchExactly);
                             if (index < 0 && !text.isEmpty())
                                 return false;
                             box->setCurrentIndex(index);
                             emit box->activated(index);
                             return true;
                         }};
}

// An editable list whose typed text is stored.
std::optional<ControlAccess> typedListAccess(QComboBox* box)
{
    if (!box)
        return std::nullopt;
    return ControlAccess{[box] { return std::optional<QString>(box->currentText()); },
                         [box](const QString& text) {
                             box->setEditText(text);
                             emit box->lineEdit()->textEdited(text);
                             return true;
                         }};
}

// --- Page 14: the scheduler grid ---

constexpr int kTimeColumn = 2;

std::optional<ControlAccess> schedulerControl(SectionPanel& panel, const FieldEntry& e)
{
    const int row = e.record;
    const QString r = QString::number(row);
    if (named(e, "SchedulerRowEnabled"))
        return checkAccess(child<QCheckBox>(panel, "CheckBoxGrEnable" + r));
    static const char* const days[] = {"SchedulerMonday",   "SchedulerTuesday", "SchedulerWednesday",
                                       "SchedulerThursday", "SchedulerFriday",  "SchedulerSaturday",
                                       "SchedulerSunday"};
    for (int d = 0; d < 7; ++d)
        if (named(e, days[d]))
            return checkAccess(child<QCheckBox>(panel, QStringLiteral("CheckBoxGrDay%1_%2").arg(row).arg(d + 1)));
    if (named(e, "SchedulerTest"))
        return checkAccess(child<QCheckBox>(panel, "CheckBoxGrTest" + r));
    if (named(e, "SchedulerInfo"))
        return checkAccess(child<QCheckBox>(panel, "CheckBoxGrInfo" + r));

    const bool hour = named(e, "SchedulerHour");
    if (hour || named(e, "SchedulerMinute")) {
        // Both share the time cell "HH:MM".
        auto* grid = child<QTableWidget>(panel, "StringGrid3");
        QTableWidgetItem* cell = grid ? grid->item(row, kTimeColumn) : nullptr;
        if (!cell)
            return std::nullopt;
        return ControlAccess{[cell, hour] {
                                 return std::optional<QString>(hour ? cell->text().left(2) : cell->text().mid(3));
                             },
                             [cell, hour](const QString& text) {
                                 const QString t = cell->text();
                                 cell->setText(hour ? text + t.mid(2) : t.left(3) + text);
                                 return true;
                             }};
    }

    auto* action = child<QComboBox>(panel, "ComboBoxActionGr" + r);
    if (named(e, "SchedulerActionType") && action) {
        return ControlAccess{[action] { return std::optional<QString>(action->currentText()); },
                             [action](const QString& text) {
                                 const int index = action->findText(text, Qt::MatchExactly);
                                 if (index < 0)
                                     return false;
                                 // A choice the user makes runs the column 12 change rule,
                                 // also over the item shown (an action it does not know).
                                 action->setCurrentIndex(index);
                                 emit action->activated(index);
                                 return true;
                             }};
    }
    // Column 13 shows the reaction only while column 12 holds an output action.
    if (named(e, "SchedulerReaction") && action && action->currentIndex() >= 3 && action->currentIndex() <= 9)
        return listAccess(child<QComboBox>(panel, "ComboBoxParamGr" + r));
    return std::nullopt;
}

// --- Page 40: the scenario grid, one row per scenario ---

std::optional<ControlAccess> scenarioControl(SectionPanel& panel, const FieldEntry& e)
{
    auto* grid = qobject_cast<ScenarioPanel*>(&panel);
    if (!grid)
        return std::nullopt;
    const int row = e.record;
    const QString cycle = outputTexts::cycleText();
    if (named(e, "StringGrid2RepeatCount")) {
        // Cells 1 and 2: the cycle mark and the count; double click toggles the mark.
        return ControlAccess{[grid, row, cycle] {
                                 return std::optional<QString>(grid->cell(1, row) == cycle
                                                                   ? cycle + ' ' + grid->cell(2, row)
                                                                   : QString());
                             },
                             [grid, row, cycle](const QString& text) {
                                 const bool cyclic = !text.isEmpty();
                                 if ((grid->cell(1, row) == cycle) != cyclic)
                                     grid->StringGrid2DblClick(1, row);
                                 if (cyclic)
                                     grid->setCell(2, row, text.section(' ', 1));
                                 return true;
                             }};
    }
    const int segment = QString::fromLatin1(e.field->name + std::strlen("StringGrid2Segment")).toInt();
    if (segment == 1) {
        // Cells 3 and 4: the start level (double click toggles it) and the first duration.
        return ControlAccess{[grid, row] {
                                 const QString d = grid->cell(4, row);
                                 return std::optional<QString>(d.isEmpty() ? QString() : grid->cell(3, row) + ' ' + d);
                             },
                             [grid, row](const QString& text) {
                                 if (text.isEmpty()) {
                                     grid->setCell(3, row, QString());
                                     grid->setCell(4, row, QString());
                                     return true;
                                 }
                                 const QString level = text.section(' ', 0, 0);
                                 for (int i = 0; i < 2 && grid->cell(3, row) != level; ++i)
                                     grid->StringGrid2DblClick(3, row);
                                 grid->setCell(4, row, text.section(' ', 1));
                                 return grid->cell(3, row) == level;
                             }};
    }
    // A later segment's cell shows it while the segment belongs to the list or ends
    // it; no cell shows a word past the end.
    int segments = 0;
    while (segments < 16 && !grid->cell(4 + segments, row).isEmpty())
        ++segments;
    if (segment > segments + 1)
        return std::nullopt;
    const int column = 3 + segment;
    return ControlAccess{[grid, row, column] { return std::optional<QString>(grid->cell(column, row)); },
                         [grid, row, segment, column](const QString& text) {
                             // A level may come with the duration ("ВЫС 0" past the end of
                             // another scenario); the cell takes it when it is the level the
                             // start level gives this segment, and a duration 0 ends the list.
                             const QString d = text.section(' ', -1);
                             if (text.contains(' ') && d.toInt() != 0) {
                                 const bool startHigh = grid->cell(3, row) == outputTexts::highText();
                                 const bool high = startHigh != (segment % 2 == 0);
                                 const QString level = high ? outputTexts::highText() : outputTexts::lowText();
                                 if (text.section(' ', 0, 0) != level)
                                     return false;
                             }
                             grid->setCell(column, row, d.toInt() == 0 ? QString() : d);
                             return true;
                         }};
}

// --- Pages 42 to 49: the border rows of a profile ---

std::optional<ControlAccess> sliderAccess(QSlider* bar)
{
    if (!bar)
        return std::nullopt;
    return ControlAccess{[bar] { return std::optional<QString>(QString::number(bar->value())); },
                         [bar](const QString& text) {
                             bar->setValue(text.toInt());
                             emit bar->actionTriggered(QAbstractSlider::SliderMove);
                             return true;
                         }};
}

std::optional<ControlAccess> profileControl(SectionPanel& panel, const FieldEntry& e)
{
    for (int i = 1; i <= 14; ++i) {
        const std::string base = "ProfileInput" + std::to_string(i);
        const QString n = QString::number(i);
        if (named(e, (base + "Enabled").c_str()))
            return checkAccess(child<QCheckBox>(panel, "CheckBoxProfIn" + n));
        if (named(e, (base + "Upper").c_str()))
            return sliderAccess(child<QSlider>(panel, "TrackBarProfUp" + n));
        if (named(e, (base + "Lower").c_str()))
            return sliderAccess(child<QSlider>(panel, "TrackBarProfLo" + n));
    }
    return std::nullopt;
}

} // namespace

std::optional<ControlAccess> clockOutputProfileControl(SectionPanel& panel, const FieldEntry& e)
{
    if (startsWith(e, "Scheduler"))
        return schedulerControl(panel, e);
    if (startsWith(e, "StringGrid2"))
        return scenarioControl(panel, e);
    if (startsWith(e, "ProfileInput"))
        return profileControl(panel, e);
    const QString name = QString::fromLatin1(e.field->name);
    if (named(e, "ComboBoxReleName") || named(e, "ComboBoxReleNameAct") || named(e, "ComboBoxReleNameDeact")
        || named(e, "ComboBoxProfileName"))
        return typedListAccess(child<QComboBox>(panel, name));
    if (named(e, "ComboBoxTimeZone") || named(e, "ComboBoxCommType") || startsWith(e, "ComboBoxProfileToR"))
        return listAccess(child<QComboBox>(panel, name));
    return std::nullopt;
}

} // namespace zel::test
