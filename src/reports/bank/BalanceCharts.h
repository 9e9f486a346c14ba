#pragma once

#include "charts/BalanceChart.h"

namespace pekova {

struct DailyBalances;

BalanceChart totalBalanceChart(const DailyBalances& report);
/// A line for each account, in its colour.
BalanceChart separateBalancesChart(const DailyBalances& report);

} // namespace pekova
