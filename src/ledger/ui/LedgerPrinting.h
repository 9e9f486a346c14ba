#pragma once

#include "ledger/LedgerPrint.h"
#include "printing/ui/Printing.h"

namespace pekova {

class NavigationStrip;

/// Asks for the days to print; empty when the user cancels.
using PrintRangeQuestion = std::function<std::optional<PrintRange>()>;

/// Prints what the session shows. The question, if there is one, is asked only while no filter is on. The progress
/// shows in the strip.
void printLedger(QWidget* window, LedgerSession& session, NavigationStrip& strip, LedgerPrint print,
                 const PrintRangeQuestion& askRange = {}, PrintTarget target = PrintTarget::Preview,
                 QSize previewSize = {});

} // namespace pekova
