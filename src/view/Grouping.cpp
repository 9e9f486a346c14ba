#include "view/Grouping.h"

#include "ledger/CellText.h"
#include "view/FilterCriteria.h"

namespace pekova {
namespace {

QString periodLabel(QDate date, Grouping::Period period)
{
    if (period == Grouping::Period::Daily)
        return formatDate(date);
    if (period == Grouping::Period::Monthly)
        return formatDate(date).section(u'/', 1);
    const QDate sunday = date.addDays(-daysSinceSunday(date.dayOfWeek()));
    return formatDateShort(sunday) + u'-' + formatDateShort(sunday.addDays(6));
}

QString subTotalGroupLabel(const LedgerSession& session, const Line& line, const Grouping& grouping)
{
    if (const OptionalDate date = dateIn(line, grouping.column); date && isDateColumn(grouping.column))
        return periodLabel(*date, grouping.period);
    if (grouping.column == LedgerColumn::Kind && line.kind)
        return u'(' + line.kind->shown() + u") "_s + session.classification().kindName(*line.kind);
    // A missing text is stored either as nothing or as one blank, and both are the same group.
    const QString text = lineText(session, line, grouping.column);
    return text == u" "_s ? QString() : text;
}

} // namespace

SubTotals subTotalsFor(const LedgerSession& session, const Grouping& grouping)
{
    return {[&session, grouping](const Line& line) { return subTotalGroupLabel(session, line, grouping); },
            grouping.isSubTotalsOnly};
}

} // namespace pekova
