#pragma once

#include "ledger/Line.h"

namespace pekova {

class DataFile;

/// Whether the file holds a type or a category whose number no classification can have.
bool hasInvalidNumbers(const DataFile& file);
/// Throws Failure when it does.
void refuseInvalidNumbers(const DataFile& file);

/// Mends, all or nothing, what needs no decision of the user: kinds and types that are gone, missing values, fractions
/// of an agora, markers that a reconciliation left behind, and a negative credit line.
void repairLines(DataFile& file);
/// Whether repairLines would find anything to mend.
bool needsRepairs(const DataFile& file);

/// Takes the marks off the lines that were typed into a grid since the ledger was last read for writing, keeping their
/// colours, and gives those lines. Only the lines that the window has just read lose their marks.
std::vector<qint64> takeNewLineMarks(DataFile& file, const std::function<bool(qint64)>& isRead);

/// The SQL condition of a line that lacks a date or an amount, or whose kind, type and amounts disagree.
QString badLinesCondition();
bool hasBadLines(const DataFile& file, LineTable table);
/// Stores 0 for every amount that is no number.
void zeroMissingAmounts(DataFile& file, LineTable table);

} // namespace pekova
