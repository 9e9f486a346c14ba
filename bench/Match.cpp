#include "Bench.h"
#include "banksync/Reconciliation.h"
#include "banksync/ui/MatchesDialog.h"
#include "core/DataFile.h"
#include "ledger/LedgerSession.h"

namespace pekova::bench {

namespace {

/// The bank's rows differ from their lines in turn in nothing, the date, the amount and the reference.
const Case match("match", 3, [](Run& run) {
    DataFile file(run.ledger(5'000), DataFile::Access::ReadWrite);
    LedgerSession session(run.services, file, {}, [&] { return readLedger(file); });
    session.reload();

    OpenRows open{session.rows().lines(), {}};
    BankRows bank;
    for (const Line& line : open.lines) {
        const int row = int(bank.size());
        open.bankRows.push_back(row);
        bank.push_back({line.date->addDays(row % 4 == 1), row % 4 == 3 ? u"x"_s : line.confirm, line.detail,
                        line.in * (row % 4 == 2 ? 2 : 1), line.out * (row % 4 == 2 ? 2 : 1)});
    }
    run.measure([&] {
        MatchProposals proposals(open, bank, {});
        proposals.search();
        matchPage(session, proposals, false);
    });
    // Its log goes on beside the user's work, which the cases after this one must not share.
    stopMatchLog();
});

} // namespace

} // namespace pekova::bench
