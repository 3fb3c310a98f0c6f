#pragma once
// A one-line label for texts of any length in a fixed place (paths, port names):
// where the text does not fit it shows an ellipsis instead of cutting glyphs.
// text() stays the whole text; the owner puts it in the tool tip.

#include <QLabel>

namespace zel {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);
    Qt::TextElideMode elideMode() const { return mode_; }
    // The text as the label draws it now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    Qt::TextElideMode mode_;
};

} // namespace zel
