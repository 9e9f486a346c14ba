#pragma once

#include "converter/Job.h"
#include "workbook/SheetCell.h"

namespace pekova {

/// What the numbers of a title row stand over.
enum class Titles { OverData, OverAllColumns };

/// Puts the job's title row above data of the given width, and its computed columns, with their values, beside it.
void completeSheet(CellRows& rows, int width, const Job& job, Titles titles, QDate today);

} // namespace pekova
