#pragma once

#include "support/QtInput.h"
#include "support/Windows.h"

#include <QHeaderView>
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

} // namespace pekova::test
