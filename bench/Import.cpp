#include "Bench.h"
#include "core/DataFile.h"
#include "import/DefinitionStore.h"
#include "import/ui/ImportWindows.h"
#include "ledger/Ledger.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "workbook/XlsWriter.h"

namespace pekova::bench {
namespace {

/// A statement that was imported before, so that every row finds its line and replaces it; then the ledger is read.
const Case importAgain("import", 4, [](Run& run) {
    const QDate today = run.services.clock.today();
    CellRows rows;
    for (int row = 1; row <= run.scaled(50'000); ++row) {
        rows.push_back({SheetCell::ofDate(today.addDays(row % 365)), SheetCell::ofText(QString::number(row)),
                        SheetCell::ofText(u"ספק %1"_s.arg(row % 300)), SheetCell{row % 900 - 449.5}});
    }
    const QString workbook = Run::pathOf(u"statement.xls"_s);
    writeXls(workbook, std::move(rows));

    DataFile file(run.ledger(), DataFile::Access::ReadWrite);
    insertImportDefinition(file, {.appTypeNum = 1,
                                  .fileNum = 1,
                                  .fileName = workbook,
                                  .isUsed = true,
                                  .fldDate = {1},
                                  .fldConfirm = {2},
                                  .fldDetail = {3},
                                  .negativeValField = NegativeValues::AreExpenses,
                                  .income = {.isImported = true, .column = {4}, .kind = "+1"},
                                  .expense = {.isImported = true, .column = {4}, .kind = "-1"},
                                  .indNewOnly = true});
    const auto importAll = [&] {
        const ImportRequest request{.isUnattended = true, .ignoreOldResetLine = true};
        const ImportResult result = showImportRun(nullptr, run.services, file, importSources().front(), request);
        if (result.ending != ImportResult::Ending::Imported)
            throw Failure(result.status);
        readLedger(file);
    };
    importAll();
    run.measure(importAll);
});

} // namespace
} // namespace pekova::bench
