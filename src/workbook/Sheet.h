#pragma once

#include "workbook/Formula.h"
#include "workbook/Progress.h"

#include <thread>

namespace pekova {

inline constexpr QStringView sheetName = u"גיליון1";

/// Counts from 0, and includes both ends.
struct CellBlock {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const CellBlock&) const = default;
};

/// The comparisons have the codes that workbooks give them.
enum class ConditionTest { FormulaHolds = 3, LessThan = 6, AtLeast = 7 };

/// As workbooks number it: 1 compares the cell with the formula's result, and 2 asks the formula alone.
constexpr int conditionType(ConditionTest test)
{
    return test == ConditionTest::FormulaHolds ? 2 : 1;
}

/// Colours that a cell takes while its test holds.
struct ConditionalFormat {
    CellBlock block;
    ConditionTest test;
    /// Its references must be fixed ones.
    Formula formula;
    std::optional<Rgb> textColour;
    std::optional<Rgb> fill;
};

struct SheetColumn {
    enum class Sizing { WidenedForNumbers, Fitted, Fixed };

    /// In characters.
    double width = 14;
    Sizing sizing = Sizing::WidenedForNumbers;
    bool isHidden = false;
};

/// A worksheet as the writers take it. Rows and columns count from 0.
struct Sheet {
    /// What any workbook has room for, and what memory is worth.
    static constexpr int mostRows = 1 << 20;
    static constexpr int mostColumns = 1 << 14;
    static constexpr qint64 mostCells = 20'000'000;

    CellRows rows;
    /// There may be fewer than the rows have.
    std::vector<SheetColumn> columns;
    std::vector<CellBlock> merges;
    std::vector<ConditionalFormat> conditions;
    /// The rows above this cell and the columns before it stay in view.
    CellPlace frozen;
    bool isRightToLeft = false;
    /// What the progress of writing counts: the cells of the table as it was handed over, without the rows above it
    /// and with the columns that were taken out of it. The width 0 is the sheet's own.
    int uncountedRows = 0;
    int countedWidth = 0;

    int height() const { return int(rows.size()); }
    int width() const { return widthOf(rows); }
    SheetColumn column(int index) const { return index < std::ssize(columns) ? columns[index] : SheetColumn(); }
    /// The smallest block around the cells that have a value or a style.
    std::optional<CellBlock> usedBlock() const;

    /// Makes the sheet a full rectangle of at least this size. Throws Failure when no workbook could hold it.
    void grow(int leastHeight, int leastWidth);
    /// The sheet must have grown to hold the block.
    template <typename Change>
    void forEachCell(CellBlock block, Change change)
    {
        for (int row = block.top; row <= block.bottom; ++row)
            for (int column = block.left; column <= block.right; ++column)
                change(rows[row][column]);
    }

    /// Above the given row. The new rows continue the number formats and the upright lines of the row above, or of
    /// the first when they are inserted at the top. Formulas, merges and conditions follow their cells.
    void insertRows(int row, int count = 1);
    /// Of a full rectangle without formulas. The columns are counted as they stand before any of them goes.
    void removeColumns(const std::vector<int>& gone);
    /// Sets the widths from what the cells will show. It is an estimate, as no font is at hand.
    void sizeColumns();
};

/// Lets go of the rows on a thread of their own, which the result joins as it ends. Freeing the cells of a large sheet
/// takes a good part of the time that writing them out took, and so is best done while the disk stores them. Texts
/// that the cells share with others are counted safely across threads.
[[nodiscard]] std::jthread dropBeside(CellRows rows);

/// Hands every cell to a writer, row by row, and tells the progress the share of the counted cells written so far
/// each time that it moves. The missing cells at the end of a short row count as written.
template <typename Write>
void writeCells(const Sheet& sheet, const Progress& progress, Write write)
{
    const int width = sheet.width();
    const qint64 counted = sheet.countedWidth > 0 ? sheet.countedWidth : width;
    const qint64 total = qint64(sheet.height() - sheet.uncountedRows) * counted;
    // A row of the sheet stands for a whole row of the table, however many of its columns are left.
    std::vector<qint64> countedBy(width);
    for (int column = 0; column < width; ++column)
        countedBy[column] = (column + 1) * counted / width;
    qint64 done = 0;
    int told = -1;
    for (int row = 0; row < sheet.height(); ++row) {
        const std::vector<SheetCell>& cells = sheet.rows[row];
        const qint64 before = qint64(row - sheet.uncountedRows) * counted;
        for (int column = 0; column < width; ++column) {
            while (done < before + countedBy[column])
                if (const int percent = percentOf(++done, total); percent != told)
                    progress(told = percent);
            if (column < std::ssize(cells))
                write(cells[column], CellPlace{row, column});
        }
    }
}

} // namespace pekova
