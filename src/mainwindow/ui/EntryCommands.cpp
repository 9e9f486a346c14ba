#include "entry/ui/AddLineDialog.h"
#include "entry/ui/BudgetCommands.h"
#include "entry/ui/ConstantCommands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

/// In the grid, under the current line; an empty grid has no place for that.
void addLine(MainWindow& window)
{
    LedgerSession& session = window.session();
    if (session.currentLine()) {
        session.addLine();
    } else if (showAddLineDialog(&window, window.services(), window.filePath(), {&session.file(), window.filePath()})) {
        session.reload();
        emit session.stored();
    }
}

void addBudgetCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    LedgerSession& session = window.session();
    const ShowBudgetDetails details = [&](QWidget* owner, const Line& budget) {
        showBudgetDetails(window, owner, budget);
    };
    const Condition hasLine = [&] { return session.currentLine() != nullptr; };
    const Condition hasBudget = [&] {
        const Line* line = session.currentLine();
        return line && (line->isBudget || line->linkTzefiId != 0);
    };
    // Beside a new line these wait for its amount and date, and then store it first.
    commands.add("btnBudget", {.action = [&, details] { budgetLineClicked(&window, session, details); },
                               .isEnabled = hasLine,
                               .writes = true,
                               .waitsForAmountAndDate = true});
    commands.add("btnShowBudgetLine", {.action = [&, details] { showBudgetLineClicked(&window, session, details); },
                                       .isEnabled = hasBudget});
    commands.add("uctlSubt", {.action = [&] { subtractFromBudgetClicked(&window, session); },
                              .isEnabled = hasLine,
                              .writes = true,
                              .waitsForAmountAndDate = true});
}

void addConstantCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    LedgerSession& session = window.session();
    commands.add("btnAddConst", {.action = [&] { addConstantTransactionsClicked(&window, session); }, .writes = true});
    commands.add(
        "btnEditConst",
        {.action = [&] { editConstantTransactionsClicked(&window, session, window.filePath()); }, .writes = true});
    commands.add(
        "btnExtendConst",
        {.action = [&] { extendConstantTransactionsClicked(&window, session, window.filePath()); }, .writes = true});
    addConvertToConstantCommand(window,
                                [&](const Line& line) { addFromPekovaTransaction(&window, session, line.ref); });
}

} // namespace

void connectEntryCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    commands.add("uctlAddLine", {.action = [&] { addLine(window); }, .writes = true});
    commands.disableWhile({"uctlAddLine"}, [&] { return !commands.isAllowed("mnuAddLine"); });
    addBudgetCommands(window);
    addConstantCommands(window);
}

} // namespace pekova
