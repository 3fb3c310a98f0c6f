// The up-down with its edit.
#include "ui/pages/kit/up_down_edit.h"

#include <algorithm>

namespace zel::kit {

UpDownEdit::UpDownEdit(QWidget* parent, const QString& upDownName, const QString& editName, int maximum,
                       int editLength)
    : QSpinBox(parent), editLength_(editLength)
{
    setObjectName(upDownName);
    lineEdit()->setObjectName(editName);
    setRange(0, maximum);
    setKeyboardTracking(true);
}

QValidator::State UpDownEdit::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos);
    // Anything short enough is taken; what is not a number counts as 0.
    return input.size() <= editLength_ ? QValidator::Acceptable : QValidator::Invalid;
}

int UpDownEdit::valueFromText(const QString& text) const
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return std::clamp(v, minimum(), maximum());
}

} // namespace zel::kit
