#pragma once

#include "core/Dates.h"
#include "printing/PrintTable.h"

namespace pekova {

class LedgerSession;

/// The days to print, both included. Either end may be open.
struct PrintRange {
    OptionalDate from;
    OptionalDate to;
};

struct LedgerPrint {
    /// The data file as the user knows it, whose name heads every page.
    QString filePath;
    /// The window's caption, or a pop-up's explanation.
    QString caption;
    /// Not consulted while a filter is on.
    PrintRange range;
    /// A red line above the first line after the reset date. A drill-down has none.
    bool marksResetDate = true;
};

/// The shown rows in the user's printed columns: upright when these fit across the paper, and else on their side.
/// Balances are printed when the window shows them.
PrintTable ledgerTable(const LedgerSession& session, const LedgerPrint& print, Paper paper);

} // namespace pekova
