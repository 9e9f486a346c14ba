#pragma once

#include "ledger/Line.h"

namespace pekova {

class DataFile;

/// A row that every import skips.
struct IgnoredRow {
    qint64 recId = 0;
    /// Only its date, amounts, references, details and definition.
    Line line;
    /// The workbook of its definition.
    QString fileName;
};

/// Those of all sources, whose definitions still exist.
std::vector<IgnoredRow> readIgnoredRows(const DataFile& file);
/// Lets later imports bring these rows again.
void releaseIgnoredRows(DataFile& file, const std::vector<qint64>& recIds);
void releaseIgnoredRowsOf(DataFile& file, int appTypeNum, int fileNum);

} // namespace pekova
