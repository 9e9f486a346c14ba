#pragma once

#include "workbook/SheetReader.h"

#include <QStringList>

// What the readers of the two file formats share. They throw DamagedWorkbook, to which the caller adds the path.
namespace pekova {

struct DamagedWorkbook {};

/// The text that a cell names by its number. Without it the cell must not pass for an empty one.
inline const QString& sharedText(const QStringList& texts, qsizetype index)
{
    return index >= 0 && index < texts.size() ? texts[index] : throw DamagedWorkbook();
}

/// Gathers cells in any order.
class UsedRangeBuilder {
public:
    void add(int row, int column, CellValue value, const QString& numberFormat);
    UsedRange take();

    /// Dates count from 1904, as in workbooks from old Macintosh computers.
    bool countsFrom1904 = false;
    bool hasQueryTables = false;

private:
    CellRows rows_;
    qsizetype cellCount_ = 0;
};

UsedRange parseXls(const QByteArray& file);
UsedRange parseXlsx(const QByteArray& file);

} // namespace pekova
