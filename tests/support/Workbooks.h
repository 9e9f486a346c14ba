#pragma once

#include "workbook/SheetReader.h"

namespace pekova::test {

/// A text to a row, with "|" between the cells and an apostrophe before those that hold texts. Empty cells at a row's
/// end are left out. Header only, because not every test links the workbook library.
inline QStringList rowTexts(const CellRows& rows)
{
    QStringList texts;
    for (const auto& cells : rows) {
        QStringList row;
        for (const SheetCell& cell : cells)
            row << (std::holds_alternative<QString>(cell.value) ? "'" : "") + cell.text();
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        texts << row.join(u'|');
    }
    return texts;
}

inline QStringList workbookRows(const QString& path)
{
    return rowTexts(readFirstSheet(path).rows);
}

} // namespace pekova::test
