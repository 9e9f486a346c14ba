#pragma once

#include "import/ImportDefinition.h"
#include "workbook/SheetCell.h"

namespace pekova {

/// What stands for a cell that holds an error.
inline const QString errorCellText = u"N/A"_s;

/// Reads the cells of one workbook row by mapped columns. A column that is not mapped reads as an empty cell.
class MappedRow {
public:
    MappedRow(const CellRows& rows, int row) : rows_(rows), row_(row) {}

    /// As it is stored in a line: a date as yyyy/MM/dd, and back-quotes for apostrophes.
    QString text(MappedColumn column) const;
    /// Of a date cell, or of a text that reads as a date.
    OptionalDate date(MappedColumn column) const;
    /// 0 for an empty cell; nothing for one that is no number.
    std::optional<double> amount(MappedColumn column) const;

private:
    const SheetCell& cell(MappedColumn column) const;

    const CellRows& rows_;
    int row_;
};

} // namespace pekova
