#include "Bench.h"
#include "reports/bank/BalancePages.h"
#include "reports/groups/OpenGroup.h"

#include <QFile>

namespace pekova::bench {
namespace {

const Case merged("merged", 10, [](Run& run) {
    GroupView view;
    for (int file = 0; file < 10; ++file) {
        const QString path = Run::pathOf(u"account%1.qdlx"_s.arg(file));
        QFile::remove(path);
        QFile::copy(run.ledger(10'000, file), path);
        view.files.push_back({path});
    }
    const QDate today = run.services.clock.today();
    run.measure([&] {
        balancePage(DailyBalances::compute(OpenGroup::open(run.services, view), today, today.addDays(364)), {});
    });
});

} // namespace
} // namespace pekova::bench
