#include "ui/widgets/mask_edit_cursor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>

namespace zel {

namespace {

// Which display positions of a mask take input, and the character shown in the
// unfilled ones (the same reading of the mask syntax as QLineEdit's).
struct MaskLayout {
    QList<bool> editable;
    QChar blank = QLatin1Char(' ');
};

MaskLayout maskLayout(QString mask)
{
    MaskLayout layout;
    const int delimiter = mask.indexOf(QLatin1Char(';'));
    if (delimiter >= 0) {
        if (delimiter + 1 < mask.size())
            layout.blank = mask.at(delimiter + 1);
        mask.truncate(delimiter);
    }
    bool escaped = false;
    for (QChar c : mask) {
        if (escaped) {
            layout.editable.append(false);
            escaped = false;
            continue;
        }
        switch (c.unicode()) {
        case '<': case '>': case '!': // case modifiers take no position
        case '{': case '}': case '[': case ']': // reserved
            break;
        case '\\':
            escaped = true;
            break;
        case 'A': case 'a': case 'N': case 'n': case 'X': case 'x': case '9': case '0':
        case 'D': case 'd': case '#': case 'H': case 'h': case 'B': case 'b':
            layout.editable.append(true);
            break;
        default:
            layout.editable.append(false);
            break;
        }
    }
    return layout;
}

// The text with its unfilled positions, whatever the echo mode shows instead.
QString maskedText(const QLineEdit* edit)
{
    if (edit->echoMode() == QLineEdit::Normal)
        return edit->displayText();
    auto* e = const_cast<QLineEdit*>(edit);
    const QLineEdit::EchoMode mode = e->echoMode();
    e->setEchoMode(QLineEdit::Normal);
    const QString text = e->displayText();
    e->setEchoMode(mode);
    return text;
}

// What a mask edit holds, position by position.
class MaskState {
public:
    explicit MaskState(const QLineEdit* edit) : layout_(maskLayout(edit->inputMask())), text_(maskedText(edit))
    {
        // A mask this reading does not follow is left alone.
        if (text_.size() != layout_.editable.size())
            layout_.editable.fill(false, text_.size());
    }
    bool filled(int pos) const
    {
        return pos >= 0 && pos < text_.size() && layout_.editable[pos] && text_[pos] != layout_.blank;
    }
    bool unfilled(int pos) const
    {
        return pos >= 0 && pos < text_.size() && layout_.editable[pos] && text_[pos] == layout_.blank;
    }
    int firstFree() const
    {
        for (int i = 0; i < text_.size(); ++i)
            if (unfilled(i))
                return i;
        return -1;
    }
    bool empty() const
    {
        for (int i = 0; i < text_.size(); ++i)
            if (filled(i))
                return false;
        return true;
    }

private:
    MaskLayout layout_;
    QString text_;
};

bool isKeyboardFocus(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool hasMask(const QLineEdit* edit) { return edit && !edit->inputMask().isEmpty(); }

} // namespace

MaskEditCursor::MaskEditCursor(QObject* parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &MaskEditCursor::focusChanged);
}

MaskEditCursor* MaskEditCursor::install()
{
    if (auto* existing = qApp->findChild<MaskEditCursor*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* filter = new MaskEditCursor(qApp);
    qApp->installEventFilter(filter);
    return filter;
}

int MaskEditCursor::firstFreePosition(const QLineEdit* edit)
{
    return hasMask(edit) ? MaskState(edit).firstFree() : -1;
}

bool MaskEditCursor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // The press has placed the cursor where the user clicked; with nothing
        // selected, a cursor in the unfilled part moves back to the first free place.
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!hasMask(edit) || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton
            || edit->hasSelectedText())
            break;
        const MaskState state(edit);
        const int first = state.firstFree();
        const int cursor = edit->cursorPosition();
        if (first >= 0 && cursor > first && !state.filled(cursor))
            edit->setCursorPosition(first);
        break;
    }
    case QEvent::FocusIn: {
        // QLineEdit handles the focus itself first; the selection follows once the
        // focus change is complete (focusChanged).
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (hasMask(edit) && isKeyboardFocus(static_cast<QFocusEvent*>(event)->reason()))
            keyboardFocused_ = edit;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MaskEditCursor::focusChanged(QWidget*, QWidget* now)
{
    QLineEdit* edit = keyboardFocused_;
    keyboardFocused_ = nullptr;
    if (!edit || edit != now)
        return;
    const MaskState state(edit);
    if (state.empty()) {
        if (state.firstFree() >= 0)
            edit->setCursorPosition(state.firstFree());
    } else {
        edit->selectAll();
    }
}

} // namespace zel
