#include "Bench.h"

#include "drilldown/ui/Popup.h"
#include "platform/Failure.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace pekova::bench {
namespace {

const Case drilldown("drilldown", 1, [](Run& run) {
    DataFile file(run.ledger(), DataFile::Access::ReadWrite);
    const QDate today = run.services.clock.today();
    const ReportLines month{.from = today.addMonths(-1), .to = today, .side = Side::Expense};
    run.measure([&] {
        bool wasPainted = false;
        QObject waiting;
        QTimer::singleShot(0, &waiting, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            wasPainted = !window->grab().isNull();
            window->reject();
        });
        openPopup(nullptr, {run.services, file, file.path()}, month);
        if (!wasPainted)
            throw Failure(u"The window did not open"_s);
    });
});

} // namespace
} // namespace pekova::bench
