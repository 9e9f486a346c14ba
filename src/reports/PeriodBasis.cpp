#include "reports/PeriodBasis.h"

#include "ledger/ResetLine.h"

namespace pekova {

PeriodBasis::PeriodBasis(const ReportFile& source, const Settings& settings, PeriodRequest request)
    : source(source), request(request),
      periods(request.type, request.range, source.isMerged ? std::nullopt : readResetDate(source.file)),
      lists(Classification::load(source.file))
{
    if (source.isMerged)
        merged = MergedAccounts::load(source.file, settings);
}

QString PeriodBasis::fileNames() const
{
    if (!merged)
        return source.title();
    QStringList names;
    for (const MergedAccount& account : merged->accounts)
        names << account.fileName;
    return names.join(u'+');
}

ReportLines PeriodBasis::linesIn(int column, ReportLines query) const
{
    const DateRange days = periods.rangeOfColumn(column);
    query.from = days.from;
    query.to = days.to;
    query.dateColumn = request.dateColumn;
    query.isMerged = source.isMerged;
    return query;
}

SheetOptions PeriodBasis::sheetOptions(ExportKind kind, Breakdown breakdown) const
{
    return {.kind = kind,
            .fileName = u"פקובה %1 לפי %2"_s.arg(periodWord(request.type), breakdownWord(breakdown)),
            .chainsOpenings = !merged,
            .coloursByCondition = merged.has_value(),
            .headingFormat = request.type == PeriodType::Month ? u"mm/yyyy"_s : u"dd/mm/yy"_s};
}

QString PeriodBasis::pageFileName(Breakdown breakdown) const
{
    const auto dotted = [](QDate date) { return formatDate(date).replace(u'/', u'.'); };
    return u"%1 - סיכום %2 לפי %3 מ- %4 עד %5"_s.arg(source.title(), periodWord(request.type), breakdownWord(breakdown),
                                                     dotted(request.range.from), dotted(request.range.to));
}

} // namespace pekova
