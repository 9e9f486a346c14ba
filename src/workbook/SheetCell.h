#pragma once

#include "core/Dates.h"
#include "workbook/CellStyle.h"

#include <memory>
#include <variant>
#include <vector>

namespace pekova {

class Formula;

/// With the codes that .xls files give them.
enum class CellError : quint8 {
    Null = 0x00,
    DivisionByZero = 0x07,
    Value = 0x0F,
    Reference = 0x17,
    Name = 0x1D,
    Number = 0x24,
    NotAvailable = 0x2A
};

/// A date is a number, as in every spreadsheet: only its cell's format tells it apart.
using CellValue = std::variant<std::monostate, double, QString, bool, CellError>;

constexpr int longestCellText = 32767;

/// The value as a spreadsheet joins it to text.
QString valueText(const CellValue& value);
/// The error with a text such as "#DIV/0!".
CellError errorNamed(QStringView text);

double dateSerial(QDate date);
OptionalDate dateOfSerial(double serial);

inline const QString dateNumberFormat = u"DD/MM/YYYY"_s;
inline const QString textNumberFormat = u"@"_s;
bool isDateFormat(QStringView numberFormat);
/// The formats that workbooks name by number alone.
QString builtInNumberFormat(int index);

struct SheetCell {
    /// Of a formula, its result.
    CellValue value;
    /// Empty for "General".
    QString numberFormat;
    /// Only in cells to be written: readers give the saved results alone.
    std::shared_ptr<const Formula> formula;
    CellStyle style;

    /// A date before a spreadsheet's first day becomes a text.
    static SheetCell ofDate(QDate date);
    /// Stays a text whatever it looks like. The empty text gives an empty cell.
    static SheetCell ofText(const QString& text) { return text.isEmpty() ? SheetCell() : SheetCell{text}; }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
    bool isUsed() const { return !isEmpty() || formula || style != CellStyle(); }
    /// Of a number that is shown as a date.
    OptionalDate date() const;
    /// A date as dd/MM/yyyy, anything else as valueText().
    QString text() const;
};

/// Rows of cells from A1. A row may be shorter than the others.
using CellRows = std::vector<std::vector<SheetCell>>;

/// Of the longest row.
int widthOf(const CellRows& rows);
/// An empty cell where the rows have none. Both count from 0.
const SheetCell& cellAt(const CellRows& rows, int row, int column);

} // namespace pekova
