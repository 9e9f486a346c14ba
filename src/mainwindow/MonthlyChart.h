#pragma once

#include "charts/BarChart.h"

namespace pekova {

class LedgerRows;

/// The incomes against the expenses of the rows that are shown, for every month from their earliest date to their
/// latest. It has no pairs when no dated line is shown.
BarChart monthlyChart(const LedgerRows& rows);

} // namespace pekova
