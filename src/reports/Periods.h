#pragma once

#include "drilldown/PopupQuery.h"
#include "reports/DateRange.h"
#include "reports/ReportTable.h"

namespace pekova {

/// With the letters of the command line. Weeks run from Sunday to Saturday.
enum class PeriodType : char { Month = 'm', Week = 'w', Day = 'd' };

/// Any other letter than those of months and weeks means days.
PeriodType periodTypeOf(const QString& letter);
/// "חודשי", "שבועי" or "יומי".
QString periodWord(PeriodType type);

/// The first and the last day of the period that holds the date.
QDate periodStartDate(QDate date, PeriodType type);
QDate periodEndDate(QDate date, PeriodType type);

/// Ten months, 52 weeks or 60 days, from the day after the reset date.
DateRange defaultRange(PeriodType type, QDate resetDate);

/// Moves the range into the periods between the first and the last line. Gives a message for each end that moved.
QStringList fitToLines(DateRange& range, PeriodType type, DateRange lines);

/// What a report by periods is asked for.
struct PeriodRequest {
    PeriodType type = PeriodType::Month;
    DateRange range;
    ReportDate dateColumn = ReportDate::Value;

    /// " - סיכום חודשי <by><range> (<date column>)", where `by` is such as "לפי סיווגים ל: ".
    QString titleEnding(const QString& by) const;
};

/// A range cut into the columns of a report.
class Periods {
public:
    /// A first month that holds the reset date is cut in two there.
    Periods(PeriodType type, DateRange range, OptionalDate resetDate);

    int count() const { return int(ranges_.size()); }
    DateRange rangeOf(int period) const { return ranges_.at(period); }
    const ReportHeading& headingOf(int period) const { return headings_.at(period); }
    /// Of a date within the range.
    int indexOf(QDate date) const;

    /// The days behind a table's column, of which the first is the total.
    DateRange rangeOfColumn(int column) const { return column == 0 ? range_ : rangeOf(column - 1); }

private:
    DateRange range_;
    std::vector<DateRange> ranges_;
    std::vector<ReportHeading> headings_;
};

} // namespace pekova
