#include "ledger/LedgerPrint.h"

#include "core/Amounts.h"
#include "ledger/CellColours.h"
#include "ledger/CellText.h"
#include "ledger/PrintLayout.h"
#include "ledger/UnreadAmounts.h"
#include "printing/PrintOptions.h"

#include <QFileInfo>

namespace pekova {

namespace {

constexpr int portraitLines = 42;
constexpr int landscapeLines = 26;
constexpr int squeezedFontPixels = 10;
/// In twips.
constexpr int hiddenBalanceWidth = 15;

constexpr QColor plainTotalColor{200, 200, 200};
/// The first day of the dates that older files count; an original date stored as this day starts no new day.
const QDate dayZero(1899, 12, 30);

QString rangeText(const PrintRange& range)
{
    if (!range.from && !range.to)
        return {};
    if (!range.to)
        return ":  החל מתאריך " + formatDate(range.from);
    if (!range.from)
        return ":  עד תאריך " + formatDate(range.to);
    if (range.from == range.to)
        return ":  עם תאריך " + formatDate(range.from);
    return ":  בין תאריך " + formatDate(range.from) + " לתאריך " + formatDate(range.to);
}

bool contains(const PrintRange& range, OptionalDate date)
{
    return (!range.from || date >= range.from) && (!range.to || date <= range.to);
}

bool wraps(LedgerColumn column)
{
    return isFreeTextColumn(column) || column == LedgerColumn::Type;
}

/// Turns the rows, taken in their order, into printed ones.
class RowWriter {
public:
    RowWriter(const LedgerSession& session, const PrintLayout& layout, bool hasBackgrounds, bool marksResetDate)
        : session_(session), layout_(layout), hasBackgrounds_(hasBackgrounds), awaitsResetDate_(marksResetDate)
    {}

    PrintRow lineRow(int row, const Line& line)
    {
        PrintRow printed{.border = borderAbove(line)};
        const bool hasTextColors =
            hasBackgrounds_ && cellColours(session_, {row, LedgerColumn::Kind}, ColourTarget::Copy).text != Qt::black;
        printed.cells.reserve(layout_.widths.size());
        for (const auto& [column, width] : layout_.widths)
            printed.cells.push_back(cellOf(row, line, column, hasTextColors));
        return printed;
    }

    PrintRow totalRow(const TotalRow& total) const
    {
        // A total has no day of its own, so it never shares the day of the line above it: once a line has been
        // printed, every total is ruled off from it.
        PrintRow printed{.border = previousDate_ ? PrintRow::Border::Solid : PrintRow::Border::None, .wraps = false};
        for (const auto& [column, width] : layout_.widths) {
            const QString text = column == LedgerColumn::Details ? total.text
                                 : column == LedgerColumn::In    ? printedAmount(total.sums.income())
                                 : column == LedgerColumn::Out   ? printedAmount(total.sums.expense())
                                                                 : QString();
            printed.cells.push_back({text, Qt::black, hasBackgrounds_ ? subTotalColour : plainTotalColor, true});
        }
        return printed;
    }

private:
    PrintRow::Border borderAbove(const Line& line)
    {
        const bool isFirstAfterReset = !session_.isHistory(line.date) && std::exchange(awaitsResetDate_, false);
        const bool isNewDay = previousDate_ && previousDate_ != line.date && !session_.rows().view().subTotals;
        // A line without an original date starts its day as any other does; only the zero day leaves it as it was.
        if (line.origDate != dayZero)
            previousDate_ = line.date;
        if (!isNewDay)
            return PrintRow::Border::None;
        return isFirstAfterReset ? PrintRow::Border::Red : PrintRow::Border::Dashed;
    }

