#pragma once

#include "ledger/Line.h"
#include "workbook/SheetScript.h"

namespace pekova {

class LedgerSession;

/// Adds the two strips of a budget's details to their workbook: one above the header, and one under the totals.
SheetScript budgetStripsScript(LedgerSession& session, LineRef budgetLine);

} // namespace pekova
