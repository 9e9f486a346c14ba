#pragma once

#include "ledger/ui/LedgerPane.h"

namespace pekova {

/// The command that runs what the ledger pane asks for, mostly from a key.
QString commandOf(LedgerPane::Request request);

} // namespace pekova