    PrintCell cellOf(int row, const Line& line, LedgerColumn column, bool hasTextColors) const
    {
        const bool isStriped = row % 2 == 0;
        const CellColours grid = cellColours(
            session_, {row, column == LedgerColumn::Link ? LedgerColumn::Kind : column}, ColourTarget::Copy);
        const bool hasOwnBackground = grid.background != Qt::white && grid.background != stripeColour;

        PrintCell cell{textOf(row, line, column)};
        if (hasOwnBackground)
            cell.background = grid.background;
        else if (isStriped && column != LedgerColumn::Link)
            cell.background = stripeColour;

        if (column == LedgerColumn::Balance) {
            cell.foreground = grid.text;
            cell.background = isStriped ? balanceStripeColour : notedColour;
        } else if (isAmountColumn(column)) {
            const QColor bySide = column == LedgerColumn::In ? printedIncomeColor : printedExpenseColor;
            cell.foreground = hasBackgrounds_ ? grid.text : line.isBudget ? budgetAmountColour : bySide;
            cell.isBold = isBoldOnPaper(line, column);
        } else if (hasTextColors) {
            cell.foreground = grid.text;
        }
        if (!hasBackgrounds_)
            cell.background = QColor();
        return cell;
    }

    QString textOf(int row, const Line& line, LedgerColumn column) const
    {
        if (isAmountColumn(column)) {
            const Side side = column == LedgerColumn::In ? Side::Income : Side::Expense;
            const auto& asStored = amountAsStored(line, side);
            return asStored ? asStored->toString() : printedAmount(side == Side::Income ? line.in : line.out);
        }
        return column == LedgerColumn::Link ? QString() : cellText(session_, {row, column});
    }

    const LedgerSession& session_;
    const PrintLayout& layout_;
    const bool hasBackgrounds_;
    bool awaitsResetDate_;
    OptionalDate previousDate_;
};

PrintRow headerTotals(const PrintLayout& layout, const Sums& sums)
{
    // The sums keep their own size whatever the table's.
    constexpr int sumPixels = 11;
    const auto beforeDetails = std::distance(layout.widths.begin(), layout.widths.find(LedgerColumn::Details));
    return {{{.span = int(beforeDetails)},
             {.text = u"סה\"כ:  "_s, .isBold = true, .isAlignedLeft = true},
             {.text = formatWholeSum(sums.income()), .pixels = sumPixels},
             {.text = formatWholeSum(sums.expense()), .pixels = sumPixels}}};
}

} // namespace

PrintTable ledgerTable(const LedgerSession& session, const LedgerPrint& print, Paper paper)
{
    const Services services = session.services();
    const LedgerRows& rows = session.rows();
    const ColumnSet chosen = PrintColumns::load(services.settings).columns;
    // The columns that the dialog locks are printed whatever their keys say; a key decides only an optional column.
    ColumnSet columns = chosen;
    for (const LedgerColumn column : dataColumns) {
        if (isFixedColumn(column))
            columns.insert(column);
    }
    // A window without balances keeps their column at its narrowest: not printed, but the paper counts it.
    const bool hidesBalances = !session.policy().showsBalances;
    if (hidesBalances)
        columns.erase(LedgerColumn::Balance);
    const PrintLayout layout =
        PrintLayout::of(columns, paper, hidesBalances ? hiddenBalanceWidth : 0, chosen.contains(LedgerColumn::Details));
    const PrintRange range = rows.isFiltered() ? PrintRange{} : print.range;

    PrintTable table{.setup = {layout.isPortrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                               PageSetup::Margins::Narrow, PrintOptions::load(services.settings).mustPrintBGColors,
                               paper},
                     .printedAt = services.clock.now(),
                     .title = QFileInfo(print.filePath).completeBaseName(),
                     .subTitle = print.caption + rangeText(range)};
    table.linesPerPage = lineBudget(layout.isPortrait ? portraitLines : landscapeLines, table.title);
    if (layout.isTooWide)
        table.fontPixels = squeezedFontPixels;
    for (const auto& [column, width] : layout.widths)
        table.columns.push_back({columnHeader(column), width, wraps(column)});

    RowWriter writer(session, layout, table.setup.printsBackgrounds, print.marksResetDate);
    Sums sums;
    for (int row = 0; row < rows.count(); ++row) {
        if (const TotalRow* total = rows.totalAt(row)) {
            table.rows.push_back(writer.totalRow(*total));
        } else if (const Line& line = *rows.lineAt(row); contains(range, line.date)) {
            table.rows.push_back(writer.lineRow(row, line));
            sums.add(line.in, line.out);
        }
    }
    table.headerTotals = headerTotals(layout, sums);
    return table;
}

} // namespace pekova
