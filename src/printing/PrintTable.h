#pragma once

#include "printing/PageSetup.h"

#include <QColor>
#include <QDateTime>

#include <optional>
#include <vector>

namespace pekova {

struct PrintColumn {
    QString title;
    /// In twips.
    int width = 0;
    /// A long text makes its row taller. In other columns it is written smaller.
    bool wraps = true;
};

struct PrintCell {
    QString text;
    QColor foreground = Qt::black;
    /// None when not valid.
    QColor background;
    bool isBold = false;
    /// How many columns the cell covers.
    int span = 1;
    bool isAlignedLeft = false;
    /// The font's size; 0 is the table's.
    int pixels = 0;
};

struct PrintRow {
    /// A line above the row; Framed has one below it too.
    enum class Border { None, Dashed, Solid, Red, Framed };

    /// From the right.
    std::vector<PrintCell> cells;
    Border border = Border::None;
    /// False for a row that is always one line high.
    bool wraps = true;
};

/// A table to be printed over as many pages as it needs, each with the whole header.
struct PrintTable {
    PageSetup setup;
    QDateTime printedAt;
    QString title;
    QString subTitle;
    /// Shown in the header of every page, in the line of the time stamp, which takes the room of its first cell.
    std::optional<PrintRow> headerTotals;
    std::vector<PrintColumn> columns;
    std::vector<PrintRow> rows;
    /// Shown below the last row.
    std::optional<PrintRow> closingTotals;

    /// Where a page ends: before the row that would overflow it, or after the row that finds it full, however tall
    /// that row is.
    enum class PageBreak { BeforeOverflow, AfterFullPage };

    /// The text lines of a page, one of which goes to the column titles. See lineBudget.
    int linesPerPage = 42;
    PageBreak pageBreak = PageBreak::BeforeOverflow;
    int lineHeight = 21;
    int fontPixels = 12;
};

/// A run of rows that share a page, as the number of text lines of each.
struct TablePage {
    size_t firstRow = 0;
    std::vector<int> rowLines;
};

/// What is left of a page's lines under a title that may wrap.
int lineBudget(int lines, const QString& title);

/// No page is empty: a row that is taller than a page has one to itself, and a table without rows has none.
std::vector<TablePage> paginate(const PrintTable& table);

inline const QColor printedIncomeColor{0, 170, 0};
inline const QColor printedExpenseColor{255, 0, 0};

/// Two decimals, or nothing for zero.
QString printedAmount(double amount);

} // namespace pekova
