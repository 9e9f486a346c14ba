#include "accounts/Banks.h"
#include "core/FileDefaults.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

// What the kind of file and the view allow, whoever owns the command.

namespace pekova {
namespace {

void addAliases(CommandTable& commands)
{
    for (const QString name : {"GoToIpus", "Budget", "ShowBudgetLine", "AddConst", "EditConst", "ExtendConst"})
        commands.alias("btnSync" + name, "btn" + name);
}

void addFileRules(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const LedgerSession& session = window.session();
    commands.disableWhile({"tab_banksync", "tab_imports", "tab_imports1", "tab_imports2", "tab_imports3",
                           "btnMainImport", "btnMainImportProperties", "btnCurrency"},
                          [&] { return !session.isWritable() || window.isMergedFile(); });
    const bool isDemo = fileDefault<int>(session.file(), "iBank") == storedDemoBank;
    commands.hideWhile({"btnMoveDates"}, [=] { return !isDemo; });
    commands.disableWhile({"chkBankReport", "chkDash", "chkComparison"}, [&] { return session.policy().isMergedFull; });
}

void addViewRules(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const LedgerSession& session = window.session();
    commands.hideWhile({"uctlCreateRowLink", "uctlFindMatch", "uctlPrevMatch", "uctlNextMatch", "uctlFindMatches",
                        "chkShowLinkedRows1", "btnSwitchToAutoSync", "btnEndBankSync", "btnExitSync",
                        "btnLastSyncDate"},
                       [&] { return !window.isReconciling(); });

    // A filter that shows no line leaves nothing to refresh, delete, print, export, move or subtract.
    commands.disableWhile({"uctlRefresh", "uctlDelete", "uctlPrint", "uctlSaveTo", "uctlMove", "mnuMove", "uctlSubt"},
                          [&] { return session.rows().shownLineCount() == 0; });

    const std::map<QString, LedgerColumn> optionalFilters{{"Weekday", LedgerColumn::Weekday},
                                                          {"OrigDate", LedgerColumn::OrigDate},
                                                          {"RefDate", LedgerColumn::RefDate},
                                                          {"ModifDate", LedgerColumn::ModifDate},
                                                          {"Comment", LedgerColumn::Comment}};
    for (const auto& filter : optionalFilters)
        commands.hideWhile({filter.first}, [&, column = filter.second] { return !session.columns().isShown(column); });
    // The sums' button follows the expense column, which the choice sets after the income column.
    const std::map<QString, LedgerColumn> chosenFilters{
        {"Kind", LedgerColumn::Kind},       {"Date", LedgerColumn::Date}, {"Confirm", LedgerColumn::Confirm},
        {"Details", LedgerColumn::Details}, {"Sum", LedgerColumn::Out},   {"Type", LedgerColumn::Type}};
    const ColumnChoice& choice = window.state<ColumnChoice>();
    for (const auto& filter : chosenFilters)
        commands.hideWhile({filter.first},
                           [&, column = filter.second] { return choice.isMade && !session.columns().isShown(column); });
}

} // namespace

void connectCommandRules(MainWindow& window)
{
    addAliases(window.commands());
    addFileRules(window);
    addViewRules(window);
}

} // namespace pekova
