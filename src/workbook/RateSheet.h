#pragma once

#include "workbook/RateStore.h"

namespace pekova {

/// The dated rows of the central bank's sheet of exchange rates. Rows count from 1, which holds the headers.
/// A cell that holds no number is the rate 0. Throws Failure when the file is not a workbook.
std::vector<DayRates> readRatesSheet(const QString& path, int firstDataRow = 2);

/// Whether any day has a rate. Days without rates would stand in the way of the right ones for good, since only newer
/// days are added, so a sheet of none is no sheet of rates.
bool hasRates(const std::vector<DayRates>& days);

} // namespace pekova
