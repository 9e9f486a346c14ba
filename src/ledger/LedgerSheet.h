#pragma once

#include "workbook/ExportJob.h"
#include "workbook/Progress.h"

namespace pekova {

class LedgerSession;

struct LedgerExport {
    /// The data file as the user knows it. The workbook lies beside it, under the same name.
    QString filePath;
    /// The text of the window's file-name strip.
    QString title;
    /// A drill-down always has a row of totals and no balances; the ledger has that row while a filter is on.
    ExportKind kind = ExportKind::Ledger;
    /// Of a drill-down. Its row 1 is the header, the grid's rows and the totals follow, and a LedgerColumn is the
    /// column toInt(column) + 1.
    SheetScript script;

    QString outputPath() const;
};

/// The grid as it is shown. Without row colours, the stripes and the bold amounts still come along.
ExportJob ledgerSheet(const LedgerSession& session, const LedgerExport& request, bool withRowColours,
                      const Progress& progress = noProgress);

} // namespace pekova
