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

/// About as many lines as a household's first months.
constexpr int almostEmptyLines = 150;

/// The real program, from its start to the first paint of its ledger, which it tells on its standard output.
class StartedProgram {
public:
    StartedProgram()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PEKOVA_TELL_PAINTED"_s, u"1"_s);
        program_.setProcessEnvironment(environment);
    }
    ~StartedProgram() { close(); }

    void start(const QString& path)
    {
        program_.start(ChildProgram::ours(u"Pekova"_s).path, ledgerArguments(path));
        while (!program_.canReadLine()) {
            if (!program_.waitForReadyRead(60'000))
                throw Failure(u"The program ended before it showed the ledger"_s);
        }
        if (program_.readLine().trimmed() != "painted")
            throw Failure(u"The program wrote something other than its first paint"_s);
    }

    /// Keeps the program's peak memory, and closes it once it has registered its instance.
    void close()
    {
        if (program_.state() == QProcess::NotRunning)
            return;
        while (!MainInstance::anyRuns()) {
            if (program_.waitForFinished(2))
                return;
        }
        peakBytes_ = std::max(peakBytes_, peakOf(program_.processId()));
        Instance([] { return true; }).closeOthers();
        program_.waitForFinished();
    }

    qint64 peakBytes() const { return peakBytes_; }

private:
    static qint64 peakOf(qint64 processId)
    {
        QFile status(u"/proc/%1/status"_s.arg(processId));
        if (!status.open(QIODevice::ReadOnly))
            throw Failure(u"The program's memory cannot be read"_s);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
        }
        throw Failure(u"The program's memory cannot be read"_s);
    }

    QProcess program_;
    qint64 peakBytes_ = 0;
};

/// Opened for writing, as a user opens it.
const Case start("start", 3, [](Run& run) {
    const auto timeStart = [&](const QString& path) {
        StartedProgram program;
        run.measure([&] { program.start(path); }, [&] { program.close(); });
        program.close();
        return program.peakBytes();
    };
    const qint64 emptyPeak = timeStart(run.ledgerOf(almostEmptyLines));
    const double emptyMilliseconds = *run.milliseconds();
    run.setProgramPeaks(timeStart(run.ledger()), emptyPeak);
    run.setBaseline({"the same start on an almost empty file", emptyMilliseconds, 1.4});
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
