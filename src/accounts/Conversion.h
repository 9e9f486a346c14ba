#pragma once

#include <QString>

namespace pekova {

// A file of a merged view has a conversion factor: 0 leaves its amounts alone, a positive one multiplies them, and a
// negative one divides them by its size.

double reallyConvNum(double amount, double factor);
/// The factor that a drill-down from a group's report takes: rounded to four decimals.
double drillDownFactor(double factor);

/// "ללא המרה", or the operation and its number.
QString conversionDescription(double factor);
/// The multiplier or divisor of a factor as the rotated bank report keeps it in its code and reads it back: a whole
/// number, halves to even.
qint64 wholeConversionNumber(double factor);

} // namespace pekova
