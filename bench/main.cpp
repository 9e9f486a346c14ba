#include "Bench.h"
#include "core/DataFile.h"
#include "platform/Failure.h"
#include "widgets/Application.h"

#include <QTemporaryDir>

#include <cstdio>
#include <limits>

namespace pekova::bench {
namespace {

constexpr int growthStep = 10;
constexpr int growthTarget = 12;
/// At each size, for the growth.
constexpr int growthRuns = 2;
constexpr int memoryTarget = 1024;
/// Enough that one minute's load on the machine no longer moves the fastest.
constexpr int scanRuns = 15;

/// Presses Enter on every prompt. An error ends the benchmark, since the time would mean nothing.
class AgreeablePrompts : public Prompts {
public:
    Answer show(const Message& message) override
    {
        if (message.icon == Message::Icon::Error)
            qFatal("%s", qUtf8Printable(message.text));
        const bool asksYesOrNo =
            message.buttons == Message::Buttons::YesNo || message.buttons == Message::Buttons::YesNoCancel;
        return message.preferred.value_or(asksYesOrNo ? Answer::Yes : Answer::Ok);
    }
    std::optional<int> choose(const Choice&) override { return 0; }
    std::optional<QString> askPassword(const QString&, const PasswordCheck&) override { return {}; }
};

/// The yardstick: every column of every line, straight from SQLite.
void scanAll(const DataFile& file)
{
    Statement line = file.query(u"SELECT * FROM pekova"_s);
    for (const int columns = line.columnCount(); line.next();)
        for (int column = 0; column < columns; ++column)
            line.utf8(column);
}

const Case scan("scan", 1, [](Run& run) {
    const DataFile file(run.ledger(), DataFile::Access::ReadOnly);
    run.measureFastest(scanRuns, [&] { scanAll(file); });
});

/// Without a display Qt remarks on every window, which would bury the figures.
void printUnlessAboutDisplay(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(u"This plugin does not support"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

Run perform(const Case& which, Services services, double scale = 1, std::function<void()> scanBeside = {})
{
    Run run(services, scale);
    run.scanBeside(std::move(scanBeside));
    which.body(run);
    if (!run.milliseconds())
        throw Failure(u"The case %1 measured nothing"_s.arg(which.name));
    return run;
}

/// The first ratio is to the scan that was timed beside the case, which the line ends with; the second to the run's
/// fastest scan, which the scans beside a case seldom reach, since they are the median of a few.
void print(const Case& which, double milliseconds, double scanMilliseconds, double fastestScan,
           std::optional<double> growth = {})
{
    std::printf("%-10s %9.1f %7.2f %7.2f %6g", which.name, milliseconds, milliseconds / scanMilliseconds,
                milliseconds / fastestScan, which.target);
    if (growth)
        std::printf(" %7.1f %9.1f", *growth, scanMilliseconds);
    std::printf("\n");
    std::fflush(stdout);
}

/// The fastest time of a case at a size, over runs that each set the case up afresh, since the machine's other work
/// only ever adds to a time, and the processor that a run lands on can slow all of it. One run may be known already.
double fastestAt(const Case& which, Services services, double scale, std::optional<double> known = {})
{
    double fastest = known.value_or(std::numeric_limits<double>::infinity());
    for (int run = known ? 1 : 0; run < growthRuns; ++run)
        fastest = std::min(fastest, perform(which, services, scale).spread()->first);
    return fastest;
}

void printBaseline(const Run& run)
{
    if (const auto baseline = run.baseline())
        std::printf("%-10s %9.1f %7.2f %7s %6g  (%s; the ratio is the case's time to this one)\n", "  beside",
                    baseline->milliseconds, *run.milliseconds() / baseline->milliseconds, "", baseline->target,
                    baseline->what);
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1 << 20);
}

std::vector<const Case*> chosenCases(const QStringList& names)
{
    std::vector<const Case*> cases = Case::all();
    for (const QString& name : names)
        if (std::ranges::none_of(cases, [&](const Case* each) { return name == each->name; }))
            throw Failure(u"There is no case named %1"_s.arg(name));
    std::erase_if(cases,
                  [&](const Case* each) { return each == &scan || !(names.isEmpty() || names.contains(each->name)); });
    return cases;
}

void runCases(const std::vector<const Case*>& cases, Services services)
{
    const Run scanned = perform(scan, services);
    const double scanMilliseconds = *scanned.milliseconds();
    std::printf("%-10s %9s %7s %7s %6s %7s %9s\n", "", "ms", "ratio", "fastest", "target", "growth", "scan ms");
    print(scan, scanMilliseconds, scanMilliseconds, scanMilliseconds);
    std::printf("%-10s %9s  (the fastest of %d runs, which took %.1f to %.1f ms; each case times its own beside it)\n",
                "", "", scanRuns, scanned.spread()->first, scanned.spread()->second);
    const DataFile scannedLedger(Run(services, 1).ledger(), DataFile::Access::ReadOnly);

    std::optional<std::pair<double, const char*>> worstGrowth;
    std::optional<qint64> bytesPerLine;
    std::optional<std::pair<qint64, qint64>> programPeaks;
    for (const Case* each : cases) {
        const Run full = perform(*each, services, 1, [&] { scanAll(scannedLedger); });
        const auto growthTo = [&](double scale, std::optional<double> known = {}) {
            return fastestAt(*each, services, scale, known) / fastestAt(*each, services, scale / growthStep);
        };
        const double tenthsGrowth = growthTo(1, full.spread()->first);
        const double sizedGrowth = each->growthSize == 1 ? tenthsGrowth : growthTo(each->growthSize);
        print(*each, *full.milliseconds(), full.scanMilliseconds().value_or(scanMilliseconds), scanMilliseconds,
              sizedGrowth);
        printBaseline(full);
        if (each->growthSize != 1)
            std::printf("%-10s %9s  (growth from %g to %g times the size, since a tenth of it fits in the processor's "
                        "cache; from a tenth to the full size %.1f)\n",
                        "", "", each->growthSize / growthStep, each->growthSize, tenthsGrowth);
        if (!worstGrowth || sizedGrowth > worstGrowth->first)
            worstGrowth = {sizedGrowth, each->name};
        bytesPerLine = std::max(bytesPerLine, full.bytesPerLine());
        programPeaks = std::max(programPeaks, full.programPeaks());
    }
    if (worstGrowth)
        std::printf("%-10s %9.1f  (%s; target %d)\n", "growth", worstGrowth->first, worstGrowth->second, growthTarget);
    if (bytesPerLine)
        std::printf("%-10s %9lld  (bytes a line; target %d)\n", "memory", *bytesPerLine, memoryTarget);
    if (programPeaks)
        std::printf("%-10s %9.0f  (MB, the program's peak with the large ledger; %.0f MB with an almost empty file)\n",
                    "peak", megabytes(programPeaks->first), megabytes(programPeaks->second));
}

} // namespace
} // namespace pekova::bench

int main(int argc, char** argv)
{
    using namespace pekova;

    // The user's own settings and files stay out of it.
    const QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, QFile::encodeName(home.path()));
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(bench::printUnlessAboutDisplay);

    const Application application(argc, argv);
    bench::AgreeablePrompts prompts;
    const Clock clock;
    Settings settings;
    try {
        bench::runCases(bench::chosenCases(Application::arguments().sliced(1)), {prompts, clock, settings});
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
