#pragma once

#include "ledger/LedgerRows.h"

#include <map>
#include <memory>
#include <set>

namespace pekova {

/// A line's place in a reconciliation. Highlighted is linked, in the link that the cursor is on.
enum class LinkState { None, Marked, Linked, Highlighted };

/// What a reconciliation shows on the ledger's lines. It outlives a re-read.
struct LinkMarks {
    std::map<LineRef, LinkState> states;
    /// The line that the reconciliation added to make the balances agree.
    std::optional<LineRef> balancingLine;
    /// The lines above the reset line, which count as linked. Shared, as they are many and the marks are often copied.
    std::shared_ptr<const std::set<LineRef>> reconciled;

    LinkState stateOf(const Line& line) const;
    std::vector<LineRef> linkedLines() const;
    bool isLinked(const Line& line) const { return stateOf(line) >= LinkState::Linked; }
};

struct MarkedForLinking {
    int count = 0;
    Sums sums;
};

MarkedForLinking sumsMarkedForLinking(const LedgerRows& rows, const LinkMarks& marks);

} // namespace pekova
