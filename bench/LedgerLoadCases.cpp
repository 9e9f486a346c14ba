#include "Bench.h"
#include "core/DataFile.h"
#include "files/Instances.h"
#include "ledger/LedgerLoad.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/ChildProgram.h"
#include "platform/Failure.h"

#include <QProcess>
#include <QtGui/qtestsupport_gui.h>

namespace pekova::bench {
namespace {

const Case start("start", 10, [](Run& run) {
    const QString path = run.ledger();
    QProcess program;
    const auto closeProgram = [&] {
        Instance([] { return true; }).closeOthers();
        program.waitForFinished();
    };
    run.measure(
        [&] {
            program.start(ChildProgram::ours(u"Pekova"_s).path, ledgerArguments(path));
            while (!MainInstance::anyRuns()) {
                if (program.waitForFinished(2) || program.state() == QProcess::NotRunning)
                    throw Failure(u"The program ended before it showed the ledger"_s);
            }
        },
        closeProgram);
    closeProgram();
});

void weighLoadedLines(Run& run)
{
    DataFile file(run.ledger(), DataFile::Access::ReadOnly);
    LedgerSession session(run.services, file, {}, [&] { return loadLedger(run.services, file); });
    run.measureMemory(file.value<int>(u"SELECT count(*) FROM pekova"_s).value(), [&] { session.reload(); });
}

const Case refresh("refresh", 3, [](Run& run) {
    weighLoadedLines(run);
    LedgerProcess process(run.services, {.filePath = run.ledger()});
    MainWindow* window = process.start();
    if (!window || !QTest::qWaitForWindowExposed(window->windowHandle()))
        throw Failure(u"The ledger did not open"_s);
    run.measure([&] {
        window->session().refresh();
        window->repaint();
    });
    process.end();
});

} // namespace
} // namespace pekova::bench
