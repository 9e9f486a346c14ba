#pragma once

#include "core/Services.h"

#include <vector>

namespace pekova::bench {

inline constexpr int largeLedgerLines = 100'000;

/// A figure that a case sets beside its own: the same action at a point where it should cost little more.
struct Baseline {
    /// What it is, as the benchmark prints it.
    const char* what;
    double milliseconds;
    /// What the case's own time may be, at most, as a multiple of this one.
    double target;
};

/// What a case works with. Every case runs twice, at a tenth of its size and at its full size.
class Run {
public:
    Run(Services services, double scale) : services(services), scale_(scale) {}

    /// Its prompts give the answer that Enter would.
    Services services;

    /// A full size, cut down to the size of this run.
    int scaled(int fullSize) const { return int(fullSize * scale_); }
    /// A fresh copy of the large ledger (see LargeLedger.h), with the number of lines scaled.
    QString ledger(int fullLines = largeLedgerLines, int variant = 0) const
    {
        return ledgerOf(scaled(fullLines), variant);
    }
    /// The same, with just so many lines, whatever the size of this run.
    QString ledgerOf(int lines, int variant = 0) const;
    /// A path for a file of the case's own.
    static QString pathOf(const QString& name);

    /// Times the action several times and keeps the median. `prepare` runs before each and is not timed.
    void measure(const std::function<void()>& action, const std::function<void()>& prepare = {});
    /// Times the action so many times and keeps the fastest, which the machine's other work moves least.
    void measureFastest(int times, const std::function<void()>& action);
    /// Calls `load`, and keeps what the heap grew by for each of the lines that it loaded and left in memory.
    void measureMemory(int lines, const std::function<void()>& load);
    void setBaseline(Baseline baseline) { baseline_ = baseline; }
    /// Runs the scan before each timed action, so that the two are timed in turns and a ratio of them moves with the
    /// program rather than with the machine's other work.
    void scanBeside(std::function<void()> scan) { scan_ = std::move(scan); }
    /// The largest memory that the whole program held, at the full size and with an almost empty file.
    void setProgramPeaks(qint64 fullBytes, qint64 emptyBytes) { programPeaks_ = {fullBytes, emptyBytes}; }

    std::optional<double> milliseconds() const { return milliseconds_; }
    /// The scan's time among those taken beside the action, kept as the action's is (the median, or the fastest).
    std::optional<double> scanMilliseconds() const { return scanMilliseconds_; }
    /// The fastest and the slowest of the times that were taken.
    std::optional<std::pair<double, double>> spread() const { return spread_; }
    std::optional<qint64> bytesPerLine() const { return bytesPerLine_; }
    std::optional<Baseline> baseline() const { return baseline_; }
    std::optional<std::pair<qint64, qint64>> programPeaks() const { return programPeaks_; }

private:
    std::vector<double> timesOf(int times, const std::function<void()>& action, const std::function<void()>& prepare);

    double scale_;
    std::function<void()> scan_;
    std::vector<double> scanTimes_;
    std::optional<double> milliseconds_;
    std::optional<double> scanMilliseconds_;
    std::optional<std::pair<double, double>> spread_;
    std::optional<qint64> bytesPerLine_;
    std::optional<Baseline> baseline_;
    std::optional<std::pair<qint64, qint64>> programPeaks_;
};

/// A case registers itself by being defined at namespace scope:
///
///     const Case refresh("refresh", 3, [](Run& run) {
///         Window window(run.services, run.ledger());
///         run.measure([&] { window.refresh(); });
///     });
struct Case {
    /// The target is a multiple of the scan.
    Case(const char* name, double target, std::function<void(Run&)> body) : Case(name, target, 1, std::move(body)) {}
    Case(const char* name, double target, double growthSize, std::function<void(Run&)> body);

    static std::vector<const Case*>& all();

    const char* name;
    double target;
    std::function<void(Run&)> body;
    /// The size, as a multiple of the full one, that the growth compares with a tenth of it. It is larger than the full
    /// size where a tenth of that fits in the processor's cache and would make the growth say more of the cache.
    double growthSize;
};

} // namespace pekova::bench
