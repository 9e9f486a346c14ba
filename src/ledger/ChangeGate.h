#pragma once

#include "ledger/LedgerPolicy.h"

namespace pekova {

class LedgerSession;
class Prompts;

/// Whether a line lets this column be changed in this way. Reached through LedgerSession::mayChange.
bool passesGate(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way);

/// Whether a reconciliation or the window keeps this date or amount from being changed in this way, in silence.
bool isLocked(const LedgerSession& session, const Line& line, LedgerColumn column, EditWay way);

/// A key that is refused without a message leaves a line in the trace log, which tells a date or an amount that a
/// reconciliation or the window locks.
void traceRefusedKey(bool isLockedCell = false);

/// Whether the user still wants to change the line that carries the balance moved to history.
bool confirmsChangingSystemLine(Prompts& prompts);

} // namespace pekova
