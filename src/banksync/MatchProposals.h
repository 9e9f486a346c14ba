#pragma once

#include "banksync/BankRow.h"
#include "banksync/SyncOptions.h"
#include "ledger/Line.h"

#include <functional>
#include <set>

namespace pekova {

/// One line and one bank row that seem to be the same transaction.
struct Proposal {
    enum class Decision { Open, Accepted, Rejected };
    static constexpr int certainLevel = 0;

    /// From 0, the surest, to 4.
    int level = certainLevel;
    Line line;
    int bankRow = 0;
    Decision decision = Decision::Open;
};

/// What a reconciliation has not linked yet.
struct OpenRows {
    /// In date order.
    std::vector<Line> lines;
    /// Below the reset row, neither linked nor later than the target date, in order.
    std::vector<int> bankRows;

    // Where the rows stand in their grids, for the match log.
    /// The grid row of each line.
    std::vector<int> lineRows;
    /// The other rows below the reset line, such as linked lines, by their grid rows and dates: the log names them too.
    std::vector<std::pair<int, QDate>> otherRows;
    int resetLineRow = -1;
    int lineRowCount = 0;
    int resetBankRow = -1;
    QDate targetDate;
    /// Whether both grids go on below their reset lines, with rows that are open, linked or hidden as linked.
    bool bothGridsGoOn = true;
};

/// The proposals of one search, and what the user said of them. The bank's rows must outlive it.
class MatchProposals {
public:
    MatchProposals(OpenRows open, const BankRows& bank, const SyncOptions& options)
        : open_(std::move(open)), bank_(bank), options_(options)
    {}

    /// Accepted proposals stay, after the new ones; a rejected pair is never proposed again. Rewrites match_log.txt
    /// beside the user's work (see waitForMatchLog), unless a grid has nothing below its reset line: then nothing is
    /// searched, nothing is proposed and the log stays. Each pass takes a step at each bank row below the reset line.
    void search(const std::function<void()>& step = {});
    const std::vector<Proposal>& all() const { return proposals_; }
    const BankRow& bankRowOf(const Proposal& proposal) const { return bank_[proposal.bankRow]; }
    /// The same decision a second time takes it back.
    void toggle(int index, Proposal::Decision decision);
    void acceptCertain();

private:
    OpenRows open_;
    const BankRows& bank_;
    SyncOptions options_;
    std::vector<Proposal> proposals_;
    /// Each is a line's id and a bank row.
    std::set<std::pair<qint64, int>> rejected_;
};

/// Waits until the match log of the latest search is written whole.
void waitForMatchLog();
/// Leaves the match log of the latest search as far as it is written, as the program's end does.
void stopMatchLog();

} // namespace pekova
