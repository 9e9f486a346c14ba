#pragma once

#include "ledger/LedgerSheet.h"

class QWidget;

namespace pekova {

/// Saves what the session shows as a workbook beside the data file, and opens it. It speaks to the user itself.
void exportLedger(QWidget* window, LedgerSession& session, const LedgerExport& request);

} // namespace pekova
