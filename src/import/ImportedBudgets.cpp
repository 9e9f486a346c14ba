#include "import/ImportedBudgets.h"

#include "core/Amounts.h"
#include "core/Schema.h"
#include "ledger/Budget.h"
#include "ledger/LineStore.h"

namespace pekova {
namespace {

void addToRemainder(Line& budget, double amount)
{
    budget.realtzefi = roundAmount(budget.realtzefi + amount);
    (budget.kind->isIncome() ? budget.in : budget.out) = std::max(budget.realtzefi, 0.0);
}

} // namespace

ImportedBudgets::ImportedBudgets(DataFile& file, const Clock& clock, QDate resetDate)
    : file_(file), clock_(clock), resetDate_(resetDate)
{}

std::vector<Line>& ImportedBudgets::budgets()
{
    if (std::exchange(isRead_, true))
        return budgets_;
    stored_ = readLines(file_, LineTable::Ledger, u"relate = ? AND TzefiID > 0 AND %1 > ?"_s.arg(dayOf(u"[date]"_s)),
                        {Line::reducedByImports, resetDate_});
    std::erase_if(stored_, [](const Line& budget) { return !budget.kind; });
    sortCanonically(stored_);
    budgets_ = stored_;
    return budgets_;
}

Line* ImportedBudgets::find(qint64 budgetId)
{
    if (budgetId <= 0)
        return nullptr;
    std::vector<Line>& all = budgets();
    const auto found = std::ranges::find(all, budgetId, &Line::budgetId);
    return found == all.end() ? nullptr : &*found;
}

Line* ImportedBudgets::firstFor(const Line& line, const ImportDefinition& definition)
{
    const auto kind = Kind::parse(definition.side(sideOfAmount(line)).tzefiKind);
    const auto fits = [&](const Line& budget) {
        return budget.kind == kind && (!definition.indTzefiMoveWhenBudgetEnds || amountOf(budget) > 0);
    };
    std::vector<Line>& all = budgets();
    const auto found = std::find_if(std::ranges::lower_bound(all, line.date, {}, &Line::date), all.end(), fits);
    return found == all.end() ? nullptr : &*found;
}

void ImportedBudgets::restore(const Line& line)
{
    if (Line* budget = find(line.linkTzefiId))
        addToRemainder(*budget, amountOf(line));
}

void ImportedBudgets::reduce(Line& line, const ImportDefinition& definition)
{
    Line* budget = find(line.linkTzefiId);
    // A budget of another sort was given nothing back, so the line still counts there and must not count twice.
    if (!budget && line.linkTzefiId > 0)
        return;
    if (definition.indTzefi) {
        budget = firstFor(line, definition);
        line.linkTzefiId = budget ? budget->budgetId : 0;
    }
    if (budget)
        addToRemainder(*budget, -amountOf(line));
}

void ImportedBudgets::save()
{
    for (size_t index = 0; index < budgets_.size(); ++index) {
        if (budgets_[index] != stored_[index])
            LineStore(file_, clock_).update(stored_[index], budgets_[index]);
    }
    stored_ = budgets_;
}

} // namespace pekova
