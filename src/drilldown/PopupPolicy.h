#pragma once

#include "drilldown/PopupQuery.h"
#include "ledger/LedgerPolicy.h"

namespace pekova {

class LedgerSession;

/// What a role allows, refuses and keeps in step. Its hooks refer to the session, whose policy it is meant to be. As
/// its process's own window, the window follows the main window in that role where the two differ.
LedgerPolicy popupPolicy(const PopupQuery& query, LedgerSession& session, bool isProcessWindow);

/// The window's own widths, for the columns that the user shows in the ledger. Bad lines show all of them.
ColumnLayout popupColumns(const PopupQuery& query, const ColumnLayout& ledgerColumns);

/// Takes the cursor to the first line that lacks a date or an amount that is a number, or whose kind or type is of the
/// wrong side, calls `reached`, and tells the user. True when there is none.
bool checkLines(LedgerSession& session, const std::function<void()>& reached);

} // namespace pekova
