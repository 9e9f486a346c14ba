#include "Bench.h"
#include "converter/Conversion.h"
#include "converter/ui/RunWindows.h"
#include "core/Dates.h"
#include "platform/TextFile.h"

namespace pekova::bench {
namespace {

/// A bank's export with the date filter, Hebrew to reverse and a computed column.
const Case convert("convert", 1.5, [](Run& run) {
    const QDate today = run.services.clock.today();
    QString lines = u"date,reference,detail,out,in,balance\r\n"_s;
    for (int line = 1; line <= run.scaled(50'000); ++line)
        lines += u"%1,%2,\"קפסל םולשת, %2\",%3.50,0,\"12,%3.25\"\r\n"_s.arg(
            formatDate(today.addDays(-line % 365)), QString::number(line), QString::number(100 + line % 900));

    Job job{.source = Run::pathOf(u"bank.csv"_s),
            .format = nameOf(SourceFormat::Csv),
            .dateColumn = 1,
            .reverseHebrew = true};
    job.computed[0] = {u"=E2-D2"_s, u"נטו"_s, ComputedType::Number};
    replaceFile(job.source, encodeText(lines));
    run.measure([&] {
        RunWindows display(nullptr);
        convertSourceFile(job, Run::pathOf(u"bank.xls"_s), today, display);
    });
});

} // namespace
} // namespace pekova::bench
