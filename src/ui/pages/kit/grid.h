#pragma once
// Grid cells of the settings pages: fixed heading and number cells, controls over a cell.

#include <QBrush>
#include <QString>
#include <QTableWidgetItem>
#include <QWidget>

namespace zel::kit {

// A heading or row number: drawn in the button face, neither selectable nor editable.
QTableWidgetItem* fixedCell(const QString& text, const QBrush& face);
// Holders for QTableWidget::setCellWidget: the control at (left, top) of its cell, or
// centred in it.
QWidget* cellHolder(QWidget* control, int left, int top);
QWidget* centredCellHolder(QWidget* control);

} // namespace zel::kit
