#pragma once

#include "ledger/LedgerSheet.h"

class QWidget;

namespace pekova {

class NavigationStrip;

/// Saves what the session shows as a workbook beside the data file, and opens it. It speaks to the user itself. The
/// progress shows in the strip when one is given, and in the ring otherwise.
void exportLedger(QWidget* window, LedgerSession& session, const LedgerExport& request,
                  NavigationStrip* strip = nullptr);

} // namespace pekova
