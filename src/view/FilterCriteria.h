#pragma once

#include "ledger/LedgerColumns.h"
#include "ledger/Line.h"

#include <QSet>
#include <QStringList>

#include <bitset>
#include <functional>
#include <map>
#include <set>

namespace pekova {

enum class Filter {
    Kind,
    Date,
    RefDate,
    OrigDate,
    ModifDate,
    Weekday,
    Confirm,
    Details,
    Sum,
    Type,
    Comment,
    Budget,
    Constant,
    Imported
};

struct DateFilter {
    Filter filter;
    LedgerColumn column;
    /// What follows the word "date" in titles and sentences.
    const char* word;
};

inline constexpr std::array dateFilters{DateFilter{Filter::Date, LedgerColumn::Date, ""},
                                        DateFilter{Filter::RefDate, LedgerColumn::RefDate, "אסמכתא"},
                                        DateFilter{Filter::OrigDate, LedgerColumn::OrigDate, "מקורי"},
                                        DateFilter{Filter::ModifDate, LedgerColumn::ModifDate, "שינוי"}};

/// Empty for a column that no filter reads.
std::optional<Filter> filterOfColumn(LedgerColumn column);

/// Both ends are included, and either may be open.
template <typename Value>
struct Bounds {
    std::optional<Value> from;
    std::optional<Value> to;

    bool isOpen() const { return !from && !to; }
    bool holds(const Value& value) const { return (!from || value >= *from) && (!to || value <= *to); }
    bool operator==(const Bounds&) const = default;
};

using DateRange = Bounds<QDate>;

/// The boxes of a text filter, as typed. A box may hold several terms with " או " between them.
struct Terms {
    QStringList contained;
    QString lacking;

    bool isEmpty() const { return contained.join(QString()).isEmpty() && lacking.isEmpty(); }
};

/// The numbers count only while there is no term.
struct ConfirmCriteria {
    Terms terms;
    Bounds<double> numbers;
};

struct SumCriteria {
    Bounds<double> amounts;
    /// Empty for both.
    std::optional<Side> side;
};

/// The bounds of a filter as typed, where a bound equal to the mark stands for none: 0.0001 for amounts and -1 for
/// references, which is how those filters have always left a side open.
Bounds<double> typedBounds(Bounds<double> typed, double openMark);
inline constexpr double openSumMark = 0.0001;
inline constexpr double openConfirmMark = -1;

/// Sunday is bit 0.
using Weekdays = std::bitset<7>;

constexpr int daysSinceSunday(int dayOfWeek)
{
    return dayOfWeek % 7;
}

/// What each filter lets through. It is remembered while the filter is off.
struct FilterCriteria {
    /// Kinds and weekdays are empty until they were first chosen.
    std::optional<std::set<Kind>> kinds;
    std::optional<Weekdays> weekdays;
    std::set<int> types;
    std::map<Filter, DateRange> dates;
    ConfirmCriteria confirm;
    Terms details;
    Terms comment;
    SumCriteria sum;
    QSet<qint64> constants;

    DateRange datesOf(Filter filter) const { return dates.contains(filter) ? dates.at(filter) : DateRange(); }
    /// Makes the criterion of the column's filter exactly what the line has there.
    void takeFromCell(const Line& line, LedgerColumn column);
};

using LineTest = std::function<bool(const Line&)>;

/// Whether a line passes all the filters; empty when there is none. It keeps its own copy of the criteria.
LineTest lineTestFor(const std::set<Filter>& filters, const FilterCriteria& criteria);

} // namespace pekova
