#include "view/LedgerFilters.h"

#include "ledger/LedgerSession.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

/// What to say when the filter could find no line at all.
std::optional<QString> nothingToFilter(Filter filter, const std::vector<Line>& lines)
{
    const auto lacks = [&](const LineTest& isOfSort) { return std::ranges::none_of(lines, isOfSort); };
    if (filter == Filter::Budget && lacks([](const Line& line) { return line.isBudget || line.budgetId != 0; }))
        return u"אין שורות תקציב בפקובה"_s;
    if (filter == Filter::Constant && lacks([](const Line& line) { return line.clNum.value_or(0) != 0; }))
        return u"אין שורות קבועות בפקובה"_s;
    if (filter == Filter::Imported && lacks([](const Line& line) { return line.relate == Line::imported; }))
        return u"אין שורות מיובאות בפקובה"_s;
    return {};
}

} // namespace

LedgerFilters::LedgerFilters(LedgerSession& session) : session_(session), columns_(session.columns())
{
    connect(&session, &LedgerSession::columnsChanged, this, &LedgerFilters::dropHiddenColumns);
}

void LedgerFilters::switchOn(Filter filter)
{
    if (const auto message = nothingToFilter(filter, session_.rows().lines())) {
        session_.services().prompts.show(
            {.text = *message, .icon = Message::Icon::Warning, .title = u"פקובה מזומנים הודעת מערכת"_s});
        return;
    }
    on_.insert(filter);
    apply();
}

void LedgerFilters::switchOff(Filter filter)
{
    switchOff(std::set{filter});
}

void LedgerFilters::switchOff(const std::set<Filter>& filters)
{
    if (std::erase_if(on_, [&](Filter filter) { return filters.contains(filter); }) > 0)
        apply();
}

bool LedgerFilters::toggle(Filter filter)
{
    if (isOn(filter)) {
        switchOff(filter);
        return true;
    }
    // One press shows the future.
    if (const OptionalDate reset = session_.ledger().resetDate; reset && filter == Filter::Date && !hasCriteria(filter))
        criteria_.dates[filter].from = reset->addDays(1);
    if (!hasCriteria(filter))
        return false;
    switchOn(filter);
    return true;
}

bool LedgerFilters::hasCriteria(Filter filter) const
{
    const auto hasFirstBox = [](const Terms& terms) { return !terms.contained.value(0).isEmpty(); };
    switch (filter) {
    case Filter::Kind:
        return criteria_.kinds.has_value();
    case Filter::Weekday:
        return criteria_.weekdays.has_value();
    case Filter::Confirm:
        return hasFirstBox(criteria_.confirm.terms);
    case Filter::Details:
        return hasFirstBox(criteria_.details);
    case Filter::Comment:
        return hasFirstBox(criteria_.comment);
    case Filter::Sum:
        return !criteria_.sum.amounts.isOpen();
    case Filter::Type:
        return false;
    case Filter::Constant:
        return !criteria_.constants.empty();
    case Filter::Budget:
    case Filter::Imported:
        return true;
    default:
        return !criteria_.datesOf(filter).isOpen();
    }
}

void LedgerFilters::filterByCell(const Line& line, LedgerColumn column)
{
    if (const auto filter = filterOfColumn(column)) {
        criteria_.takeFromCell(line, column);
        switchOn(*filter);
    }
}

void LedgerFilters::forgetKindsAndTypes()
{
    criteria_.kinds.reset();
    criteria_.types.clear();
    switchOff({Filter::Kind, Filter::Type});
}

void LedgerFilters::dropHiddenColumns()
{
    const ColumnLayout before = std::exchange(columns_, session_.columns());
    std::set<Filter> dropped;
    for (const LedgerColumn column : dataColumns) {
        if (const auto filter = filterOfColumn(column); filter && before.isShown(column) && !columns_.isShown(column))
            dropped.insert(*filter);
    }
    switchOff(dropped);
}

void LedgerFilters::apply()
{
    const Trace trace("applyFilters");
    LedgerView view = session_.rows().view();
    view.filter = lineTestFor(on_, criteria_);
    if (!view.filter) {
        view.subTotals.reset();
        view.sort.column = LedgerColumn::Date;
    }
    session_.setView(std::move(view));
    if (!isAnyFilterOn()) {
        session_.refresh();
        session_.goToResetLine();
    } else if (isSubTotalsMode() && !showsFilteredLines()) {
        hideSubTotals();
    }
}

bool LedgerFilters::showsFilteredLines() const
{
    return session_.rows().isFiltered() && session_.rows().shownLineCount() > 0;
}

bool LedgerFilters::isSubTotalsMode() const
{
    return session_.rows().view().subTotals.has_value();
}

void LedgerFilters::showSubTotals(const Grouping& grouping)
{
    grouping_ = grouping;
    LedgerView view = session_.rows().view();
    view.sort = {grouping.column, true};
    view.subTotals = subTotalsFor(session_, grouping);
    session_.setView(std::move(view));
}

void LedgerFilters::hideSubTotals()
{
    // Lines that only their sums stood for come back in the ledger's own order; else they keep their sort.
    const LedgerView& view = session_.rows().view();
    session_.sortLines(view.subTotals && view.subTotals->hidesLines ? SortOrder{} : view.sort);
}

} // namespace pekova
