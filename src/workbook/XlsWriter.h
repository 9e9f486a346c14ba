#pragma once

#include "workbook/Progress.h"
#include "workbook/Sheet.h"

namespace pekova {

/// Whether the Excel 97-2003 format has room for the sheet.
bool fitsXls(const Sheet& sheet);

/// The content of an Excel 97-2003 workbook. Formulas are saved with the results that their cells hold.
/// Throws Failure.
QByteArray xlsFile(const Sheet& sheet, const Progress& progress = noProgress);

/// Writes plain rows as such a workbook, from right to left. A failure is thrown and leaves the old file.
void writeXls(const QString& path, CellRows rows);

} // namespace pekova
