#include "ledger/Budget.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LineStore.h"

namespace pekova {

namespace {

constexpr std::array linkedTables{LineTable::Ledger, LineTable::History, LineTable::SummaryDetails};

} // namespace

std::optional<Line> Budget::find(qint64 budgetId) const
{
    if (budgetId <= 0)
        return {};
    // A budget's number is its line's id unless the line was renumbered, and only that case needs a search.
    if (const auto line = LineStore(file_, clock_).find({LineTable::Ledger, budgetId});
        line && line->budgetId == budgetId)
        return line;
    const auto found = readLines(file_, LineTable::Ledger, u"TzefiID = ?"_s, {budgetId});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

double Budget::subtractedFrom(qint64 budgetId) const
{
    qint64 agorot = 0;
    for (const LineTable table : linkedTables) {
        for (const Line& line : readLines(file_, table, u"LinkTzefiID = ?"_s, {budgetId}))
            agorot += toAgorot(line.in) + toAgorot(line.out);
    }
    return fromAgorot(agorot);
}

std::optional<Line> Budget::addToRemainder(qint64 budgetId, double amount)
{
    const auto before = find(budgetId);
    if (!before || !before->kind)
        return {};
    Line after = *before;
    after.realtzefi = roundAmount(after.realtzefi + amount);
    (after.kind->isIncome() ? after.in : after.out) = std::max(after.realtzefi, 0.0);
    LineStore store(file_, clock_);
    store.update(*before, after);
    return store.find(after.ref);
}

void Budget::releaseLinesOf(qint64 budgetId)
{
    for (const LineTable table : linkedTables)
        file_.exec(u"UPDATE %1 SET LinkTzefiID = -1 WHERE LinkTzefiID = ?"_s.arg(tableName(table)), budgetId);
}

} // namespace pekova
