#pragma once

#include "ledger/Line.h"

#include <vector>

namespace pekova {

class DataFile;
class Prompts;

/// The value of `zee` on the line at which the ledger last agreed with the bank.
inline const QString resetMarker = u"ZZZZZZZZZZ"_s;

/// The date of the marked line; of a file mended by hand with more than one, the latest, as its own ledger reads it.
OptionalDate readResetDate(const DataFile& file);
/// The reset date of a file that lines go to: of more than one mark, the first in the table's order.
OptionalDate readTargetResetDate(const DataFile& file);
/// Whether the ledger has dated lines but no reset line, which the user is then asked for.
bool lacksResetLine(const DataFile& file);

/// How the budget lines of history end: wholly, their links and remainders cancelled too, or only by losing their
/// budget flags, as a line added to a file that no window of this program shows leaves them.
enum class BudgetEnding { Whole, FlagsOnly };

/// Marks the last line on or before the date, and ends the budgets up to it. Gives the reset date, which is the
/// earliest line's when none is that early.
QDate updateIpus(DataFile& file, QDate resetDate, LineTable table = LineTable::Ledger,
                 BudgetEnding ending = BudgetEnding::Whole);

/// The ids of the marked lines; there should be one.
std::vector<qint64> readResetMarks(const DataFile& file);
/// Only moves the mark; budgets stay as they are.
void moveResetMark(DataFile& file, LineRef line);

/// Where the user wants the reset line of a file that has none.
struct ResetChoice {
    /// The first line when empty.
    OptionalDate date;
};

/// Tells the user when the chosen day has no line, and another was taken.
void createResetLine(DataFile& file, Prompts& prompts, ResetChoice choice);

/// Asks before a reset date that would end budget lines; true at once when it ends none.
bool confirmsEndOfBudgets(const DataFile& file, Prompts& prompts, QDate resetDate);

} // namespace pekova
