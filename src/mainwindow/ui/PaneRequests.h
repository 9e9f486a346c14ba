#pragma once

#include "ledger/ui/LedgerPane.h"

namespace pekova {

/// The command that runs what the ledger pane asks for, mostly from a key. Help and closing the find are none: their
/// keys work while a new line is being typed, when no command runs.
QString commandOf(LedgerPane::Request request);

} // namespace pekova
