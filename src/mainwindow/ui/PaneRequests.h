#pragma once

#include "ledger/ui/LedgerPane.h"

namespace pekova {

/// The command that runs what the ledger pane asks for, mostly from a key. Closing the find is none: its key works
/// while a new line is being typed, when no command runs.
QString commandOf(LedgerPane::Request request);

} // namespace pekova
