#pragma once

#include "ledger/Line.h"

namespace pekova {

class Clock;
class DataFile;

// What a change of a detail row means for its summary line. These run inside the caller's transaction.

std::optional<Line> findSummaryLine(const DataFile& file, qint64 summaryId);

/// Gives the summary line the sums of its rows, and deletes it when none is left.
void followDetails(DataFile& file, const Clock& clock, qint64 summaryId);

/// After a row's amount changed, gives a summary line that was not imported its rows' sum on the side that changed;
/// its other side stays as it is.
void followAmount(DataFile& file, const Line& before, const Line& after);

/// Makes ordinary ledger lines of the rows with that summary id, and deletes their summary line.
void dissolveSummary(DataFile& file, const Clock& clock, qint64 summaryId);

} // namespace pekova
