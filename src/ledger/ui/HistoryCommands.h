#pragma once

class QWidget;

namespace pekova {

class LedgerSession;

// Each asks for its date, changes the file and reads the ledger again.

void moveToHistory(QWidget* parent, LedgerSession& session);
void restoreFromHistory(QWidget* parent, LedgerSession& session);

} // namespace pekova
