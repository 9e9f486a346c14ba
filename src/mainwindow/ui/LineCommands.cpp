#include "ledger/LineCommands.h"

#include "core/Prompts.h"
#include "ledger/CellText.h"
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
    commands.add("mnuDuplicate", {.action = [&] { duplicate(session); }, .isEnabled = hasLine, .writes = true});
    commands.add("uctlDelete", {.action = [&] { deleteLines(session); }, .isEnabled = hasLine, .writes = true});
    commands.add("uctlRefresh",
                 {.action = [&] { session.refresh(); }, .isEnabled = [&] { return session.mayRefresh(); }});
    // From the line's menu, the line being typed is stored first once it has its amount and date, and then moved or
    // copied with the others; the task pane's button waits, as its neighbours do, until that line is stored or dropped.
    const auto move = [&] { moveOrCopyLines(&window, session); };
    commands.add("mnuMove", {.action = move, .isEnabled = hasLine, .waitsForAmountAndDate = true});
    commands.add("uctlMove", {.action = move, .isEnabled = hasLine});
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

    commands.add("btnSetIpus",
                 {.action = askAndSet, .isEnabled = isNatural, .writes = true, .waitsForAmountAndDate = true});
    commands.add("btnSyncSetIpus",
                 {.action = [&] { setIpusClicked(session); }, .isEnabled = isNatural, .writes = true});
    commands.add("btnGoToIpus", {.action = [&] { session.goToResetLine(); }, .isEnabled = isNatural});
    commands.add("uctlBackToMain", {.action = backToMain, .isEnabled = [&] { return window.isAwayFromMain(); }});
}

} // namespace

void addFilterByChoiceCommand(MainWindow& window, const std::function<void(const Line&, LedgerColumn)>& filterBy)
{
    LedgerSession& session = window.session();
    const auto action = [&, filterBy] {
        const Cell cell = session.cursor();
        if (cellText(session, cell).trimmed().isEmpty()) {
            session.services().prompts.warn(u"אין אפשרות לבצע סינון לפי תא ריק"_s);
        } else if (cell.column >= LedgerColumn::Kind && cell.column != LedgerColumn::Balance) {
            window.ribbon().openTab(u"tab_sections"_s);
            filterBy(Line(*session.currentLine()), cell.column);
        }
    };
    window.commands().add("mnuFilterByChoice",
                          {.action = action,
                           .isEnabled = [&] { return session.currentLine() != nullptr; },
                           .isVisible = [&] { return window.commands().isAllowed("tab_sections"); }});
}

void addConvertToConstantCommand(MainWindow& window, const std::function<void(const Line&)>& convert)
{
    LedgerSession& session = window.session();
    const auto action = [&, convert] {
        const Line line = *session.currentLine();
        Prompts& prompts = session.services().prompts;
        if (session.rows().markedCount() > 1)
            prompts.warn(u"יש לבחור רק שורה אחת בכל פעם"_s);
        else if (line.clNum || line.isSummary || line.isBudget)
            prompts.warn(u"לא ניתן ליצור פעולה קבועה משורת תקציב או שורת סיכום או מפעולה קבועה  "_s);
        else
            convert(line);
    };
    window.commands().add(
        "mnuConvertToConstantLine",
        {.action = action, .isEnabled = [&] { return session.currentLine() != nullptr; }, .writes = true});
}

void connectLineCommands(MainWindow& window)
{
    addLineCommands(window);
    addResetLineCommands(window);
}

} // namespace pekova
