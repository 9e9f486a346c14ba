#pragma once

#include "workbook/SheetReader.h"

// What the readers of the two file formats share. They throw DamagedWorkbook, to which the caller adds the path.
namespace pekova {

struct DamagedWorkbook {};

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
