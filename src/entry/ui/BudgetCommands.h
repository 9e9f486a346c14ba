#pragma once

#include "entry/ui/BudgetDialogs.h"

namespace pekova {

class LedgerSession;

// Commands on the current line of any ledger window. They work from the file, and do not throw.

/// Makes it a budget line, changes how it is reduced, or turns it back.
void budgetLineClicked(QWidget* parent, LedgerSession& session, const ShowBudgetDetails& showDetails);
/// Opens the budget that it is, or that it was subtracted from.
void showBudgetLineClicked(QWidget* parent, LedgerSession& session, const ShowBudgetDetails& showDetails);

/// Which of the budgets that take manual lines is proposed.
enum class BudgetProposal { NotBeforeLine, First };
/// Subtracts it from a budget that the user picks; of a line that was subtracted, offers to cancel that.
void subtractFromBudgetClicked(QWidget* parent, LedgerSession& session,
                               BudgetProposal proposal = BudgetProposal::NotBeforeLine);
/// Whether the user hears that a subtraction was cancelled.
enum class CancelNotice { Told, Silent };
/// Gives the line's amount back to its budget and unlinks it; says so when the budget's kind has no sign, shows the
/// budget line as it now stands, and then, unless silent, says that it is done.
void cancelSubtraction(LedgerSession& session, LineRef line, CancelNotice notice = CancelNotice::Told,
                       const ShowGivenBack& showGivenBack = {}, Budget::Marker marker = Budget::Marker::Kept);

} // namespace pekova
