#pragma once

#include "core/Services.h"
#include "ledger/Ledger.h"
#include "ledger/ResetLine.h"

namespace pekova {

class ClassificationDialogs;
struct FirstLoadAhead;

/// Where the first load needs a window.
struct FirstLoadWindows {
    ClassificationDialogs& classification;
    /// Lets the user correct the table's bad lines; false ends the program. Without it they are left as they are.
    std::function<bool(LineTable)> correctBadLines;
    /// Empty when the user gives up.
    std::function<std::optional<ResetChoice>()> askResetLine;
};

/// What a reading is busy with, for a window that says so.
enum class LoadStep { Banks, Lines, Kinds };
using LoadSteps = std::function<void(LoadStep)>;

/// Checks and repairs a file that was just opened for writing. False when the user gave up; throws Failure when the
/// file cannot be used. What the checks find is taken from `ahead` when it is given.
bool prepareLedger(Services services, DataFile& file, const FirstLoadWindows& windows, FirstLoadAhead* ahead = nullptr);

/// Of the lines read, those that a filter shows.
using LineFilter = std::function<bool(const Line&)>;

/// Reads the whole ledger of a single file. A writable file is first auto-paired, and its reset mark is moved to the
/// last line of its date, unless the lines are read for a `filter`; a read-only one is mended in memory only. The
/// lines come from `ahead` when it is given.
Ledger loadLedger(Services services, DataFile& file, FirstLoadAhead* ahead = nullptr, const LoadSteps& steps = {},
                  const LineFilter& filter = {});

/// The full merged ledger does not set converted lines apart; a report's view of the same file does, and a
/// drill-down also counts a line of another currency as converted.
enum class MergedView { Full, OfReport, DrillDown };

/// Reads a merged file, with each line's amounts converted by the factor of the file that it came from. Its accounts
/// are read first.
Ledger loadMergedLedger(Services services, DataFile& file, MergedView view, const LoadSteps& steps = {});
/// The same for lines that were read from it already.
void convertMergedLines(Services services, const DataFile& file, Ledger& ledger, MergedView view);

/// Of the lines just read, a writable file loses the marks of those that were typed into a grid since, and the last of
/// them in the lines' order becomes the one that the window goes to. A file that is only read keeps the marks.
void findTypedLine(Services services, DataFile& file, Ledger& ledger);

/// A line whose kind is missing or unknown to the lists keeps its place and its money under the general kind of its
/// side: its kind's sign, or else its amounts, gives the side; a type that the lists lack becomes the undefined one of
/// that side. A writable file stores both, as its first load's repairs would, and the user is told once where the
/// lines went; a read-only one is mended in memory only.
void classifyLinesOfUnknownKind(Services services, DataFile& file, Ledger& ledger);

} // namespace pekova
