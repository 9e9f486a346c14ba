#include "workbook/SheetReader.h"

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "workbook/Sheet.h"
#include "workbook/SheetParsers.h"

#include <cmath>

namespace pekova {
namespace {

constexpr int daysFrom1900To1904 = 1462;

} // namespace

void UsedRangeBuilder::add(int row, int column, CellValue value, const QString& numberFormat)
{
    auto* number = std::get_if<double>(&value);
    if (row < 0 || row >= Sheet::mostRows || column < 0 || column >= Sheet::mostColumns ||
        (number && !std::isfinite(*number)))
        throw DamagedWorkbook();
    if (std::holds_alternative<std::monostate>(value))
        return;
    if (number && countsFrom1904 && isDateFormat(numberFormat))
        *number += daysFrom1900To1904;
    if (row >= std::ssize(rows_))
        rows_.resize(row + 1);
    auto& cells = rows_[row];
    if (column >= std::ssize(cells)) {
        // A small file of far-flung cells must not take all the memory there is.
        if ((cellCount_ += column + 1 - std::ssize(cells)) > Sheet::mostCells)
            throw DamagedWorkbook();
        cells.resize(column + 1);
    }
    cells[column] = {std::move(value), numberFormat};
}

UsedRange UsedRangeBuilder::take()
{
    UsedRange range{.hasQueryTables = hasQueryTables};
    if (rows_.empty())
        return range;
    range.firstRow = int(std::ranges::find_if_not(rows_, &std::vector<SheetCell>::empty) - rows_.begin());
    rows_.erase(rows_.begin(), rows_.begin() + range.firstRow);
    range.firstColumn = Sheet::mostColumns;
    for (const auto& cells : rows_)
        if (!cells.empty())
            range.firstColumn =
                std::min(range.firstColumn, int(std::ranges::find_if_not(cells, &SheetCell::isEmpty) - cells.begin()));
    for (auto& cells : rows_) {
        if (!cells.empty())
            cells.erase(cells.begin(), cells.begin() + range.firstColumn);
        range.width = std::max(range.width, int(cells.size()));
    }
    range.rows = std::move(rows_);
    return range;
}

UsedRange readFirstSheet(const QString& path)
{
    const QByteArray file = readFile(path);
    try {
        return file.startsWith("PK") ? parseXlsx(file) : parseXls(file);
    } catch (const DamagedWorkbook&) {
        throw Failure(u"הקובץ פגום, מוגן בסיסמה, או שאינו חוברת Excel:\n%1"_s.arg(shownPath(path)));
    }
}

} // namespace pekova
