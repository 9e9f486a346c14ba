#include "mainwindow/ui/Subjects.h"

#include "banksync/DownloadedData.h"
#include "banksync/ui/SyncDialogs.h"
#include "mainwindow/ui/BankSync.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/SyncFromFile.h"

namespace pekova {

namespace {

using State = BankSync::State;

void addSessionCommands(MainWindow& window, BankSync& sync)
{
    CommandTable& commands = window.commands();
    const auto in = [&sync](State state) { return Condition([&sync, state] { return sync.state() == state; }); };
    const auto addAutomatic = [&](const char* id, std::function<void()> action, Condition isChecked = {}) {
        commands.add(
            id, {.action = std::move(action), .isChecked = std::move(isChecked), .isVisible = in(State::Automatic)});
    };

    // While the downloader is awaited the start stays in view, but cannot be pressed.
    commands.add("btnStartOrEndBankSync",
                 {.action = [&] { sync.start(); },
                  .isEnabled = [&] { return !window.isMergedFile() && sync.state() == State::Full; },
                  .isVisible = [&] { return sync.state() == State::Full || sync.state() == State::Waiting; },
                  .writes = true});
    commands.add("btnSyncFromFile",
                 {.action = [&] { syncFromFile(window); }, .isVisible = in(State::Full), .writes = true});
    commands.add("btnEndBankSync", {.action = [&] { sync.end(); }});
    commands.add("btnSwitchToAutoSync", {.action = [&] { sync.compareBalances(); }, .isVisible = in(State::Manual)});
    commands.add("clearLinkMarks", {.action = [&] { sync.reconciliation().unmarkLines(); },
                                    .isEnabled = [&] { return sync.state() >= State::Manual; }});
    addAutomatic("btnExitSync", [&] { sync.leave(); });
    addAutomatic("btnLastSyncDate", [&] { sync.setTargetDate(); });
    // The target date's box sends its id on its own; all that follows is the cursor's return to the ledger.
    commands.add("TBSyncTargetDate", {.action = [] {}});
    commands.add("uctlCreateRowLink",
                 {.action = [&] { sync.createRowLink(); }, .isVisible = in(State::Automatic), .keepsFocus = true});
    addAutomatic("uctlFindMatches", [&] { sync.findMatches(); });
    const auto showsLinked = [&] { return !window.session().rows().view().hidesLinkedLines; };
    addAutomatic(
        "chkShowLinkedRows1", [&sync, showsLinked] { sync.reconciliation().showLinkedRows(!showsLinked()); },
        showsLinked);

    QObject::connect(&commands, &CommandTable::changed, &sync, [&] {
        const QString caption = sync.state() == State::Automatic ? QString() : u"יציאה"_s;
        if (window.isReconciling() && commands.caption("btnEndBankSync", {}) != caption)
            commands.setCaption("btnEndBankSync", caption);
    });
    window.addCloseGuard([&] { return sync.exit(); });
}

void addAccountCommands(MainWindow& window, BankSync& sync)
{
    LedgerSession& session = window.session();
    Prompts& prompts = window.services().prompts;
    const auto clearAccount = [&] {
        BankAccount().save(session.file());
        prompts.warn(u"נתוני החשבון אופסו"_s);
    };
    const auto moveDates = [&] {
        const auto months = askMonthsToMove(&window, prompts);
        if (months && session.change([&] { moveDemoDates(session.file(), *months, session.services().clock.today()); }))
            prompts.show({.text = u"התאריכים הוזזו בהצלחה"_s, .icon = Message::Icon::None, .title = u"הזזת תאריכים"_s});
    };
    window.commands().add("btnSyncOptions", {.action = [&] { sync.editOptions(); }, .writes = true});
    window.commands().add("btnClearAccountData", {.action = clearAccount, .writes = true});
    window.commands().add("btnMoveDates", {.action = moveDates, .writes = true});
}

/// What a reconciliation takes away from other subjects.
void addRules(MainWindow& window, BankSync& sync)
{
    CommandTable& commands = window.commands();
    const auto isSplit = [&] { return window.isReconciling() || sync.state() == State::Waiting; };
    commands.disableWhile({"tab_sections", "tab_reports", "mnuFilterByChoice", "btnMoveToHistory",
                           "btnRestoreFromHistory", "btnMoveDates", "chkBankReport", "chkDailySummary", "chkDash",
                           "chkComparison"},
                          isSplit);
    // A reconciliation that downloads keeps the ledger's export out of its way; one worked by hand leaves it.
    commands.hideWhile({"uctlSaveTo"}, [&, isSplit] { return isSplit() && sync.startsWithDownload(); });
    const auto isAutomatic = [&] { return sync.state() == State::Automatic; };
    // A reconciliation that begins with a download finds the reset line and the budgets as they were at its start.
    const auto keepsLedger = [&] {
        const State state = sync.state();
        return state == State::Automatic || state == State::Waiting ||
               (state == State::BankMenu && sync.startsWithDownload());
    };
    commands.hideWhile({"btnSetIpus", "btnSyncSetIpus", "uctlSubt", "btnBudget"}, keepsLedger);
    commands.disableWhile({"btnBudget"}, [&] { return sync.bankGridHasFocus(); });
    // The note of the wait stands in for the file's name.
    commands.hideWhile({"btnEndBankSync", "LblFileName"}, [&] { return sync.state() == State::Waiting; });
    commands.hideWhile({"uctlFindMatch", "uctlPrevMatch", "uctlNextMatch"}, std::not_fn(isAutomatic));
}

} // namespace

void connectBankSyncCommands(MainWindow& window)
{
    BankSync& sync = window.state<BankSync>();
    addSessionCommands(window, sync);
    addAccountCommands(window, sync);
    addRules(window, sync);
}

} // namespace pekova
