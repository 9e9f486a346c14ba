#pragma once

#include "ledger/LedgerRows.h"

namespace pekova {

class LedgerSession;

/// How lines are gathered under sub-totals.
struct Grouping {
    enum class Period { Daily, Weekly, Monthly };

    LedgerColumn column = LedgerColumn::Kind;
    /// Only for a date column.
    Period period = Period::Daily;
    bool isSubTotalsOnly = false;
};

/// The session must outlive the result.
SubTotals subTotalsFor(const LedgerSession& session, const Grouping& grouping);

} // namespace pekova
