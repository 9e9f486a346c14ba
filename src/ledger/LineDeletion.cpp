#include "ledger/LineDeletion.h"

#include "core/DataFile.h"
#include "ledger/Budget.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

namespace pekova {

void deleteStoredLines(DataFile& file, const Clock& clock, std::span<const Line> lines, BudgetUpdate update)
{
    Savepoint change(file);
    const OptionalDate resetDate = readResetDate(file);
    LineStore store(file, clock);
    Budget budget(file, clock);
    // As stored, because a window may show converted amounts.
    const auto remove = [&](LineRef ref) {
        if (const auto line = store.find(ref); line && update == BudgetUpdate::GiveBack)
            budget.addToRemainder(line->linkTzefiId, amountOf(*line));
        store.remove(ref);
    };
    for (const Line& line : lines) {
        if (line.isSummary && line.summaryId) {
            for (const Line& detail : readLines(file, LineTable::SummaryDetails, u"summaryid = ?"_s, {*line.summaryId}))
                remove(detail.ref);
        }
        remove(line.ref);
        if (line.isBudget && line.budgetId > 0)
            budget.releaseLinesOf(line.budgetId);
    }
    if (resetDate && update == BudgetUpdate::GiveBack)
        updateIpus(file, *resetDate);
    change.commit();
}

} // namespace pekova
