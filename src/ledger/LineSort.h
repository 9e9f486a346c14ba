#pragma once

#include "ledger/LedgerRows.h"

namespace pekova {

class LedgerSession;

/// Sorts indexes of the session's lines by the values behind a column. Equal lines keep the ledger's order.
void sortIndexes(const LedgerSession& session, std::vector<int>& indexes, SortOrder order);

} // namespace pekova
