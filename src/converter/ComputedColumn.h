#pragma once

#include "platform/Literals.h"

#include <array>

namespace pekova {

/// Decides a computed column's number format.
enum class ComputedType { None, Date, Text, Number };

/// A column that the conversion adds after the data. The formula is written for row 2 and filled down.
struct ComputedColumn {
    QString formula;
    QString fieldName;
    ComputedType type = ComputedType::None;

    bool isEmpty() const { return formula.isEmpty() && fieldName.isEmpty(); }
    bool operator==(const ComputedColumn&) const = default;
};

using ComputedColumns = std::array<ComputedColumn, 2>;

/// The stored form of one column (index 0 or 1), such as " |1 =B2-C2 |1 net |1 number"; empty for an empty one.
QString formulaSegment(const ComputedColumns& columns, int index);
/// The stored form of both columns; empty when there are none.
QString formulaCellText(const ComputedColumns& columns);
ComputedColumns parseFormulaCell(const QString& text);

} // namespace pekova
