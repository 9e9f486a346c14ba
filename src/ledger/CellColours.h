#pragma once

#include "classification/StoredColour.h"
#include "ledger/LedgerSession.h"

#include <QColor>

namespace pekova {

inline constexpr QColor markedRowColour{51, 153, 255};
// The grid's own colours, which the ledger's print also lays on paper.
inline constexpr QColor stripeColour{234, 241, 249};
inline constexpr QColor notedColour{255, 255, 153};
inline constexpr QColor balanceStripeColour{255, 255, 79};
inline constexpr QColor budgetAmountColour{0, 128, 255};
inline constexpr QColor subTotalColour{150, 150, 255};
inline constexpr QColor newLineColour{147, 253, 210};

struct CellColours {
    QColor text;
    QColor background;
};

/// Where the colours go. The grid shows a line that was just typed in the colours of a new line for a while; print and
/// workbooks give every line its own.
enum class ColourTarget { Grid, Copy };

/// The colours of a cell on the screen, in print and in a workbook.
CellColours cellColours(const LedgerSession& session, Cell cell, ColourTarget target = ColourTarget::Grid);
using RowColours = std::array<CellColours, ledgerColumnCount>;
/// Every column's cellColours of one row, for less than the price of asking cell by cell.
RowColours rowColours(const LedgerSession& session, int row, ColourTarget target = ColourTarget::Grid);
/// Black on white or on a stripe, with no background of a state: what a line's row shows when nothing colours it.
bool hasPlainColours(const LedgerSession& session, int row);
/// The background of a line or a bank row by its place in a reconciliation; of the link column when it has none.
QColor linkColour(LinkState state);

} // namespace pekova
