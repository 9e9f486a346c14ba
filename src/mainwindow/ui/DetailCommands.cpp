#include "drilldown/ui/Popup.h"
#include "import/ImportedLines.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

void showDetails(MainWindow& window, QWidget* owner, const PopupQuery& query)
{
    LedgerSession& session = window.session();
    openPopupOver(session, owner,
                  {.services = window.services(),
                   .file = session.file(),
                   .filePath = window.filePath(),
                   .regroupSummaries =
                       [&] {
                           if (const auto replaced = regroupImportedSummaries(session.file(), window.services().clock);
                               !replaced.empty())
                               emit session.linesReplaced(replaced);
                       },
                   .isFindBehindOpen = [&window] { return window.pane().isFindOpen(); },
                   .closeFindBehind = [&window] { emit window.pane().requested(LedgerPane::Request::CloseFind); }},
                  query);
}

} // namespace

void showBudgetDetails(MainWindow& window, QWidget* owner, const Line& budget)
{
    const LedgerSession& session = window.session();
    MatchedLines matched;
    for (const Line& line : session.rows().lines()) {
        if (!session.linkMarks().isLinked(line))
            continue;
        matched.lines.insert(line.ref);
        if (line.isSummary && line.summaryId)
            matched.summaries.insert(*line.summaryId);
    }
    showDetails(window, owner, budgetLinesOf(budget, std::move(matched)));
}

void connectDetailCommands(MainWindow& window)
{
    LedgerSession& session = window.session();
    const auto showSummary = [&] {
        const Line& line = *session.currentLine();
        showDetails(window, &window, SummaryLines{*line.summaryId, session.linkMarks().isLinked(line)});
    };
    const auto isSummary = [&] { return session.currentLine() && session.currentLine()->summaryId; };
    const auto showBudget = [&] { showBudgetDetails(window, &window, *session.currentLine()); };
    const auto isBudget = [&] { return session.currentLine() && session.currentLine()->isBudget; };

    window.commands().add("summaryDetails", {.action = showSummary, .isEnabled = isSummary});
    window.commands().add("budgetDetails", {.action = showBudget, .isEnabled = isBudget});
}

} // namespace pekova
