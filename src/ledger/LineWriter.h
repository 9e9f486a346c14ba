#pragma once

#include "ledger/Line.h"

#include <map>

namespace pekova {

class LedgerSession;

/// Stores a session's changed and new lines with all that follows from them: the budget, the rows behind a summary and
/// the reset line. It runs inside the caller's transaction, and collects the lines as the file now has them.
class LineWriter {
public:
    explicit LineWriter(const LedgerSession& session);

    void update(const Line& before, Line after);
    void insert(const Line& line);

    const std::map<LineRef, Line>& changed() const { return changed_; }
    const std::optional<Line>& inserted() const { return inserted_; }
    OptionalDate resetDate() const { return resetDate_; }

private:
    void keepBudget(const Line& before, const Line& after);
    void keepSummaryDetails(const Line& before, const Line& after);
    /// True when the date is in history, and so the reset line was marked anew.
    bool keepResetLine(OptionalDate touched, LineTable table);

    const LedgerSession& session_;
    std::map<LineRef, Line> changed_;
    std::optional<Line> inserted_;
    OptionalDate resetDate_;
};

} // namespace pekova
