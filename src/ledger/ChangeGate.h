#pragma once

#include "ledger/LedgerPolicy.h"

namespace pekova {

class LedgerSession;
class Prompts;

/// Whether a line lets this column be changed in this way. Reached through LedgerSession::mayChange.
bool passesGate(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way);

/// Whether the user still wants to change the line that carries the balance moved to history.
bool confirmsChangingSystemLine(Prompts& prompts);

} // namespace pekova
