#pragma once

#include "core/Services.h"

#include <vector>

namespace pekova::bench {

inline constexpr int largeLedgerLines = 100'000;

/// What a case works with. Every case runs twice, at a tenth of its size and at its full size.
class Run {
public:
    Run(Services services, int divisor) : services(services), divisor_(divisor) {}

    /// Its prompts give the answer that Enter would.
    Services services;

    /// A full size, cut down to the size of this run.
    int scaled(int fullSize) const { return fullSize / divisor_; }
    /// A fresh copy of the large ledger (see LargeLedger.h), with the number of lines scaled.
    QString ledger(int fullLines = largeLedgerLines, int variant = 0) const;
    /// A path for a file of the case's own.
    static QString pathOf(const QString& name);

    /// Times the action several times and keeps the median. `prepare` runs before each and is not timed.
    void measure(const std::function<void()>& action, const std::function<void()>& prepare = {});
    /// Calls `load`, and keeps what the heap grew by for each of the lines that it loaded and left in memory.
    void measureMemory(int lines, const std::function<void()>& load);

    std::optional<double> milliseconds() const { return milliseconds_; }
    std::optional<qint64> bytesPerLine() const { return bytesPerLine_; }

private:
    int divisor_;
    std::optional<double> milliseconds_;
    std::optional<qint64> bytesPerLine_;
};

/// A case registers itself by being defined at namespace scope:
///
///     const Case refresh("refresh", 3, [](Run& run) {
///         Window window(run.services, run.ledger());
///         run.measure([&] { window.refresh(); });
///     });
struct Case {
    /// The target is a multiple of the scan.
    Case(const char* name, double target, std::function<void(Run&)> body);

    static std::vector<const Case*>& all();

    const char* name;
    double target;
    std::function<void(Run&)> body;
};

} // namespace pekova::bench
