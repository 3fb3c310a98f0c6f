/*
 * Draws a one-line label whose text is cut with an ellipsis to the room the label actually has.
 * textRect() works out that room the way QLabel does, shownText() elides to its width, and
 * paintEvent() draws the frame and then that elided text in place of QLabel's own painting.
 */
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace zel {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode)
{
    // Plain text only, since the elision measures characters and rich-text markup would be counted
    // as text.
    setTextFormat(Qt::PlainText);
}

QRect ElidedLabel::textRect() const
{
    // The same room QLabel gives its text: contents less margin and indent.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int in = indent();
    // A negative indent on a framed label means half the width of an 'x' less the margin, as
    // QLabel reckons it.
    if (in < 0 && frameWidth() > 0)
        in = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (in > 0) {
        // The visual alignment turns leading and trailing into left and right for right-to-left
        // layouts.
        const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + in);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - in);
    }
    return r;
}

QString ElidedLabel::shownText() const
{
    // Recomputed on each call, so it follows resizes and font changes.
    return fontMetrics().elidedText(text(), mode_, textRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace zel
