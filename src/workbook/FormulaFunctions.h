#pragma once

#include "workbook/Formula.h"

#include <functional>
#include <span>

namespace pekova {

/// A value inside a formula. Asking it for what it cannot be throws the CellError that a spreadsheet would show.
struct Operand {
    CellValue value;
    /// Of a reference, the values in its cells.
    std::optional<std::vector<CellValue>> cells;

    double number() const;
    /// The number without its fraction.
    int whole() const;
    QString text() const;
    bool truth() const;
};

/// The number as a spreadsheet shows it: fifteen digits, which hides binary drift.
double withoutDrift(double number);

struct FunctionArguments : std::span<const Operand> {
    QDate today;
    CellPlace host;
    /// The value of a cell that only the calculation names.
    std::function<CellValue(CellPlace)> lookUp;

    int wholeOr(std::size_t index, int fallback) const { return index < size() ? (*this)[index].whole() : fallback; }
};

struct FormulaFunction {
    QStringView name;
    /// Its number in .xls files.
    quint16 index;
    int fewestArguments;
    int mostArguments;
    CellValue (*evaluate)(const FunctionArguments&);
    /// Spreadsheets know further arguments, so the file must count those that are given.
    bool isShortForm = false;
    /// Its result can change while its arguments stay the same.
    bool isVolatile = false;
};

constexpr int mostFunctionArguments = 30;

/// By its name in capitals; null for a function that is not known here.
const FormulaFunction* findFormulaFunction(QStringView name);

} // namespace pekova
