#pragma once

#include "workbook/SheetCell.h"

namespace pekova {

/// Gives every cell that has a formula its result. Throws Failure when a formula depends on itself.
void recalculate(CellRows& rows, QDate today);

} // namespace pekova
