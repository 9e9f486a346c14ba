#include "Bench.h"
#include "core/DataFile.h"
#include "reports/ReportPage.h"
#include "reports/comparison/Comparison.h"
#include "reports/period/PeriodReport.h"
#include "reports/suppliers/SuppliersReport.h"

namespace pekova::bench {
namespace {

/// Times the table that is made over all the days of the large ledger, up to the text of its page.
void measurePage(Run& run, const std::function<ReportTable(const ReportFile&, DateRange)>& makeTable)
{
    DataFile file(run.ledger(), DataFile::Access::ReadOnly);
    run.measure([&] { reportPage(makeTable({file, file.path()}, *LineSource{file}.span())); });
}

const Case period("period", 2, [](Run& run) {
    measurePage(run, [&](const ReportFile& source, DateRange all) {
        const PeriodReport report(source, run.services.settings, {PeriodType::Month, all});
        return report.table(Breakdown::Kinds, report.sums().usedItems(Breakdown::Kinds));
    });
});

const Case suppliers("suppliers", 2, [](Run& run) {
    measurePage(run, [&](const ReportFile& source, DateRange all) {
        const SuppliersReport report(source, run.services.settings, {PeriodType::Month, all}, Side::Expense);
        return report.table(report.kinds().allItems());
    });
});

const Case compare("compare", 2, [](Run& run) {
    measurePage(run, [&](const ReportFile& source, DateRange all) {
        const QDate middle = all.from.addDays(all.from.daysTo(all.to) / 2);
        const Comparison report({{{source, {all.from, middle}}, {source, {middle.addDays(1), all.to}}}},
                                Classification::load(source.file), run.services.settings);
        return report.table(Breakdown::Kinds, report.sums().usedItems(Breakdown::Kinds));
    });
});

} // namespace
} // namespace pekova::bench
