#pragma once

#include "banksync/BankRow.h"

namespace pekova {

class LedgerSession;

/// What the user does about balances that differ at the reset line.
enum class Repair { DoNothing, BalancingLine, NewPekova, PrevDay };

/// The ledger's balance after its last line on or before the date, in agorot.
qint64 ledgerBalanceOn(const LedgerSession& session, QDate date);

/// Compares the ledger and the bank at the reset line, and carries out the repairs. Errors throw Failure.
class OpeningCheck {
public:
    /// Two balances that differ by no more than this many agorot agree.
    static constexpr qint64 tolerance = 1;

    OpeningCheck(LedgerSession& session, const BankRows& bank, QDate targetDate);

    bool agrees() const { return difference_ && std::abs(*difference_) <= tolerance; }
    std::vector<Repair> possibleRepairs() const;
    /// Changes the file; the session has yet to read it again.
    void carryOut(Repair repair);

private:
    void goBackToMatchingDay();
    void buildLedgerFromBank();

    LedgerSession& session_;
    const BankRows& bank_;
    QDate targetDate_;
    QDate resetDate_;
    /// The bank's balance less the ledger's; empty when the bank has no row on the reset date.
    std::optional<qint64> difference_;
};

} // namespace pekova
