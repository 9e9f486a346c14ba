#pragma once

#include "core/Services.h"
#include "view/FilterCriteria.h"

class QWidget;

namespace pekova {

enum class DateRangeForm {
    /// From, up to, exactly or between.
    Filter,
    /// The same, and an empty row means all dates.
    Print,
    /// A print range with only its two ends.
    BetweenOnly
};

struct DateRangeQuestion {
    QString title;
    DateRangeForm form = DateRangeForm::Filter;
    DateRange range;
    /// The future starts on the day after it.
    OptionalDate resetDate;
};

/// Empty when cancelled.
std::optional<DateRange> askDateRange(QWidget* parent, Services services, const DateRangeQuestion& question);

} // namespace pekova
