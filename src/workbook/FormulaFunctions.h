#pragma once

#include "workbook/Cell.h"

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

    int wholeOr(std::size_t index, int fallback) const { return index < size() ? (*this)[index].whole() : fallback; }
};

struct FormulaFunction {
    QStringView name;
    /// Its number in .xls files.
    quint16 index;
    int fewestArguments;
    int mostArguments;
    CellValue (*evaluate)(const FunctionArguments&);
};

constexpr int mostFunctionArguments = 30;

/// By its name in capitals; null for a function that is not known here.
const FormulaFunction* findFormulaFunction(QStringView name);

} // namespace pekova
