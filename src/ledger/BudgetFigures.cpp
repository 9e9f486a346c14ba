#include "ledger/BudgetFigures.h"

#include "classification/Classification.h"
#include "core/Amounts.h"
#include "ledger/Budget.h"
#include "ledger/FieldChange.h"
#include "ledger/HistoryQuestions.h"
#include "ledger/LineStore.h"

namespace pekova {

QString budgetFigureCaption(BudgetFigure figure)
{
    return figure == BudgetFigure::Remainder ? u"הסכום שנשאר בשורת התקציב"_s : u"שורת התקציב לפני הפחתות"_s;
}

std::optional<Line> BudgetFigures::lineWith(BudgetFigure figure) const
{
    const Services services = session_.services();
    std::optional<Line> line;
    guarded(services.prompts, [&] {
        line = LineStore(session_.file(), services.clock).find(budgetLine_);
        if (!line || !line->kind)
            return line.reset();
        // A line that is only about to become a budget has its own amount as both figures.
        if (!line->isBudget)
            return;
        // Before subtractions is the remainder and what was subtracted, not the lines' own amounts: the budget's
        // amount stops at 0, so an overspent budget would otherwise show less than it was given.
        const double subtracted = figure == BudgetFigure::Remainder
                                      ? 0
                                      : Budget(session_.file(), services.clock).subtractedFrom(line->budgetId);
        (line->kind->isIncome() ? line->in : line->out) = roundAmount(line->realtzefi + subtracted);
    });
    return line;
}

bool BudgetFigures::mayChange(LedgerColumn column) const
{
    const auto line = session_.isWritable() ? lineWith(BudgetFigure::Remainder) : std::nullopt;
    if (!line || !line->isBudget)
        return false;
    Prompts& prompts = session_.services().prompts;
    // The side is the type's: a type below the expense types leaves both amounts open.
    const std::optional<Side> side = sideOfType(line->typeNum);
    if (!isAmountColumn(column))
        prompts.warn(u"לא ניתן לבצע שינויים בשורת תקציב זו מלבד שינוי סכום הכנסה או הוצאה"_s);
    else if (column == LedgerColumn::In && side == Side::Expense)
        prompts.warn(u"לא ניתן לשנות סכום הכנסה בשורת תקציב של הוצאה"_s);
    else if (column == LedgerColumn::Out && side == Side::Income)
        prompts.warn(u"לא ניתן לשנות סכום הוצאה בשורת תקציב של הכנסה"_s);
    else
        return true;
    return false;
}

EditResult BudgetFigures::set(BudgetFigure figure, LedgerColumn column, const QString& text)
{
    const Services services = session_.services();
    const bool isIncome = column == LedgerColumn::In;
    const auto typed = text.trimmed().isEmpty() ? 0.0 : parseAmount(text);
    if (!typed) {
        services.prompts.warn(notANumberMessage(isIncome ? Side::Income : Side::Expense));
        return EditResult::Refused;
    }
    const auto line = lineWith(figure);
    if (!line)
        return EditResult::Unchanged;
    const double shown = isIncome ? line->in : line->out;
    // The remainder is held against the amount that the line stores, which stops at 0: a remainder below zero is
    // written again even when it was typed as it stood.
    const double stored = figure == BudgetFigure::Remainder ? std::max(shown, 0.0) : shown;
    if (sameAmount(roundAmount(*typed), stored))
        return EditResult::Unchanged;
    const double rise = roundAmount(*typed) - shown;
    if (!allowsChangeInHistory(session_, *line))
        return EditResult::Declined;
    const bool wasStored =
        session_.change([&] { Budget(session_.file(), services.clock).addToRemainder(line->budgetId, rise); });
    return wasStored ? EditResult::Stored : EditResult::Refused;
}

} // namespace pekova
