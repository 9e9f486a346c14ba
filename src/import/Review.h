#pragma once

#include "import/Staging.h"

namespace pekova {

class DataFile;

/// An invoice dated up to the reset line, which is imported only when the user gives it a later date.
struct ReviewRow {
    enum class Ignored { No, Once, Always };

    /// The staged line itself.
    Line* line;
    const ImportDefinition* definition;
    Ignored ignored = Ignored::Once;
    /// The date that it is imported with, unless it is ignored.
    QDate date;

    /// Only a reference check could tell the row again.
    bool mayBeIgnoredAlways() const { return definition->indNewOnly; }
};

/// The rows of suppliers and customers within their payment days before the reset date, in date order.
std::vector<ReviewRow> collectRowsForReview(std::vector<StagedLines>& staged, QDate resetDate);

/// Gives the kept lines their dates, and lists those that are always ignored. An ignored line keeps its early date,
/// and so is not written.
void applyReview(DataFile& file, const std::vector<ReviewRow>& rows);

} // namespace pekova
