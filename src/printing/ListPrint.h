#pragma once

#include "printing/PrintTable.h"

class QAbstractItemModel;

namespace pekova {

struct Services;

struct ListColumn {
    /// Amounts are green or red, and empty when zero.
    enum class Content { Text, Income, Expense };

    /// The model's column.
    int column = 0;
    /// Its share of the list's width.
    int percent = 0;
    Content content = Content::Text;
};

/// How the grid of a list window is printed.
struct ListPrint {
    /// A list is as wide as 80% of the sheet's short side, or 86% of its long side.
    enum class Width { ShortSide, LongSide };

    /// The data file, whose name heads every page.
    QString filePath;
    QString title;
    std::vector<ListColumn> columns;
    /// The model's colours in place of black on white.
    bool useCellColors = false;
    Width width = Width::ShortSide;
    /// Rows of the model to leave out.
    std::vector<int> hiddenRows;
};

/// The model's titles and rows as they are displayed. A ticked cell prints as "V".
PrintTable listTable(const QAbstractItemModel& model, const ListPrint& list, Services services, Paper paper);

} // namespace pekova
