#pragma once

#include "ledger/LedgerColumns.h"

#include <optional>

namespace pekova {

class LedgerSession;

struct Replacement {
    LedgerColumn column = LedgerColumn::Details;
    QString what;
    QString to;
    /// In the type column, the types that the two texts name.
    std::optional<int> typeNumWhat;
    std::optional<int> typeNumTo;
    bool isOnlyBelowReset = false;
};

/// How a replacement ended. The user was already told; the rest is for the dialog to do.
enum class ReplaceResult {
    Done,
    /// Done, after the user chose to leave history alone.
    SparedHistory,
    Cancelled,
    Refused,
    WhatIsMissing,
    ToIsMissing,
    WhatIsWrong,
    BothAreWrong
};

/// Replaces in the current line, and goes on to the next match.
ReplaceResult replaceOne(LedgerSession& session, const Replacement& replacement);
/// Counts the matches among the shown lines, asks, and replaces each of them once, in one transaction.
ReplaceResult replaceAll(LedgerSession& session, const Replacement& replacement);

} // namespace pekova
