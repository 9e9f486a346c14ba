#pragma once

#include "ledger/Line.h"
#include "ledger/LineParts.h"

namespace pekova {

/// Whether the file holds a type or a category whose number no classification can have. Of the ledger, only the lines
/// of `ids` are looked at.
bool hasInvalidNumbers(const DataFile& file, IdRange ids = {});
/// Throws Failure when it does.
void refuseInvalidNumbers(const DataFile& file);

/// Mends, all or nothing, what needs no decision of the user: kinds and types that are gone, missing values, fractions
/// of an agora, markers that a reconciliation left behind, and a negative credit line.
void repairLines(DataFile& file);
/// Whether repairLines would find anything to mend, of the lines only among those of `ids`.
bool needsRepairs(const DataFile& file, IdRange ids = {});

/// Takes the marks off the lines that were typed into a grid since the ledger was last read for writing, keeping their
/// colours, and gives those lines. Only the lines that the window has just read lose their marks.
std::vector<qint64> takeNewLineMarks(DataFile& file, const std::function<bool(qint64)>& isRead);
/// Whether a line among those of `ids` carries such a mark.
bool hasNewLineMarks(const DataFile& file, IdRange ids = {});

/// The SQL condition of a line that lacks a date or an amount, or whose kind, type and amounts disagree.
QString badLinesCondition();
bool hasBadLines(const DataFile& file, LineTable table, IdRange ids = {});
/// Whether a line of the ledger among those of `ids` has no reference or no unique id.
bool hasBlankReferences(const DataFile& file, IdRange ids = {});
/// Gives each such line a blank reference and unique id.
void storeBlankReferences(DataFile& file);
/// Stores 0 where an amount of the lines is missing (Null), unless the file holds one by now.
void storeMissingAmountsAsZero(DataFile& file, const std::vector<Line>& lines);
/// Mends what a window that writes finds in the lines that it has just read, in the file and in the lines: a missing
/// reference or unique id becomes a blank, and a memo that names no colour names none.
void mendReadLines(DataFile& file, std::vector<Line>& lines);

} // namespace pekova
