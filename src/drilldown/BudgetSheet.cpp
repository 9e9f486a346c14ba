#include "drilldown/BudgetSheet.h"

#include "ledger/BudgetFigures.h"
#include "ledger/CellText.h"

namespace pekova {
namespace {

constexpr Rgb stripColour = rgb(227, 240, 246);

constexpr int sheetColumn(LedgerColumn column)
{
    return toInt(column) + 1;
}

SheetCell cellOf(const LedgerSession& session, const Line& line, LedgerColumn column)
{
    if (isAmountColumn(column))
        return {.value = column == LedgerColumn::In ? line.in : line.out};
    if (const OptionalDate date = isDateColumn(column) ? dateIn(line, column) : std::nullopt)
        return SheetCell::ofDate(*date);
    return SheetCell::ofText(lineText(session, line, column));
}

} // namespace

SheetScript budgetStripsScript(LedgerSession& session, LineRef budgetLine)
{
    // Under the upper strip, the header, the lines and the totals.
    const int lastRow = session.rows().count() + 4;
    SheetScript script;
    script.insertRow(1);
    for (const auto& [figure, row] :
         {std::pair{BudgetFigure::BeforeSubtractions, 1}, {BudgetFigure::Remainder, lastRow}}) {
        const auto line = BudgetFigures(session, budgetLine).lineWith(figure);
        if (!line)
            continue;
        script.put(row, sheetColumn(LedgerColumn::Link), SheetCell::ofText(budgetFigureCaption(figure)));
        for (const LedgerColumn column : dataColumns) {
            if (figureShows(column))
                script.put(row, sheetColumn(column), cellOf(session, *line, column));
        }
        const SheetArea strip{row, 1, row, sheetColumn(LedgerColumn::ModifDate)};
        script.fill(strip, stripColour)
            .border(strip, Edge::Top, Border::Double)
            .border(strip, Edge::Bottom, Border::Double);
    }
    return script;
}

} // namespace pekova
