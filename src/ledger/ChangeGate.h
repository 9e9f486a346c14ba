#pragma once

#include "ledger/LedgerPolicy.h"

namespace pekova {

class LedgerSession;

/// Whether a line lets this column be changed in this way. Reached through LedgerSession::mayChange.
bool passesGate(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way);

} // namespace pekova
