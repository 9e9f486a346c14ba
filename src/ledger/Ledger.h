#pragma once

#include <functional>

#include "accounts/MergedAccounts.h"
#include "classification/AutoPairing.h"
#include "ledger/Line.h"

namespace pekova {

/// What a window reads from a file.
struct Ledger {
    /// In the order in which the balance runs.
    std::vector<Line> lines;
    Classification classification;
    AutoPairing autoPairing;
    CreditLines credit;
    /// Only for a merged file.
    MergedAccounts merged;
    OptionalDate resetDate;
    /// The line that was typed into a grid last, which the window goes to; only a window that writes knows it.
    std::optional<LineRef> newLine;
    /// As letters; see ledger/ColoringRules.h.
    QString coloringRules;
};

/// The lines given, with everything else from the file. It repairs nothing.
Ledger readLedger(const DataFile& file, std::vector<Line> lines);
/// The same for every line of the ledger table, in the canonical order.
Ledger readLedger(const DataFile& file);
/// The lines of its ledger table, in their canonical order.
/// `step`, when given, is called now and then while the lines are read.
std::vector<Line> readSortedLines(const DataFile& file, const std::function<void()>& step = {});

/// Gives the line the kind and the type of the auto-pairing rule that fits it.
void applyAutoPair(const Ledger& ledger, Line& line);

} // namespace pekova
