#pragma once

#include "ledger/Line.h"

namespace pekova {

class LedgerSession;
class Prompts;

// What the user is asked before a change reaches the lines on or before the reset date. True means go on.

/// For any change of a stored line but that of its date.
bool allowsChangeInHistory(const LedgerSession& session, const Line& line);
bool allowsNewDate(const LedgerSession& session, const Line& line, QDate date, bool isPending);
/// The second, sterner question, for changes that move the balance at the reset line.
bool confirmsBalanceChange(Prompts& prompts, const QString& title = {});

} // namespace pekova
