#pragma once

#include "workbook/SheetCell.h"

#include <QTime>

namespace pekova {

/// The number that a spreadsheet would take the text for. Commas count only between groups of three digits.
std::optional<double> numberInField(QStringView text);

/// A date, with the time of day that may follow it.
struct FieldDate {
    QDate date;
    std::optional<QTime> time;
};
std::optional<FieldDate> dateInField(QStringView text);
/// A text that is a date carries its year only with two separators of one kind, as 05/03/2024 or 05.03.2024.
bool hasTwoSeparatorsOfAKind(QStringView text);

/// The cell that a spreadsheet makes of a typed text: a number, a date or the text. It is never a formula.
SheetCell typedCell(const QString& text);

/// Typed input for a cell with the given format: a leading apostrophe, or the format of texts, keeps it a text.
SheetCell enteredCell(const QString& input, const QString& numberFormat = {});
/// The input of which enteredCell() makes the cell's value again.
QString inputFor(const SheetCell& cell);

} // namespace pekova
