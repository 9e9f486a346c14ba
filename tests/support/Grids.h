#pragma once

#include "support/QtInput.h"
#include "support/Windows.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace pekova::test {

/// Clicks the strip in which rows are marked.
inline void clickSelector(QTableView& grid, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QPoint middle(grid.verticalHeader()->width() / 2, grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
    QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, modifiers, middle);
    settle();
}

inline void clickHeader(QTableView& grid, int column)
{
    const QPoint middle(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2, 10);
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, middle);
    settle();
}

/// Right-clicks a cell.
inline void rightClick(QTableView& grid, int row, int column)
{
    QWidget* cells = grid.viewport();
    const QPoint point = grid.visualRect(grid.model()->index(row, column)).center();
    QTest::mouseClick(cells, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, cells->mapToGlobal(point));
    QCoreApplication::sendEvent(cells, &event);
    settle();
}

/// Right-clicks a cell, for the menu that this opens.
inline QMenu& lineMenuOf(QTableView& grid, int row, int column)
{
    rightClick(grid, row, column);
    return child<QMenu>(*grid.window(), "mnuContext");
}

inline void choose(QMenu& menu, const QString& id)
{
    QAction* entry = menu.findChild<QAction*>(id);
    if (!entry || !entry->isEnabled())
        throw std::runtime_error("The menu does not offer " + id.toStdString());
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
    settle();
}

} // namespace pekova::test
