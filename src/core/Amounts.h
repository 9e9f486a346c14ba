#pragma once

#include "platform/Literals.h"

#include <optional>

namespace pekova {

/// The amount in whole agorot; a half goes away from zero, as its decimal text would (2.675 is 268).
/// Add and compare these, never the doubles, and no binary drift can show.
qint64 toAgorot(double amount);

constexpr double fromAgorot(qint64 agorot)
{
    return static_cast<double>(agorot) / 100;
}

inline double roundAmount(double amount)
{
    return fromAgorot(toAgorot(amount));
}

inline bool sameAmount(double a, double b)
{
    return toAgorot(a) == toAgorot(b);
}

/// The nearest whole number; a half goes to the even one.
qint64 roundHalfEven(double value);

/// 1,234.50, and 1,234.50- below zero.
QString formatSum(double amount);
/// 1,235, and 1,235- below zero; a half goes away from zero.
QString formatWholeSum(double amount);
/// The same, but a sum below zero that rounds to no shekel keeps its minus: a refund of 30 agorot is "0-".
QString formatWholeSumWithSign(double amount);
/// A factor's size, grouped and to four decimals: 1,250.5000.
QString formatFactor(double factor);
/// The number as a stored value reads, to the agora and without grouping: 1234.5, -80, 0.
QString formatPlainAmount(double amount);
/// The number that the whole text writes: digits, optionally grouped by threes (1,234.50) and with decimals, and a sign
/// before or after them. Any other text, such as 1.234,50, 12,50 or 12abc, is none.
std::optional<double> parseAmount(QStringView text);

} // namespace pekova
