#pragma once

#include "workbook/SheetCell.h"

namespace pekova {

struct FormulaFunction;

/// Both count from 0.
struct CellPlace {
    int row = 0;
    int column = 0;
};

/// A row or column that is not fixed with "$" is kept as its distance from the formula's cell.
struct CellReference {
    CellPlace place;
    bool isRowFixed = false;
    bool isColumnFixed = false;

    CellPlace seenFrom(CellPlace host) const
    {
        return {place.row + (isRowFixed ? 0 : host.row), place.column + (isColumnFixed ? 0 : host.column)};
    }
};

struct RangeReference {
    CellReference first;
    CellReference last;
};

/// With the codes that .xls files give them.
enum class FormulaOperator : quint8 {
    Add = 0x03,
    Subtract,
    Multiply,
    Divide,
    Power,
    Join,
    Less,
    LessOrEqual,
    Equal,
    GreaterOrEqual,
    Greater,
    NotEqual,
    Plus = 0x12,
    Minus,
    Percent,
    Parentheses
};

struct FunctionCall {
    const FormulaFunction* function;
    int argumentCount;
};

using FormulaToken = std::variant<CellValue, CellReference, RangeReference, FormulaOperator, FunctionCall>;

/// A parsed formula. Its references are relative, so one object serves every cell to which it is filled.
class Formula {
public:
    /// The text, with its "=" and A1 or R1C1 references, as it is written in the host cell. Throws Failure.
    Formula(const QString& text, CellPlace host);

    /// Operands come before what works on them.
    const std::vector<FormulaToken>& tokens() const { return tokens_; }
    /// With its "=" and A1 references.
    QString text(CellPlace host) const;
    /// The formula that refers to the same cells once rows were inserted above the given one. The host is as before.
    Formula withRowsInserted(int row, int count, CellPlace host) const;

private:
    std::vector<FormulaToken> tokens_;
};

/// "A" for column 0.
QString columnLetters(int column);
/// The cell that a text such as "B3" or "$B$3" names.
std::optional<CellPlace> placeNamed(const QString& name);
/// Between quotation marks, with those inside it doubled.
QString quotedText(QString text);

} // namespace pekova
