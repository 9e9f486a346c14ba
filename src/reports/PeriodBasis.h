#pragma once

#include "accounts/MergedAccounts.h"
#include "classification/Classification.h"
#include "reports/Periods.h"
#include "reports/ReportFile.h"
#include "reports/ReportSheet.h"
#include "reports/ReportSums.h"

namespace pekova {

/// What the period report and the suppliers and customers report both start from.
struct PeriodBasis {
    PeriodBasis(const ReportFile& source, const Settings& settings, PeriodRequest request);

    ReportFile source;
    PeriodRequest request;
    Periods periods;
    Classification lists;
    std::optional<MergedAccounts> merged;

    LineSource lines() const { return {source.file, request.dateColumn, merged ? &*merged : nullptr}; }

    /// The file's name, or those of a group's files.
    QString fileNames() const;

    /// Adds the days and the file's terms to the query of a row.
    ReportLines linesIn(int column, ReportLines query) const;

    SheetOptions sheetOptions(ExportKind kind, Breakdown breakdown) const;
    /// The name of the report when it is exported as a page.
    QString pageFileName(Breakdown breakdown) const;
};

} // namespace pekova
