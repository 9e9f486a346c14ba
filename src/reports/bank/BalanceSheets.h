#pragma once

#include "reports/bank/BalancePages.h"
#include "workbook/ExportJob.h"

namespace pekova {

/// The worksheet of the bank report, laid out as its page is.
ExportJob balanceSheet(const DailyBalances& report, BalanceLayout layout);

} // namespace pekova
