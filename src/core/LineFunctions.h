#pragma once

struct sqlite3;

namespace pekova {

/// Adds to a connection the SQL functions of lines. SQLite itself reads an amount stored as a text that writes a number
/// (1,234.50, as older files and other writers leave it) by its leading digits, so every query that sums, compares or
/// computes amounts reads them through one of the first two:
/// - amountOf(amount): the number that an amount holds, also where it is stored as such a text; Null where it is no
///   number.
/// - totalAmount(amount): the sum of the amounts as total() gives it, each read as amountOf reads it, as quickly.
/// The others are cheaper forms of conditions that the load's checks and repairs of lines would state row by row with
/// SQLite's own functions:
/// - isPlainDate(date): the date is a text of the form 2024-03-31, whose month and day can be, so that SQLite's date()
///   is sure to read it; any other value needs date() itself.
/// - hasBadAmounts(kind, TypeNum, in, out): an amount or the type is no number, or the sign of the kind, the type and
///   the amounts disagree.
/// - hasFraction(amount): the amount is a number that is not a whole number of agorot, as the rounding to two places
///   and back tells; a text never is.
void addLineFunctions(sqlite3* database);

} // namespace pekova
