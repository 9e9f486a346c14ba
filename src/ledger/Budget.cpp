#include "ledger/Budget.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"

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
        line && line->isBudget && line->budgetId == budgetId)
        return line;
    const auto found = readLines(file_, LineTable::Ledger, u"IndTzefi AND TzefiID = ?"_s, {budgetId});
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

void Budget::mark(LineRef line, AutoReduction reduction)
{
    Savepoint change(file_);
    const Line before = stored(line);
    Line after = before;
    if (!before.isBudget) {
        refuseOppositeLinks(before);
        after.isBudget = true;
        after.budgetId = line.id;
        after.realtzefi = amountOf(before);
    }
    after.relate = reduction == AutoReduction::Imports ? Line::reducedByImports : Line::notImported;
    after.isAutoSubtManual = reduction == AutoReduction::ManualLines;
    LineStore(file_, clock_).update(before, after);
    // A budget of nothing has no remainder until an amount is typed into it.
    if (!before.isBudget && amountOf(before) == 0)
        file_.exec(u"UPDATE %1 SET realtzefi = NULL WHERE id = ?"_s.arg(tableName(line.table)), line.id);
    change.commit();
}

void Budget::unmark(LineRef line)
{
    Savepoint change(file_);
    const Line before = stored(line);
    Line after = before;
    after.isBudget = after.isAutoSubtManual = false;
    after.relate = Line::notImported;
    after.budgetId = 0;
    LineStore(file_, clock_).update(before, after);
    if (before.budgetId > 0)
        releaseLinesOf(before.budgetId);
    change.commit();
}

std::vector<Line> Budget::candidates(Side side) const
{
    std::vector<Line> budgets = readLines(file_, LineTable::Ledger, u"IndTzefi"_s);
    const OptionalDate resetDate = readResetDate(file_);
    std::erase_if(budgets, [&](const Line& budget) {
        return sideOfAmount(budget) != side || amountOf(budget) == 0 || budget.date <= resetDate;
    });
    sortCanonically(budgets);
    return budgets;
}

void Budget::subtract(LineRef line, qint64 budgetId)
{
    Savepoint change(file_);
    // No line counts against two budgets.
    if (stored(line).linkTzefiId != 0)
        cancelSubtraction(line);
    const Line before = stored(line);
    if (!addToRemainder(budgetId, -amountOf(before)))
        throw Failure(u"שורת התקציב אינה נמצאת עוד בקובץ. יש לרענן את הפקובה"_s);
    // Only the budget changed: the line keeps the date of its own last change.
    file_.exec(u"UPDATE %1 SET LinkTzefiID = ? WHERE id = ?"_s.arg(tableName(line.table)), budgetId, line.id);
    change.commit();
}

GivenBack Budget::cancelSubtraction(LineRef line, Marker marker)
{
    Savepoint change(file_);
    const Line before = stored(line);
    GivenBack givenBack{.budget = addToRemainder(before.linkTzefiId, amountOf(before))};
    if (!givenBack.budget) {
        const auto budget = find(before.linkTzefiId);
        givenBack.isKindWithoutSign = budget && !budget->kind;
    }
    Line after = before;
    after.linkTzefiId = 0;
    LineStore(file_, clock_).update(before, after);
    if (marker == Marker::Cleared)
        file_.exec(u"UPDATE %1 SET zee = ' ' WHERE id = ?"_s.arg(tableName(line.table)), line.id);
    change.commit();
    return givenBack;
}

Line Budget::stored(LineRef line) const
{
    if (const auto found = LineStore(file_, clock_).find(line))
        return *found;
    throw Failure(u"השורה אינה נמצאת עוד בקובץ. יש לרענן את הפקובה"_s);
}

void Budget::refuseOppositeLinks(const Line& line) const
{
    const auto isOpposite = [&](const Line& other) {
        return other.kind && line.kind && other.kind->side != line.kind->side;
    };
    for (const LineTable table : {LineTable::Ledger, LineTable::SummaryDetails}) {
        if (std::ranges::any_of(readLines(file_, table, u"LinkTzefiID = ?"_s, {line.ref.id}), isOpposite)) {
            throw Failure(
                u"לא ניתן להפוך לשורת תקציב כי קימות שורות מקושרות לשורה זו בסימן הפוך בסכום ההכנסה או ההוצאה"_s);
        }
    }
}

} // namespace pekova
