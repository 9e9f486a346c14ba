#pragma once

#include "ledger/Line.h"

#include <span>

namespace pekova {

class Clock;
class DataFile;

/// Ignore is for lines that live on elsewhere: it leaves their budgets and the reset line to the caller.
enum class BudgetUpdate { GiveBack, Ignore };

/// Deletes lines with what hangs on them, gives their amounts back to their budgets and marks the reset line anew. All
/// or nothing, and without a question.
void deleteStoredLines(DataFile& file, const Clock& clock, std::span<const Line> lines,
                       BudgetUpdate update = BudgetUpdate::GiveBack);

} // namespace pekova
