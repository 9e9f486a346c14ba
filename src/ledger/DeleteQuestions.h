#pragma once

#include "ledger/Line.h"

#include <vector>

namespace pekova {

class LedgerSession;
class Prompts;

/// Asks about the lines as a whole and then about each that others hang on. Gives those that are to go; when that is
/// none, the user already knows why.
std::vector<Line> askWhichToDelete(const LedgerSession& session, const std::vector<Line>& chosen);
/// Whether the ledger keeps a line once these leave the window, deleted or moved; tells the user when it would not.
/// A window that may be emptied is refused only the last lines of the file.
bool keepsALine(const LedgerSession& session, const std::vector<Line>& lines);
bool keepsALine(const LedgerSession& session, const std::vector<Line>& lines, bool mayBeEmptied);
/// Whether one line may go; asks about a budget, a summary and the balance of the history.
bool letsGo(const LedgerSession& session, const Line& line);
/// After some lines were deleted. Says nothing when none was kept.
void reportKeptLines(Prompts& prompts, int kept);

} // namespace pekova
