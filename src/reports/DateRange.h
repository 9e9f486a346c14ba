#pragma once

#include "core/Dates.h"

namespace pekova {

/// Both days are included.
struct DateRange {
    QDate from;
    QDate to;

    /// "01/03/2024-31/03/2024".
    QString text() const { return formatDate(from) + u'-' + formatDate(to); }

    bool operator==(const DateRange&) const = default;
};

} // namespace pekova
