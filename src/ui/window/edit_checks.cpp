// The red frame on an edit whose text leaving the page would not store as shown.
// The field layer tells what the text means; the page itself, packing into a copy of
// the image, tells what would really be stored. The page's pack is asked only when
// the layer does not take the text as it stands, and whatever it does to the page's
// edits is undone at once, so that typing goes on undisturbed.

#include "ui/window/edit_checks.h"

#include "image/device_image.h"
#include "image/field_meaning.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"
#include "ui/window/page_access.h"

#include <QCoreApplication>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace zel {

namespace {

const char* const kSavedStyle = "zelCheckSavedStyle";
const char* const kSavedTip = "zelCheckSavedTip";
const QString kFrameStyle = QStringLiteral("QLineEdit { border: 1px solid red; }");

// The accepted values out of the layer's reason for refusing a text.
QString acceptedPart(const QString& reason)
{
    if (reason.contains(QLatin1String("Windows-1251")))
        return QCoreApplication::translate("EditChecks", "символы кодировки Windows-1251");
    static const QRegularExpression lead(QStringLiteral("^допустим\\S*:?\\s*"));
    QString t = reason;
    t.remove(lead);
    return t;
}

// A text as a sequence of numbers and other marks, blanks left out: "007" and "7",
// "192.168.1  .10 " and "192.168.1.10", "   5 Мин." and "5 Мин." mean the same.
QStringList meaningTokens(const QString& text)
{
    QStringList tokens;
    QString digits;
    auto flush = [&] {
        if (digits.isEmpty())
            return;
        int first = 0;
        while (first < digits.size() - 1 && digits[first] == QLatin1Char('0'))
            ++first;
        tokens << digits.mid(first);
        digits.clear();
    };
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            continue;
        }
        flush();
        if (!c.isSpace())
            tokens << QString(c);
    }
    flush();
    return tokens;
}

// Whether the control, showing `shown`, says what the user typed.
bool saysTheSame(const QStringList& typed, const QString& shown)
{
    const QStringList wanted = meaningTokens(shown);
    for (const QString& t : typed)
        if (t == shown || meaningTokens(t) == wanted)
            return true;
    return false;
}

// The text as a tip can show it: a character stored as a control code (the code
// page's substitute for one it has not) shows as the replacement mark.
QString visible(QString text)
{
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QChar(QChar::ReplacementCharacter);
    return text;
}

// An edit as the user left it, to be put back after the page packed into a copy.
struct EditState {
    QLineEdit* edit;
    QString text;
    QString shown;
    int cursor;
    int selectionStart;
    int selectionLength;
    bool modified;
};

// What leaving `page` would store: the page packs into a copy of `image`. Some packs
// tidy their edits (trimmed numbers); those edits get back their text, cursor and
// selection, with their signals held, so nothing else hears of it.
DeviceImage packedCopy(SectionPanel& panel, const DeviceImage& image, int page)
{
    const QList<QLineEdit*> edits = panel.findChildren<QLineEdit*>();
    std::vector<EditState> states;
    std::vector<QSignalBlocker> blockers;
    states.reserve(edits.size());
    blockers.reserve(edits.size());
    for (QLineEdit* e : edits) {
        states.push_back({e, e->text(), e->displayText(), e->cursorPosition(), e->selectionStart(),
                          static_cast<int>(e->selectedText().size()), e->isModified()});
        blockers.emplace_back(e);
    }
    DeviceImage copy = image;
    panel.pack(copy, page);
    for (const EditState& s : states) {
        QLineEdit* e = s.edit;
        const bool textChanged = e->displayText() != s.shown;
        if (textChanged)
            e->setText(s.text);
        if (textChanged || e->cursorPosition() != s.cursor || e->selectionStart() != s.selectionStart) {
            if (s.selectionLength > 0 && s.selectionStart >= 0) {
                // The cursor stays at the end the user dragged to.
                if (s.cursor == s.selectionStart)
                    e->setSelection(s.selectionStart + s.selectionLength, -s.selectionLength);
                else
                    e->setSelection(s.selectionStart, s.selectionLength);
            } else {
                e->setCursorPosition(s.cursor);
            }
        }
        e->setModified(s.modified);
    }
    return copy;
}

} // namespace

EditChecker::EditChecker(const DeviceImage& image, PageAccess& pages, QWidget* window)
    : QObject(window), image_(image), pages_(pages), window_(window)
{
    for (const FieldEntry& e : fieldEntries())
        if (e.page >= 0)
            entries_[QString::fromLatin1(e.field->name)].push_back(&e);
    watchPanels();
    // The scheduler's time cells are edited in editors the grid makes when editing starts.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        auto* editor = qobject_cast<QLineEdit*>(now);
        if (!editor || !window_->isAncestorOf(editor) || !editor->inputMask().startsWith(QLatin1String("00:00"))
            || editor->property("zelCheckWatched").toBool())
            return;
        editor->setProperty("zelCheckWatched", true);
        connect(editor, &QLineEdit::textEdited, this, [this, editor] { checkTimeCell(editor); });
    });
}

void EditChecker::watchPanels()
{
    std::vector<SectionPanel*> seen;
    for (int page = 0; page < 51; ++page) {
        SectionPanel* panel = pages_.panelOfPage(page);
        if (!panel || std::find(seen.begin(), seen.end(), panel) != seen.end())
            continue;
        seen.push_back(panel);
        for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
            if (!entries_.contains(edit->objectName()))
                continue;
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { check(edit); });
        }
    }
}

