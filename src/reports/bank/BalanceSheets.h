#pragma once

#include "reports/bank/BalancePages.h"
#include "workbook/ExportJob.h"

namespace pekova {

/// How the workbook is made: the export program widens the rotated sheet's first column a little.
enum class SheetRoad { Here, ExportProgram };

/// The worksheet of the bank report, laid out as its page is.
ExportJob balanceSheet(const DailyBalances& report, BalanceLayout layout, SheetRoad road = SheetRoad::Here);

} // namespace pekova
