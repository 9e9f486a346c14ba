#include "Bench.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QtGui/qtestsupport_gui.h>

namespace pekova::bench {
namespace {

const Case daily("daily", 1, [](Run& run) {
    LedgerProcess process(run.services, {.filePath = run.ledger()});
    MainWindow* window = process.start();
    if (!window || !QTest::qWaitForWindowExposed(window->windowHandle()))
        throw Failure(u"The ledger did not open"_s);
    run.measure(
        [&] {
            if (!window->commands().run(u"chkDailySummary"_s) || !window->showsSummaryView())
                throw Failure(u"The daily summary did not open"_s);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            window->repaint();
        },
        [&] {
            window->closeView();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        });
    process.end();
});

} // namespace
} // namespace pekova::bench
