#pragma once

#include "import/ImportDefinition.h"
#include "ledger/Line.h"
#include "workbook/Progress.h"
#include "workbook/SheetCell.h"

namespace pekova {

/// The lines that one definition is about to write.
struct StagedLines {
    ImportDefinition definition;
    std::vector<Line> lines;
    /// Left out, because they have both an income and an expense.
    int rowsWithBothAmounts = 0;
};

/// Turns a workbook's rows into lines, in date order. Headers, totals, zero rows and filtered rows drop out.
StagedLines stageDefinitionRows(const ImportDefinition& definition, const CellRows& rows, QDate today,
                                const Progress& progress = noProgress);

/// The mapping reads no row at all, although most rows hold a date and a number in other columns.
bool isWronglyMapped(const ImportDefinition& definition, const CellRows& rows);

/// A line without date, texts or amounts, marked and classified as the definition says for that side.
Line importedLine(const ImportDefinition& definition, Side side, QDate today);

/// The form in which references, accounts and details are compared.
QString comparable(const QString& text);

} // namespace pekova
