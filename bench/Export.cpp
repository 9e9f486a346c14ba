#include "Bench.h"

#include "core/DataFile.h"
#include "ledger/LedgerSession.h"
#include "ledger/LedgerSheet.h"
#include "platform/Failure.h"
#include "workbook/ui/SheetExport.h"

namespace pekova::bench {
namespace {

/// Every column, with the lines' colours.
const Case exportCase("export", 1.5, [](Run& run) {
    DataFile file(run.ledger(50'000), DataFile::Access::ReadWrite);
    LedgerSession session(run.services, file, {}, [&] { return readLedger(file); });
    session.reload();
    run.measure([&] {
        const auto describe = [&](const Progress& progress) {
            return ledgerSheet(session, {file.path(), u"bank"_s}, true, progress);
        };
        if (!exportSheet(nullptr, run.services, describe))
            throw Failure(u"The workbook was not saved"_s);
    });
});

} // namespace
} // namespace pekova::bench
