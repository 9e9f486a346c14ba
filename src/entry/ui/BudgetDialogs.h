#pragma once

#include "ledger/Budget.h"

#include <functional>

class QWidget;

namespace pekova {

class Prompts;

inline const QString budgetIsGone = u"שורת התקציב שממנה הורדה שורה זו נמחקה, הועברה או בוטלה"_s;

/// Opens a budget line with its subtracted lines over the owner; a line that is not a budget yet shows as one, with
/// nothing subtracted.
using ShowBudgetDetails = std::function<void(QWidget* owner, const Line& budget)>;

struct BudgetStatus {
    bool isBudget = false;
    AutoReduction reduction = AutoReduction::None;
};

/// Asks whether the line is to be a budget. `fullAmount` gives its amount before subtractions, and is asked again after
/// the details were open. Empty when cancelled.
std::optional<BudgetStatus> askBudgetStatus(QWidget* parent, Prompts& prompts, const Line& line,
                                            const std::function<double()>& fullAmount,
                                            const ShowBudgetDetails& showDetails);

/// Gives the number of the chosen budget. The first that takes manual lines, and is not dated before `preselectFrom`,
/// is proposed. Tells the user when there are no candidates.
std::optional<qint64> chooseBudget(QWidget* parent, Prompts& prompts, const std::vector<Line>& candidates, Side side,
                                   OptionalDate preselectFrom = {});

/// Hears of the budget line as a cancelled subtraction left it, unless it is gone.
using ShowGivenBack = std::function<void(const std::optional<Line>& budget)>;
/// Cancels the subtraction, and tells the dialog of the budget line before the user hears that it is done.
using CancelSubtraction = std::function<void(const ShowGivenBack& showGivenBack)>;

/// Shows the budget that a line was subtracted from, or that it is gone, and offers to cancel that unless `cancel` is
/// empty.
void showAssociatedBudget(QWidget* parent, const std::optional<Line>& budget, const CancelSubtraction& cancel);

} // namespace pekova
