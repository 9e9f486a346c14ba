#pragma once

struct sqlite3;

namespace pekova {

/// Adds to a connection the SQL functions that the load's checks and repairs of lines use, each a cheaper form of a
/// condition that SQLite's own functions would state row by row:
/// - isPlainDate(date): the date is a text of the form 2024-03-31, whose month and day can be, so that SQLite's date()
///   is sure to read it; any other value needs date() itself.
/// - amountOf(amount): the number that an amount holds, also where it is stored as a text that writes one (1,234.50);
///   Null where it is no number.
/// - hasBadAmounts(kind, TypeNum, in, out): an amount or the type is no number, or the sign of the kind, the type and
///   the amounts disagree.
/// - hasFraction(amount): the amount is not a whole number of agorot, as the rounding to two places and back tells.
void addLineFunctions(sqlite3* database);

} // namespace pekova
