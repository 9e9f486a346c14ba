#pragma once

#include "ledger/Line.h"

namespace pekova {

class Clock;
class DataFile;

// What a change of a detail row means for its summary line. These run inside the caller's transaction.

std::optional<Line> findSummaryLine(const DataFile& file, qint64 summaryId);

/// Gives the summary line the sums of its rows, and deletes it when none is left.
void followDetails(DataFile& file, const Clock& clock, qint64 summaryId);

/// Makes ordinary ledger lines of the rows with that summary id, and deletes their summary line.
void dissolveSummary(DataFile& file, const Clock& clock, qint64 summaryId);

} // namespace pekova
