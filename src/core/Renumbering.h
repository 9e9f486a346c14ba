#pragma once

namespace pekova {

class DataFile;

inline constexpr int undefinedExpenseNumber = 100'001;
inline constexpr int undefinedIncomeNumber = 500'001;

// The two ways in which an upgrade gives categories and types their six-digit numbers, wherever they are used.

/// Numbers them afresh, in their old order.
void renumberInSequence(DataFile& file);
/// Spreads out the digits of four-digit numbers: type 1203 becomes 102003.
void widenToSixDigits(DataFile& file);

} // namespace pekova
