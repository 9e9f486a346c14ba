#pragma once

#include "workbook/ExportJob.h"

namespace pekova {

struct ReportTable;

struct SheetOptions {
    ExportKind kind = ExportKind::PeriodReport;
    /// Without folder and extension.
    QString fileName;
    /// Each later opening balance is a formula on the column before it.
    bool chainsOpenings = true;
    /// The cumulative balances take their colours from the credit row, and not from the table.
    bool coloursByCondition = false;
    /// Only the total's opening and cumulative balances do so, and are black between zero and the credit line.
    bool coloursTotalByCondition = false;
    /// Of headings that are dates.
    QString headingFormat;
};

/// "=date(2015,3,7)": the date as a formula of the sheet.
QString dateFormula(QDate date);

/// Where an export of that name goes.
QString reportExportPath(const QString& fileName, const QString& extension);

/// The worksheet of a table that has a total column. Its totals and balances are live formulas.
ExportJob reportSheet(const ReportTable& table, const SheetOptions& options);

/// Puts the headings into that row and the table's rows below it, as values in their colours.
void writeTableValues(ExportJob& job, const ReportTable& table, int headingRow);

} // namespace pekova
