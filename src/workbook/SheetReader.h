#pragma once

#include "workbook/SheetCell.h"

namespace pekova {

/// The used range of a worksheet: the smallest block that holds all its values.
struct UsedRange {
    /// Where the block lies in the sheet, from 0.
    int firstRow = 0;
    int firstColumn = 0;
    int width = 0;
    /// From the block's own corner.
    CellRows rows;
    /// The workbook takes data from outside, and the values are those that were last saved.
    bool hasQueryTables = false;
};

/// Reads the first worksheet of an .xls or .xlsx file, told apart by content. Throws Failure.
UsedRange readFirstSheet(const QString& path);

} // namespace pekova
