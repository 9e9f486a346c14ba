#pragma once

#include "ledger/Line.h"

#include <span>

namespace pekova {

class Clock;
class DataFile;

/// Deletes lines with what hangs on them, gives their amounts back to their budgets and marks the reset line anew. All
/// or nothing, and without a question.
void deleteStoredLines(DataFile& file, const Clock& clock, std::span<const Line> lines);

} // namespace pekova
