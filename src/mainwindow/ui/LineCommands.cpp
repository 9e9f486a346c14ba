#include "ledger/LineCommands.h"

#include "core/Prompts.h"
#include "ledger/IgnoreAlways.h"
#include "ledger/ui/HistoryCommands.h"
#include "ledger/ui/MoveOrCopyDialog.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

void duplicate(LedgerSession& session)
{
    if (session.currentLine()->isBudget)
        session.services().prompts.warn(u"לא ניתן לשכפל שורות תקציב"_s);
    else
        session.duplicateLine();
}

bool offersDuplicates(const LedgerSession& session)
{
    const LedgerColumn column = session.cursor().column;
    return (isFreeTextColumn(column) || isAmountColumn(column)) && session.rows().isFiltered() &&
           !session.rows().view().subTotals;
}

void addLineCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    LedgerSession& session = window.session();
    const Condition hasLine = [&] { return session.currentLine() != nullptr; };

    commands.add("mnuAddLine", {.action = [&] { session.addLine(); }, .isEnabled = hasLine, .writes = true});
    commands.alias("uctlAddLine", "mnuAddLine");
    commands.add("mnuDuplicate", {.action = [&] { duplicate(session); }, .isEnabled = hasLine, .writes = true});
    commands.add("uctlDelete", {.action = [&] { deleteLines(session); }, .isEnabled = hasLine, .writes = true});
    commands.add("uctlRefresh", {.action = [&] { session.refresh(); }, .writes = true});
    commands.add("uctlMove", {.action = [&] { moveOrCopyLines(&window, session); }, .isEnabled = hasLine});
    commands.add("mnuMoveToIgnoreAlways",
                 {.action = [&] { moveToIgnoreAlways(session); }, .isEnabled = hasLine, .writes = true});
    commands.add("mnuDoubles", {.action = [&] { session.showDuplicates(session.cursor().column); },
                                .isVisible = [&] { return offersDuplicates(session); }});
    commands.add("btnMoveToHistory", {.action = [&] { moveToHistory(&window, session); }, .writes = true});
    commands.add("btnRestoreFromHistory", {.action = [&] { restoreFromHistory(&window, session); }, .writes = true});
}

void addResetLineCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    LedgerSession& session = window.session();
    const Condition isNatural = [&] { return session.isNaturalView(); };
    const auto askAndSet = [&] {
        if (session.services().prompts.askYesNo(u"האם אתה בטוח שברצונך לשנות את שורת האיפוס?"_s))
            setIpusClicked(session);
    };
    const auto backToMain = [&] {
        window.ribbon().openTab(u"tab_general"_s);
        window.goBackToMainNow();
    };
    const auto isAwayFromMain = [&] {
        const LedgerView& view = session.rows().view();
        return view.filter || view.sort != SortOrder{} || window.showsSummaryView();
    };

    commands.add("btnSetIpus", {.action = askAndSet, .isEnabled = isNatural, .writes = true});
    commands.add("btnSyncSetIpus",
                 {.action = [&] { setIpusClicked(session); }, .isEnabled = isNatural, .writes = true});
    commands.add("btnGoToIpus", {.action = [&] { session.goToResetLine(); }, .isEnabled = isNatural});
    commands.add("uctlBackToMain", {.action = backToMain, .isEnabled = isAwayFromMain});
}

} // namespace

void connectLineCommands(MainWindow& window)
{
    addLineCommands(window);
    addResetLineCommands(window);
}

} // namespace pekova
