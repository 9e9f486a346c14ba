#pragma once

#include "ledger/LedgerSession.h"

namespace pekova {

/// The date behind a date column.
OptionalDate dateIn(const Line& line, LedgerColumn column);
/// What a line shows in a column that shows one of its texts as it is kept; else null. A search reads it in place,
/// since a copy of every cell's text costs more than the comparison.
const QString* keptText(const Line& line, LedgerColumn column);
/// What a line shows in a column, but for its balance.
QString lineText(const LedgerSession& session, const Line& line, LedgerColumn column);
/// What a cell shows, on a row of any sort.
QString cellText(const LedgerSession& session, Cell cell);
bool isCellBold(const LedgerSession& session, Cell cell);
/// Whether an amount is bold in print and in a workbook.
bool isBoldOnPaper(const Line& line, LedgerColumn column);
QString cellToolTip(const LedgerSession& session, Cell cell);

/// The import or the constant transaction that a line came from; empty for a typed line.
QString originText(const LedgerSession& session, const Line& line);
/// What the link column shows.
QString linkText(LinkState state);
/// Empty for none.
QString markedRowsText(int count);
QString recordsCountText(const LedgerRows& rows);

} // namespace pekova
