#include "ledger/LineWriter.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/Budget.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

namespace pekova {

LineWriter::LineWriter(const LedgerSession& session) : session_(session), resetDate_(session.ledger().resetDate) {}

void LineWriter::update(const Line& before, Line after)
{
    const bool isRedated = after.date != before.date;
    if (isRedated && session_.policy().isSummaryDetails)
        after.summaryId = Line::leftItsSummary;
    LineStore store(session_.file(), session_.services().clock);
    store.update(before, after);
    keepBudget(before, after);
    keepSummaryDetails(before, after);
    if (isRedated && keepResetLine(std::min(before.date, after.date), after.ref.table) && after.isBudget)
        after = *store.find(after.ref);
    if (session_.policy().afterStoring)
        session_.policy().afterStoring(before, after);
    after.modifDate = session_.services().clock.today();
    changed_[after.ref] = after;
}

void LineWriter::insert(const Line& line)
{
    inserted_ = line;
    // The ledger's next reading for writing goes to the line, wherever the ledger's order then puts it.
    Line marked = line;
    if (line.ref.table == LineTable::Ledger)
        marked.memo = newLineMark + (line.memo.isEmpty() ? noColourMemo : line.memo);
    inserted_->ref = LineStore(session_.file(), session_.services().clock).insert(marked);
    keepResetLine(line.date, line.ref.table);
    if (session_.policy().afterStoring)
        session_.policy().afterStoring(line, *inserted_);
}

void LineWriter::keepBudget(const Line& before, const Line& after)
{
    Budget budget(session_.file(), session_.services().clock);
    if (before.budgetId > 0 && after.budgetId == 0)
        budget.releaseLinesOf(before.budgetId);
    const bool isRelinked = after.linkTzefiId != before.linkTzefiId;
    const double stillSubtracted = isRelinked ? 0 : after.in + after.out;
    const double returned = before.in + before.out - stillSubtracted;
    if (!sameAmount(returned, 0)) {
        if (const auto line = budget.addToRemainder(before.linkTzefiId, returned))
            changed_[line->ref] = *line;
    }
    // A line that comes back to a budget, as an undo brings it, is subtracted from it again.
    if (isRelinked && after.linkTzefiId > 0 && !sameAmount(after.in + after.out, 0)) {
        if (const auto line = budget.addToRemainder(after.linkTzefiId, -(after.in + after.out)))
            changed_[line->ref] = *line;
    }
}

void LineWriter::keepSummaryDetails(const Line& before, const Line& after)
{
    if (!after.isSummary)
        return;
    DataFile& file = session_.file();
    if (after.date != before.date) {
        file.exec(u"UPDATE pekova_summary_details SET [date] = ?, modifDate = ? WHERE summaryid = ?"_s, after.date,
                  session_.services().clock.today(), after.summaryId);
    }
    if (after.relate != before.relate)
        file.exec(u"UPDATE pekova_summary_details SET relate = ? WHERE summaryid = ?"_s, after.relate, after.summaryId);
}

bool LineWriter::keepResetLine(OptionalDate touched, LineTable table)
{
    if (!session_.isHistory(touched) || table != LineTable::Ledger)
        return false;
    resetDate_ = updateIpus(session_.file(), *resetDate_);
    return true;
}

} // namespace pekova
