#pragma once

#include "ledger/LedgerSession.h"

#include <QColor>

namespace pekova {

inline constexpr QColor markedRowColour{51, 153, 255};

struct CellColours {
    QColor text;
    QColor background;
};

/// The colours of a cell on the screen, in print and in a workbook.
CellColours cellColours(const LedgerSession& session, Cell cell);
/// The background of a line or a bank row by its place in a reconciliation; of the link column when it has none.
QColor linkColour(LinkState state);

/// Between a colour as a data file stores it, with red in the low byte and -1 for none, and a QColor.
std::optional<QColor> fromStoredColour(int stored);
int toStoredColour(QColor colour);

} // namespace pekova
