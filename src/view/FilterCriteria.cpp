#include "view/FilterCriteria.h"

#include "core/Amounts.h"
#include "ledger/CellText.h"

namespace pekova {
namespace {

QStringList termsIn(const QStringList& boxes)
{
    QStringList terms;
    for (const QString& box : boxes) {
        terms += box.split(u" או "_s);
        // Neither an empty box nor a separator at its end adds a term.
        if (terms.back().isEmpty())
            terms.pop_back();
    }
    return terms;
}

LineTest termsTest(const Terms& terms, QString Line::*field)
{
    return [field, contained = termsIn(terms.contained), lacking = termsIn({terms.lacking})](const Line& line) {
        const QString& text = line.*field;
        const auto occurs = [&](const QString& term) {
            return !text.isEmpty() && text.contains(term, Qt::CaseInsensitive);
        };
        return std::ranges::any_of(contained, occurs) || !std::ranges::all_of(lacking, occurs);
    };
}

LineTest confirmTest(const ConfirmCriteria& criteria)
{
    if (!criteria.terms.isEmpty())
        return termsTest(criteria.terms, &Line::confirm);
    return [numbers = criteria.numbers](const Line& line) {
        const auto number = parseAmount(line.confirm);
        return number && numbers.holds(*number);
    };
}

LineTest sumTest(SumCriteria sum)
{
    for (auto* bound : {&sum.amounts.from, &sum.amounts.to}) {
        if (*bound)
            *bound = roundAmount(**bound);
    }
    return [sum](const Line& line) {
        const Side side = toAgorot(line.out) == 0 ? Side::Income : Side::Expense;
        return sum.side.value_or(side) == side &&
               sum.amounts.holds(roundAmount(side == Side::Income ? line.in : line.out));
    };
}

LineTest dateTest(Filter filter, DateRange range)
{
    const LedgerColumn column = std::ranges::find(dateFilters, filter, &DateFilter::filter)->column;
    return [column, range](const Line& line) {
        const OptionalDate date = dateIn(line, column);
        return date && range.holds(*date);
    };
}

LineTest testOf(Filter filter, const FilterCriteria& criteria)
{
    switch (filter) {
    case Filter::Kind:
        return [kinds = criteria.kinds.value_or(std::set<Kind>())](const Line& line) {
            return line.kind && kinds.contains(*line.kind);
        };
    case Filter::Weekday:
        return [days = criteria.weekdays.value_or(Weekdays())](const Line& line) {
            return line.date && days[daysSinceSunday(line.date->dayOfWeek())];
        };
    case Filter::Confirm:
        return confirmTest(criteria.confirm);
    case Filter::Details:
        return termsTest(criteria.details, &Line::detail);
    case Filter::Comment:
        return termsTest(criteria.comment, &Line::comment);
    case Filter::Sum:
        return sumTest(criteria.sum);
    case Filter::Type:
        return [types = criteria.types](const Line& line) { return types.contains(line.typeNum); };
    case Filter::Budget:
        return &Line::isBudget;
    case Filter::Constant:
        return [constants = criteria.constants](const Line& line) {
            return constants.empty() || (line.clNum && constants.contains(*line.clNum));
        };
    case Filter::Imported:
        return [](const Line& line) { return line.relate == Line::imported; };
    default:
        return dateTest(filter, criteria.datesOf(filter));
    }
}

ConfirmCriteria exactlyConfirm(const QString& confirm)
{
    const auto number = parseAmount(confirm);
    // A whole number would not find a reference with a fraction, such as the very one that was chosen.
    if (!number || *number != std::floor(*number))
        return {.terms = {{QString(), confirm}}};
    return {.numbers = {number, number}};
}

} // namespace

Bounds<double> typedBounds(Bounds<double> typed, double openMark)
{
    for (auto* bound : {&typed.from, &typed.to}) {
        if (*bound == openMark)
            bound->reset();
    }
    return typed;
}

std::optional<Filter> filterOfColumn(LedgerColumn column)
{
    using enum LedgerColumn;
    static const std::map<LedgerColumn, Filter> filters{
        {Kind, Filter::Kind},         {Date, Filter::Date},       {Weekday, Filter::Weekday},
        {OrigDate, Filter::OrigDate}, {RefDate, Filter::RefDate}, {Confirm, Filter::Confirm},
        {Details, Filter::Details},   {In, Filter::Sum},          {Out, Filter::Sum},
        {Type, Filter::Type},         {Comment, Filter::Comment}, {ModifDate, Filter::ModifDate}};
    return filters.contains(column) ? std::optional(filters.at(column)) : std::nullopt;
}

void FilterCriteria::takeFromCell(const Line& line, LedgerColumn column)
{
    switch (column) {
    case LedgerColumn::Kind:
        kinds = std::set{line.kind.value()};
        break;
    case LedgerColumn::Weekday:
        weekdays = Weekdays().set(daysSinceSunday(line.date.value().dayOfWeek()));
        break;
    case LedgerColumn::Confirm:
        confirm = exactlyConfirm(line.confirm);
        break;
    case LedgerColumn::Details:
        details = {{line.detail}};
        break;
    case LedgerColumn::Comment:
        comment = {{line.comment}};
        break;
    case LedgerColumn::In:
        sum = {{line.in, line.in}, Side::Income};
        break;
    case LedgerColumn::Out:
        sum = {{line.out, line.out}, Side::Expense};
        break;
    case LedgerColumn::Type:
        types = {line.typeNum};
        break;
    default:
        dates[filterOfColumn(column).value()] = {dateIn(line, column), dateIn(line, column)};
    }
}

LineTest lineTestFor(const std::set<Filter>& filters, const FilterCriteria& criteria)
{
    if (filters.empty())
        return {};
    std::vector<LineTest> tests;
    for (const Filter filter : filters)
        tests.push_back(testOf(filter, criteria));
    return [tests](const Line& line) {
        return std::ranges::all_of(tests, [&](const LineTest& test) { return test(line); });
    };
}

} // namespace pekova
