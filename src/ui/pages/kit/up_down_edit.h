#pragma once
// An up-down with its edit, for the small counts of the input pages.
// The edit's text is read as an integer (0 when it is not a number) and the up-down
// keeps it within its limits.

#include <QLineEdit>
#include <QSpinBox>
#include <QString>

namespace zel::kit {

class UpDownEdit : public QSpinBox {
    Q_OBJECT
public:
    UpDownEdit(QWidget* parent, const QString& upDownName, const QString& editName, int maximum,
               int editLength);
    QLineEdit* edit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;

private:
    int editLength_;
};

} // namespace zel::kit