const FieldEntry* EditChecker::entryOf(const QLineEdit* edit, int page) const
{
    const auto it = entries_.constFind(edit->objectName());
    if (it == entries_.constEnd())
        return nullptr;
    for (const FieldEntry* e : *it)
        if (e->page == page)
            return e;
    return nullptr;
}

void EditChecker::check(QLineEdit* edit)
{
    const int page = pages_.currentPage();
    SectionPanel* panel = pages_.panelOfPage(page);
    const FieldEntry* entry = entryOf(edit, page);
    if (!entry || !panel || !pageIsPacked(page) || !panel->isAncestorOf(edit)) {
        unframe(edit);
        return;
    }
    const DeviceImage& image = image_;

    // What the text means, as the layer reads it (a mask edit by its text without or
    // with its blanks).
    QStringList texts{edit->text()};
    if (edit->displayText() != edit->text())
        texts << edit->displayText();
    std::optional<DeviceImage> meant;
    QString reason;
    for (const QString& t : texts) {
        DeviceImage candidate = image;
        const FieldStoreResult r = storeFieldText(candidate, *entry, t);
        if (r.ok) {
            meant = std::move(candidate);
            break;
        }
        if (reason.isEmpty())
            reason = r.reason;
    }
    // Taken as typed: the page stores that too.
    if (meant && saysTheSame(texts, fieldText(*meant, *entry))) {
        unframe(edit);
        return;
    }

    const DeviceImage stored = packedCopy(*panel, image, page);
    const QString willStore = fieldText(stored, *entry);
    if (saysTheSame(texts, willStore)) {
        unframe(edit);
        return;
    }
    if (reason.isEmpty()) {
        // The layer took the text but the page stores something else: the layer's
        // rule for a text nothing could mean names what is accepted.
        DeviceImage probe = image;
        const FieldStoreResult r = storeFieldText(probe, *entry, QStringLiteral("\x01"));
        if (!r.ok)
            reason = r.reason;
    }
    const QString tip = reason.isEmpty()
                            ? QCoreApplication::translate("EditChecks", "Будет записано ") + visible(willStore)
                            : QCoreApplication::translate("EditChecks", "Допустимо: ") + acceptedPart(reason) + QCoreApplication::translate("EditChecks", " ; будет записано ")
                                  + visible(willStore);
    frame(edit, tip);
}

void EditChecker::checkTimeCell(QLineEdit* editor)
{
    QTableWidget* grid = nullptr;
    for (QWidget* w = editor->parentWidget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<QTableWidget*>(w);
    const int page = pages_.currentPage();
    SectionPanel* panel = pages_.panelOfPage(page);
    const int row = grid ? grid->currentRow() : -1;
    const FieldEntry* hour = findFieldEntry(QStringLiteral("SchedulerHour[%1]").arg(row));
    const FieldEntry* minute = findFieldEntry(QStringLiteral("SchedulerMinute[%1]").arg(row));
    QTableWidgetItem* cell = grid ? grid->item(row, grid->currentColumn()) : nullptr;
    if (!cell || !panel || !panel->isAncestorOf(grid) || !hour || !minute || hour->page != page) {
        unframe(editor);
        return;
    }
    // The cell takes the text as the grid would on leaving the editor (blanks for the
    // unfilled places), the page packs into a copy, and the cell gets its text back.
    QString typed = editor->displayText();
    typed.replace(QLatin1Char('-'), QLatin1Char(' '));
    DeviceImage stored;
    {
        const QSignalBlocker quiet(grid->model());
        const QString before = cell->text();
        cell->setText(typed);
        stored = packedCopy(*panel, image_, page);
        cell->setText(before);
    }
    const QString willStore = fieldText(stored, *hour) + QLatin1Char(':') + fieldText(stored, *minute);
    if (saysTheSame({typed}, willStore)) {
        unframe(editor);
        return;
    }
    auto rule = [this](const FieldEntry& e) {
        DeviceImage probe = image_;
        return acceptedPart(storeFieldText(probe, e, QStringLiteral("\x01")).reason);
    };
    frame(editor, QCoreApplication::translate("EditChecks", "Допустимо: часы — %1, минуты — %2 ; будет записано %3")
                      .arg(rule(*hour), rule(*minute), visible(willStore)));
}

bool EditChecker::isFramed(const QLineEdit* edit)
{
    return edit && edit->property(kSavedStyle).isValid();
}

void EditChecker::frame(QLineEdit* edit, const QString& tip)
{
    if (!isFramed(edit)) {
        edit->setProperty(kSavedStyle, edit->styleSheet());
        edit->setProperty(kSavedTip, edit->toolTip());
        edit->setStyleSheet(kFrameStyle);
        framed_.emplace_back(edit);
    }
    const bool changed = edit->toolTip() != tip;
    edit->setToolTip(tip);
    // Shown right away under the edit being typed in, not only when the mouse rests on it.
    if (changed && edit->hasFocus() && edit->isVisible())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), tip, edit);
}

void EditChecker::unframe(QLineEdit* edit)
{
    if (!isFramed(edit))
        return;
    if (QToolTip::isVisible() && QToolTip::text() == edit->toolTip())
        QToolTip::hideText();
    edit->setStyleSheet(edit->property(kSavedStyle).toString());
    edit->setToolTip(edit->property(kSavedTip).toString());
    edit->setProperty(kSavedStyle, QVariant());
    edit->setProperty(kSavedTip, QVariant());
    std::erase_if(framed_, [edit](const QPointer<QLineEdit>& p) { return p.isNull() || p == edit; });
}

void EditChecker::clearAll()
{
    const std::vector<QPointer<QLineEdit>> framed = framed_;
    for (const QPointer<QLineEdit>& e : framed)
        if (e)
            unframe(e);
    framed_.clear();
}

} // namespace zel
