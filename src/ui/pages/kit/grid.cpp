// Grid cells of the settings pages.
#include "ui/pages/kit/grid.h"

#include <QHBoxLayout>

namespace zel::kit {

// With only ItemIsEnabled the cell can be neither selected nor edited, yet it is not drawn greyed.
QTableWidgetItem* fixedCell(const QString& text, const QBrush& face)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(face);
    return item;
}

// The holder takes ownership and places the control at a fixed offset without a layout, so the
// control does not follow the cell's size.
QWidget* cellHolder(QWidget* control, int left, int top)
{
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    control->setParent(holder);
    control->move(left, top);
    return holder;
}

// The zero-margin layout reparents the control and keeps it centred as the cell resizes.
QWidget* centredCellHolder(QWidget* control)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control, 0, Qt::AlignCenter);
    return holder;
}

} // namespace zel::kit
