#pragma once

#include "workbook/Cell.h"

namespace pekova {

/// Writes an Excel 97-2003 workbook of one sheet: values, number formats, and formulas with the results that their
/// cells hold. A failure, such as rows that the format has no room for, is thrown and leaves the old file.
void writeXls(const QString& path, const CellRows& rows);

} // namespace pekova
