#pragma once

#include "workbook/RateStore.h"

namespace pekova {

/// What a rate cell's text that is no number gives: no rate for that day, or a Failure that stores nothing.
enum class TextRates { AreNone, AreRefused };

/// The dated rows of the central bank's sheet of exchange rates. Rows count from 1, which holds the headers.
/// An empty cell, and a currency that the sheet lacks, give no rate. Throws Failure when the file is not a workbook.
std::vector<DayRates> readRatesSheet(const QString& path, int firstDataRow = 2, TextRates texts = TextRates::AreNone);

/// Whether any day has a rate. Days without rates would stand in the way of the right ones for good, since only newer
/// days are added, so a sheet of none is no sheet of rates.
bool hasRates(const std::vector<DayRates>& days);

} // namespace pekova
