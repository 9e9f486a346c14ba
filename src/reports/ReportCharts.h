#pragma once

#include "charts/BarChart.h"
#include "charts/PieChart.h"

namespace pekova {

struct ReportTable;

// Both read a table whose first column is the total.

/// The share of each shown item in its side. An item below zero has none.
PieChart sharesChart(const ReportTable& table);

/// Incomes against expenses in each further column.
BarChart sidesChart(const ReportTable& table);

} // namespace pekova
