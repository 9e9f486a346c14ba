#pragma once

#include "reports/PeriodBasis.h"

namespace pekova {

/// The sums of each detail text in each period: suppliers among the expenses, customers among the incomes.
class SuppliersReport {
public:
    SuppliersReport(const ReportFile& source, const Settings& settings, PeriodRequest request, Side side);

    const PeriodBasis& basis() const { return basis_; }
    /// Those of the report's side.
    const RowTree& kinds() const { return kinds_; }

    /// The kinds that have a sum; only those of open invoices, when the file has such kinds.
    Selection firstSelection() const;

    /// A row for each detail that has a line of a selected kind.
    ReportTable table(const Selection& selection) const;
    /// The same sums by kind, for the charts.
    ReportTable kindsTable(const Selection& selection) const;

    ReportLines linesOf(const ReportClick& click, const Selection& selection) const;

private:
    struct Detail {
        QString text;
        /// By the index of the kind.
        std::map<size_t, std::vector<double>> sums;
    };

    void read();
    ReportTable tableOf(const RowTree& tree, const ItemSums& sums, const Selection& selection) const;

    PeriodBasis basis_;
    Side side_;
    RowTree kinds_;
    ItemSums kindSums_;
    std::vector<Detail> details_;
};

} // namespace pekova
