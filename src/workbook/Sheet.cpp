#include "workbook/Sheet.h"

#include "platform/Failure.h"

#include <QSet>

#include <cmath>

namespace pekova {
namespace {

constexpr double widestColumn = 100;
constexpr double narrowestColumn = 4;
constexpr double padding = 2;

/// Gives the first and last line of a block their places after lines were added above the line (a positive change)
/// or the line was removed (-1).
void shift(int& first, int& last, int line, int change)
{
    first += first > line || (first == line && change > 0) ? change : 0;
    last += last >= line ? change : 0;
}

/// With room for a sign, the commas and two decimals.
double numberLength(double number)
{
    const int digits = int(std::log10(std::max(std::abs(number), 1.0))) + 1;
    return 1 + digits + (digits - 1) / 3 + 3;
}

/// Whether a number format shows a date. The cells of a column mostly share one, so the last answer is kept.
class DateFormats {
public:
    bool isDate(const QString& numberFormat)
    {
        if (numberFormat != last_)
            isDate_ = isDateFormat(last_ = numberFormat);
        return isDate_;
    }

private:
    QString last_;
    bool isDate_ = false;
};

double shownLength(const SheetCell& cell, DateFormats& formats)
{
    constexpr double boldFactor = 1.1;
    const auto* number = std::get_if<double>(&cell.value);
    const auto* text = std::get_if<QString>(&cell.value);
    const double characters = text                                ? double(text->size())
                              : !number                           ? double(valueText(cell.value).size())
                              : formats.isDate(cell.numberFormat) ? double(cell.numberFormat.size())
                                                                  : numberLength(*number);
    return characters * cell.style.fontSize / CellStyle::usualFontSize * (cell.style.isBold ? boldFactor : 1);
}

} // namespace

std::optional<CellBlock> Sheet::usedBlock() const
{
    std::optional<CellBlock> used;
    for (int row = 0; row < height(); ++row)
        for (int column = 0; column < std::ssize(rows[row]); ++column)
            if (rows[row][column].isUsed())
                used = used ? CellBlock{used->top, std::min(used->left, column), row, std::max(used->right, column)}
                            : CellBlock{row, column, row, column};
    return used;
}

void Sheet::grow(int leastHeight, int leastWidth)
{
    if (leastHeight <= height() && leastWidth <= std::ssize(columns))
        return;
    const int newHeight = std::max(leastHeight, height());
    const int newWidth = std::max({leastWidth, width(), int(columns.size())});
    if (newHeight > mostRows || newWidth > mostColumns || qint64(newHeight) * newWidth > mostCells)
        throw Failure(u"הגיליון גדול מכדי להישמר בחוברת עבודה."_s);
    rows.resize(newHeight);
    for (auto& cells : rows) {
        cells.reserve(newWidth);
        cells.resize(newWidth);
    }
    columns.resize(newWidth);
}

void Sheet::insertRows(int row, int count)
{
    // A row at a time would move every row, and look at every cell for formulas, once for each.
    grow(std::max(row, height()) + count, 0);
    for (int host = 0; host < height(); ++host)
        for (int column = 0; column < std::ssize(rows[host]); ++column)
            if (auto& formula = rows[host][column].formula)
                formula = std::make_shared<const Formula>(formula->withRowsInserted(row, count, {host, column}));
    std::rotate(rows.begin() + row, rows.end() - count, rows.end());
    for (int column = 0; column < std::ssize(rows[row]); ++column) {
        const SheetCell& neighbour = cellAt(rows, row == 0 ? count : row - 1, column);
        rows[row][column] = {.numberFormat = neighbour.numberFormat,
                             .style = {.left = neighbour.style.left, .right = neighbour.style.right}};
    }
    for (int copy = row + 1; copy < row + count; ++copy)
        rows[copy] = rows[row];
    for (CellBlock& block : merges)
        shift(block.top, block.bottom, row, count);
    for (ConditionalFormat& condition : conditions) {
        condition.formula = condition.formula.withRowsInserted(row, count, {condition.block.top, condition.block.left});
        shift(condition.block.top, condition.block.bottom, row, count);
    }
    frozen.row += row < frozen.row ? count : 0;
}

void Sheet::removeColumns(const std::vector<int>& gone)
{
    std::vector<bool> isGone(columns.size());
    for (const int column : gone)
        isGone[column] = true;
    // Each row closes up once, however many of its cells go.
    for (auto& cells : rows) {
        std::size_t kept = 0;
        for (std::size_t column = 0; column < cells.size(); ++column)
            if (!isGone[column])
                cells[kept++] = std::move(cells[column]);
        cells.erase(cells.begin() + qsizetype(kept), cells.end());
    }
    for (int column = int(isGone.size()) - 1; column >= 0; --column) {
        if (!isGone[column])
            continue;
        columns.erase(columns.begin() + column);
        for (CellBlock& block : merges)
            shift(block.left, block.right, column, -1);
        for (ConditionalFormat& condition : conditions)
            shift(condition.block.left, condition.block.right, column, -1);
        frozen.column -= column < frozen.column;
    }
    // A block that no longer spans two cells stays so as further columns go.
    std::erase_if(merges, [](const CellBlock& block) { return block.right <= block.left; });
    std::erase_if(conditions, [](const ConditionalFormat& each) { return each.block.right < each.block.left; });
}

void Sheet::sizeColumns()
{
    using enum SheetColumn::Sizing;
    QSet<std::pair<int, int>> merged;
    for (const CellBlock& block : merges)
        merged.insert({block.top, block.left});
    for (SheetColumn& column : columns)
        if (column.sizing == Fitted)
            column.width = narrowestColumn;
    std::vector<DateFormats> formats(columns.size());
    for (int row = 0; row < height(); ++row) {
        // A short row has nothing to show past its last cell.
        const int shown = std::min(std::ssize(columns), std::ssize(rows[row]));
        for (int index = 0; index < shown; ++index) {
            const SheetCell& cell = rows[row][index];
            SheetColumn& column = columns[index];
            // A text runs on into the next cell, but a number without room shows as "####".
            if (column.sizing == Fixed || (column.sizing != Fitted && !std::holds_alternative<double>(cell.value)))
                continue;
            const double needed = std::min(shownLength(cell, formats[index]) + padding, widestColumn);
            if (needed > column.width && !merged.contains({row, index}))
                column.width = needed;
        }
    }
}

std::jthread dropBeside(CellRows rows)
{
    return std::jthread([rows = std::move(rows)]() mutable { CellRows().swap(rows); });
}

} // namespace pekova
