#include "printing/PrintTable.h"

#include "core/Amounts.h"
#include "printing/PdfPages.h"

#include <QFontMetricsF>

#include <cmath>

namespace pekova {

namespace {

int linesOf(const PrintRow& row, const std::vector<PrintColumn>& columns, const QFontMetricsF& metrics)
{
    int lines = 1;
    size_t column = 0;
    for (const PrintCell& cell : row.cells) {
        if (row.wraps && cell.span == 1 && columns.at(column).wraps && !cell.text.isEmpty()) {
            const double width = std::max(1.0, std::round(double(columns[column].width) / twipsPerPixel));
            const double ratio = std::round(metrics.horizontalAdvance(cell.text) / width * 100) / 100;
            lines = std::max(lines, int(std::ceil(ratio)));
        }
        column += size_t(cell.span);
    }
    return lines;
}

} // namespace

int lineBudget(int lines, const QString& title)
{
    constexpr double charactersPerLine = 74;
    return int(roundHalfEven(lines - double(title.size()) / charactersPerLine));
}

std::vector<TablePage> paginate(const PrintTable& table)
{
    const QFontMetricsF metrics(printFont(table.fontPixels));
    std::vector<TablePage> pages;
    const bool breaksAfter = table.pageBreak == PrintTable::PageBreak::AfterFullPage;
    int linesUsed = 0;
    bool isFull = false;
    for (size_t row = 0; row < table.rows.size(); ++row) {
        const int lines = linesOf(table.rows[row], table.columns, metrics);
        if (pages.empty() || (breaksAfter ? isFull : linesUsed + lines > table.linesPerPage)) {
            pages.push_back({row, {}});
            linesUsed = 1;
        }
        pages.back().rowLines.push_back(lines);
        isFull = linesUsed >= table.linesPerPage;
        if (!breaksAfter || !isFull)
            linesUsed += lines;
    }
    return pages;
}

QString printedAmount(double amount)
{
    return toAgorot(amount) == 0 ? QString() : formatSum(amount);
}

} // namespace pekova
