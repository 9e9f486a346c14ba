#include "reports/Periods.h"

namespace pekova {
namespace {

constexpr int daysInWeek = 7;

ReportHeading headingFor(PeriodType type, QDate start)
{
    if (type == PeriodType::Month)
        return {start.toString(u"M/yyyy"), start};
    const QString day = start.toString(u"d/M/yy");
    return type == PeriodType::Week ? ReportHeading{u"מ-"_s + day} : ReportHeading{day, start};
}

struct MoveTexts {
    QString start;
    QString end;
};

MoveTexts moveTexts(PeriodType type)
{
    if (type == PeriodType::Month) {
        return {u"תאריך ההתחלה יוזז קדימה אל תחילת החודש הראשון בו יש תנועות: "_s,
                u"תאריך הסיום יוזז אחורה אל סוף החודש האחרון בו יש תנועות: "_s};
    }
    if (type == PeriodType::Week) {
        return {u"תאריך ההתחלה יוזז קדימה אל תחילת השבוע הראשון בו יש תנועות: "_s,
                u"תאריך הסיום יוזז אחורה אל סוף השבוע האחרון בו יש תנועות: "_s};
    }
    return {u"תאריך ההתחלה יוזז קדימה אל היום הראשון בו יש תנועות: "_s,
            u"תאריך הסיום יוזז אחורה אל היום האחרון בו יש תנועות: "_s};
}

} // namespace

PeriodType periodTypeOf(const QString& letter)
{
    if (letter == u"m")
        return PeriodType::Month;
    return letter == u"w" ? PeriodType::Week : PeriodType::Day;
}

QString periodWord(PeriodType type)
{
    if (type == PeriodType::Month)
        return u"חודשי"_s;
    return type == PeriodType::Week ? u"שבועי"_s : u"יומי"_s;
}

QDate periodStartDate(QDate date, PeriodType type)
{
    if (type == PeriodType::Month)
        return date.addDays(1 - date.day());
    return type == PeriodType::Week ? date.addDays(-(date.dayOfWeek() % daysInWeek)) : date;
}

QDate periodEndDate(QDate date, PeriodType type)
{
    if (type == PeriodType::Month)
        return date.addDays(date.daysInMonth() - date.day());
    return type == PeriodType::Week ? periodStartDate(date, type).addDays(daysInWeek - 1) : date;
}

DateRange defaultRange(PeriodType type, QDate resetDate)
{
    constexpr int months = 10;
    constexpr int weeks = 52;
    constexpr int days = 60;
    const QDate from = resetDate.addDays(1);
    const QDate start = periodStartDate(from, type);
    if (type == PeriodType::Month)
        return {from, start.addMonths(months).addDays(-1)};
    return {from, start.addDays((type == PeriodType::Week ? weeks * daysInWeek : days) - 1)};
}

QStringList fitToLines(DateRange& range, PeriodType type, DateRange lines)
{
    QStringList messages;
    if (const QDate first = periodStartDate(lines.from, type); range.from < first) {
        range = {first, std::max(range.to, first)};
        messages << moveTexts(type).start + formatDate(first);
    }
    if (const QDate last = periodEndDate(lines.to, type); range.to > last) {
        range = {std::min(range.from, last), last};
        messages << moveTexts(type).end + formatDate(last);
    }
    return messages;
}

QString PeriodRequest::titleEnding(const QString& by) const
{
    QString basis = u" (תאריך אסמכתא)"_s;
    if (dateColumn == ReportDate::Value)
        basis = u" (תאריך ערך)"_s;
    else if (dateColumn == ReportDate::Original)
        basis = u" (תאריך יצירה)"_s;
    return u" - סיכום "_s + periodWord(type) + u' ' + by + range.text() + basis;
}

Periods::Periods(PeriodType type, DateRange range, OptionalDate resetDate) : range_(range)
{
    for (QDate start = range.from; start <= range.to; start = ranges_.back().to.addDays(1)) {
        ranges_.push_back({start, std::min(periodEndDate(start, type), range.to)});
        headings_.push_back(headingFor(type, start));
    }
    if (type != PeriodType::Month || !resetDate || *resetDate < range.from ||
        *resetDate > periodEndDate(range.from, type))
        return;
    // The second half has no days when the month, or the range, ends at the reset date.
    const DateRange month = ranges_.front();
    const QDate cut = std::min(*resetDate, month.to);
    const QString name = headings_.front().text;
    ranges_.front() = {cut.addDays(1), month.to};
    ranges_.insert(ranges_.begin(), {month.from, cut});
    headings_.front() = {name + u" אחרי איפוס"_s};
    headings_.insert(headings_.begin(), {name + u" עד איפוס"_s});
}

int Periods::indexOf(QDate date) const
{
    return int(std::ranges::lower_bound(ranges_, date, {}, &DateRange::to) - ranges_.begin());
}

} // namespace pekova
