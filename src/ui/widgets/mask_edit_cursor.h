#pragma once
// Line edits with an input mask (phone numbers, passwords, addresses, times) overwrite
// position by position. A click beyond what has been typed would leave the cursor where
// typing leaves gaps or, past the last position, enters nothing at all. This filter,
// installed once on the application, serves every such edit:
// - a click into the unfilled part puts the cursor at the first free position; a click
//   into the filled part keeps the clicked position;
// - keyboard focus (Tab, Shift+Tab, a shortcut) selects the content when there is any,
//   so that typing replaces the whole value instead of overwriting its beginning.

#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace zel {

class MaskEditCursor : public QObject {
    Q_OBJECT
public:
    explicit MaskEditCursor(QObject* parent = nullptr);

    // The application's filter (created on the first call).
    static MaskEditCursor* install();

    // The first editable position of the edit's mask that holds nothing yet, or -1
    // when every position is filled or the edit has no mask.
    static int firstFreePosition(const QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    QPointer<QLineEdit> keyboardFocused_;
};

} // namespace zel
