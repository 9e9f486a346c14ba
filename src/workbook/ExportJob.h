#pragma once

#include "workbook/SheetScript.h"

namespace pekova {

class Prompts;

/// Who exports, which decides what is done around the cells.
enum class ExportKind {
    /// Both grids: upright lines, fitted columns, no hidden columns and no first column, and a merged title.
    Ledger,
    DrillDown,
    /// Downloaded bank transactions: only the cells and the column formats, and the workbook is not opened.
    Mishkei,
    /// The reports: right-aligned whole sums in a frame, before the cells' own number formats and the script.
    PeriodReport,
    Compare,
    /// Frames all its cells, where the others frame those that are used.
    BankReport,
    BankReportRotated,
    GizbaryReport,
    SuppliersCustomersReport
};

/// The word on pekovaDat's command line.
QString verbOf(ExportKind kind);
std::optional<ExportKind> exportKindOf(const QString& verb);

constexpr bool isReport(ExportKind kind)
{
    return kind >= ExportKind::PeriodReport;
}

constexpr bool isGrid(ExportKind kind)
{
    return kind <= ExportKind::DrillDown;
}

constexpr bool hasScript(ExportKind kind)
{
    return kind == ExportKind::DrillDown || isReport(kind);
}

/// A grid's sheet has one column more than its job, which holds the border of the last one. A row made with room
/// for it is not moved when the sheet grows.
inline constexpr int gridBorderColumns = 1;

struct ExportColumn {
    bool isShown = true;
    QString numberFormat;
};

/// All that an export says about its workbook, whichever program writes it.
struct ExportJob {
    ExportKind kind = ExportKind::Ledger;
    QString outputPath;
    /// Of a grid.
    QString title;
    /// Of their styles, give only the colours, bold type and the top and bottom borders; the script does the rest.
    CellRows cells;
    /// Of all but the reports, from the first.
    std::vector<ExportColumn> columns;
    /// Where hasScript(). In a grid it runs while all the columns are there and the title is not.
    SheetScript script;

    /// Counts from 1, as the script does, and makes room for the cell. A text in it stays a text.
    SheetCell& cell(int row, int column);
    /// Only for a report's own formulas, with A1 or R1C1 references. Throws Failure.
    void setFormula(int row, int column, const QString& formula);
};

/// The finished sheet, with the results of its formulas. Throws Failure.
Sheet buildSheet(ExportJob job, QDate today);

/// Asks the user to close the file for as long as it cannot be replaced. False when the user gave up.
/// The file itself stays until a new one is ready to take its place.
bool assureFileIsClosed(const QString& path, Prompts& prompts);

} // namespace pekova
