#pragma once

#include "accounts/MergedAccounts.h"
#include "reports/ReportSums.h"
#include "reports/ReportTable.h"

namespace pekova {

class MergedFile;
class Prompts;

/// The sums of a group over a range, with a column for each of its files.
class TreasurerReport {
public:
    /// The range is moved into the span that has lines; with `prompts`, the user is told. Throws Failure.
    TreasurerReport(const MergedFile& group, DateRange range, Prompts* prompts);

    DateRange range() const { return range_; }
    const ReportSums& sums() const { return sums_; }
    ReportTable table(Breakdown breakdown, const Selection& selection, bool showsCredit) const;

private:
    QStringList title() const;

    MergedAccounts merged_;
    DateRange range_;
    ReportSums sums_;
    std::vector<double> openingBalances_;
};

} // namespace pekova
