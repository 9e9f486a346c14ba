#pragma once

#include "ledger/LedgerSession.h"

namespace pekova {

enum class BudgetFigure { BeforeSubtractions, Remainder };

QString budgetFigureCaption(BudgetFigure figure);

/// A figure shows the budget line in the columns of its lines, all but the type and the balance.
constexpr bool figureShows(LedgerColumn column)
{
    return column != LedgerColumn::Type && column != LedgerColumn::Balance;
}

/// The two figures of the budget line whose subtracted lines a session shows. Changing either moves the remainder.
class BudgetFigures {
public:
    BudgetFigures(LedgerSession& session, LineRef budgetLine) : session_(session), budgetLine_(budgetLine) {}

    /// The budget line with the figure as its amount; empty when it cannot be read.
    std::optional<Line> lineWith(BudgetFigure figure) const;
    /// Only the amount on the budget's own side may; the user is told otherwise.
    bool mayChange(LedgerColumn column) const;
    EditResult set(BudgetFigure figure, LedgerColumn column, const QString& text);

private:
    LedgerSession& session_;
    LineRef budgetLine_;
};

} // namespace pekova
