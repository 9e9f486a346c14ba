#pragma once

#include "workbook/Progress.h"
#include "workbook/Sheet.h"

namespace pekova {

/// The content of an .xlsx workbook, for a sheet that the older format has no room for. Throws Failure.
QByteArray xlsxFile(const Sheet& sheet, const Progress& progress = noProgress);

} // namespace pekova
