#pragma once

#include "workbook/SheetCell.h"

#include <span>

namespace pekova {

/// Columns of the rows that are merged, from 0.
struct SubTotalColumns {
    int detail;
    int date;
    int amount;
};

constexpr int subTotalWidth = 3;

/// One row of detail, date (as text) and sum for each detail and date, in the order of dates and then details. A first
/// row without a date is a header. Throws Failure at any other row whose date or amount cannot be read.
CellRows mergeSubTotals(std::span<const std::vector<SheetCell>> rows, SubTotalColumns columns);

} // namespace pekova
