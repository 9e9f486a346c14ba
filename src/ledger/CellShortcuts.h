#pragma once

#include "ledger/Line.h"

#include <QString>

namespace pekova {

class LedgerSession;

// One-key changes of the current cell. Each passes the session's gate and stores at once.

void pasteIntoCell(LedgerSession& session, const QString& text);
void copyFromAbove(LedgerSession& session);
/// Whether the copy from above gets past its checks of the row above and of the column, whatever it then finds.
bool copiesFromAbove(const LedgerSession& session);
void enterToday(LedgerSession& session);
/// An empty cell gets today's date.
void stepDate(LedgerSession& session, int days);
/// Enters again what was last entered in the column.
void repeatLastValue(LedgerSession& session);

/// Whose types the picker and the last value offer to the current line.
Side sideOfOfferedTypes(const LedgerSession& session);
/// The type that the type picker of the current line starts on; none when it matches no offered type.
int typeOfferedFirst(const LedgerSession& session, Side side);

} // namespace pekova
