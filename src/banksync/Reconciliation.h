#pragma once

#include "banksync/MatchProposals.h"
#include "banksync/OpeningCheck.h"
#include "banksync/RowLinks.h"
#include "drilldown/PopupQuery.h"

#include <QObject>

namespace pekova {

class Prompts;
class Savepoint;

/// Where a reconciliation needs a window.
struct SyncWindows {
    /// Empty when the question was closed without a choice.
    std::function<std::optional<Repair>(const std::vector<Repair>& possible)> askRepair;
    /// Shows the lines of a step; false when the user cancels it.
    std::function<bool(const SyncLines&)> review;
};

/// One reconciliation of a ledger with the bank's rows. From the moment that the opening balances agree it holds one
/// transaction: only finishing stores it, and destroying the object undoes it. Its commands throw Failure.
class Reconciliation : public QObject {
    Q_OBJECT

public:
    /// Manual until the balances agree at the reset line, and again after a failed final check.
    enum class Phase { Manual, Automatic, Finished };

    Reconciliation(LedgerSession& session, BankRows bank, SyncWindows windows);
    ~Reconciliation() override;

    Phase phase() const { return phase_; }
    bool hasUnsavedChanges() const { return bool(transaction_); }
    const BankRows& bankRows() const { return bank_; }
    const RowLinks& links() const { return links_; }
    QDate resetDate() const;
    QDate targetDate() const { return targetDate_; }
    /// The day on which it began; a target date must come before it.
    QDate startDay() const { return startDay_; }
    /// The earliest target date of this reconciliation: the bank's rows after it have been coloured again since their
    /// fill.
    QDate earliestTargetDate() const { return earliestTargetDate_; }
    bool hasNewBankRows() const { return rowsUpTo(bank_, resetDate()) < std::ssize(bank_); }

    /// Offers repairs until the balances agree or the user gives up.
    void compareBalances();
    /// Asks before it cancels the links of later bank rows.
    void setTargetDate(QDate date);
    /// Reviews what is not linked, compares the final balances and stores everything. The phase tells how it ended.
    void finish();
    /// As the bank's rows arrive: with nothing new there, the reconciliation goes straight on to its end. Says whether
    /// it did. A switch from the manual phase leaves the end to the user.
    bool finishIfNothingNew();
    /// Stores what was done when the bank had nothing new, without finishing.
    void keep();

    // Marks. A single linked row offers to cancel its link; among several it is passed over.
    void toggleLines(const std::vector<LineRef>& lines);
    void toggleBankRows(const std::vector<int>& rows);
    void unmarkLines();
    void unmarkBankRows();
    void unmarkAll();
    void highlight(std::optional<int> link);
    bool showsLinkedRows() const;
    void showLinkedRows(bool areShown);

    void createRowLink();
    /// The lines after the reset line that no link holds and the filter shows, and the bank's rows up to the target
    /// date that no link holds.
    OpenRows openRows() const;
    /// Drops the marks and links those that were accepted, taking a step at each proposal.
    void apply(const std::vector<Proposal>& proposals, const std::function<void()>& step = {});

signals:
    /// The phase, the target date, the marks or the links.
    void changed();

private:
    Prompts& prompts() const;
    LinkWriter writer() const;
    void publish();
    /// Runs a change of the file and of the links as one step, which false or a failure undoes; then reads the ledger
    /// again.
    bool step(const std::function<bool()>& change);
    void beginAutomatic();
    void offerToCancel(std::optional<int> link);
    bool cancelLinks(const std::vector<int>& keys);
    /// Tells the user why not.
    bool mayLinkMarked(std::optional<LineRef> balancingLine) const;
    bool linkMarked();
    bool addBalancingLine(QDate date, qint64 difference);
    bool addUnlinkedBankRows();
    /// The bank's last row up to the target date.
    const BankRow& closingRow() const;
    bool postponeLines(const std::vector<Line>& lines);
    /// Whether the ledger's filter lets the line be seen.
    bool isShown(const Line& line) const;
    /// In the ledger's order, in agorot.
    qint64 closingLedgerBalance(QDate date) const;
    void compareFinalBalances();
    void commit();

    LedgerSession& session_;
    const BankRows bank_;
    SyncWindows windows_;
    QDate startDay_;
    QDate targetDate_;
    QDate earliestTargetDate_;
    Phase phase_ = Phase::Manual;
    RowLinks links_;
    std::unique_ptr<Savepoint> transaction_;
};

} // namespace pekova
