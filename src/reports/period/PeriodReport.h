#pragma once

#include "reports/PeriodBasis.h"

namespace pekova {

/// The sums of a file's kinds and types in each period, with the balances that they lead to. The file is read once;
/// tables of any selection come from memory.
class PeriodReport {
public:
    PeriodReport(const ReportFile& source, const Settings& settings, PeriodRequest request);

    const PeriodBasis& basis() const { return basis_; }
    const ReportSums& sums() const { return sums_; }

    /// Only a report by value date has balances beyond the opening one.
    ReportTable table(Breakdown breakdown, const Selection& selection, bool showsCredit = true) const;

private:
    void readOpenings();
    ColumnTerms termsOf(int period) const;
    QStringList title(Breakdown breakdown) const;

    PeriodBasis basis_;
    ReportSums sums_;
    CreditLines credit_;
    /// Of the first period; of every period where a group is converted at each period's own rates.
    std::vector<double> openings_;
};

} // namespace pekova
