#pragma once

#include "core/Dates.h"

#include <QDateTime>
#include <QStringList>

namespace pekova {

/// The fields of a line in which quotation marks protect delimiters and a doubled mark stands for one.
QStringList splitQuotedLine(QStringView line, QChar delimiter);

/// The field without its enclosing quotation marks and, if asked, with its Hebrew in reading order.
QString cleanFieldText(QString field, bool reverseHebrew);

/// The number that a spreadsheet would take the text for. Commas count only between groups of three digits.
std::optional<double> numberInField(QStringView text);

/// A date, with the time of day that may follow it.
struct FieldDate {
    QDate date;
    std::optional<QTime> time;
};
std::optional<FieldDate> dateInField(QStringView text);

} // namespace pekova
