#include "accounts/ui/CurrencyDialog.h"
#include "accounts/ui/EditCreditDialog.h"
#include "classification/ui/Editors.h"
#include "core/Password.h"
#include "core/Settings.h"
#include "files/ui/OptionsDialogs.h"
#include "ledger/ui/ColumnDialogs.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/Trace.h"
#include "printing/ui/AnalyzeBalanceDialog.h"
#include "view/LedgerFilters.h"
#include "widgets/PasswordDialogs.h"

#include <QCoreApplication>

namespace pekova {
namespace {

void toggleLog(Settings& settings)
{
    if (isLogging())
        closeLogFile();
    else
        openLogFile(QCoreApplication::arguments().mid(1).join(u' '));
    settings.setFlag(u"misc"_s, u"debug"_s, isLogging());
}

void changePassword(MainWindow& window)
{
    DataFile& file = window.session().file();
    const QString stored = readFilePassword(file);
    PasswordCheck isCurrent;
    if (!stored.isEmpty())
        isCurrent = [&](const QString& typed) { return passwordMatches(stored, typed); };
    if (const auto password = askNewPassword(&window, window.services().prompts, isCurrent))
        setFilePassword(file, *password);
}

template <typename FileDialog>
void editAndRefresh(MainWindow& window)
{
    FileDialog(&window, window.services(), window.session().file()).exec();
    window.session().refresh();
}

std::optional<AutoPairRule> ruleOfCurrentLine(const LedgerSession& session)
{
    const Line* line = session.currentLine();
    if (!line)
        return {};
    // A line of no kind makes an expense rule, as one whose kind has no plus.
    return session.ledger().autoPairing.ruleFor(line->detail, line->comment,
                                                line->kind ? line->kind->side : Side::Expense);
}

/// Once a field was chosen, also for a line whose text is empty: the editor then opens without a rule of its own.
bool offersRuleOfCurrentLine(const LedgerSession& session)
{
    return session.currentLine() && session.ledger().autoPairing.chosenField != AutoPairing::Method::Off;
}

void addClassificationCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    LedgerSession& session = window.session();
    const EditorContext context{session.file(), window.services(), [&] { session.refresh(); }};
    const EditorContext lists{session.file(), window.services(), [&] {
                                  filtersOf(window).forgetKindsAndTypes();
                                  session.refresh();
                              }};
    commands.add("btnEditKinds", {.action = [&, lists] { editKinds(&window, lists); }, .writes = true});
    commands.add("btnEditTypes", {.action = [&, lists] { editTypes(&window, lists); }, .writes = true});
    commands.add("btnEditAutoPair", {.action = [&, context] { editAutoPairs(&window, context); }, .writes = true});
    commands.add("mnuAddToAutoPair",
                 {.action = [&, context] { editAutoPairs(&window, context, ruleOfCurrentLine(session)); },
                  .isEnabled = [&] { return offersRuleOfCurrentLine(session); },
                  .writes = true});
    commands.add("chkCategPrefix", {.action = [&] { session.setUseCategPrefix(!session.useCategPrefix()); },
                                    .isChecked = [&] { return session.useCategPrefix(); }});
}

} // namespace

void chooseColumns(MainWindow& window, std::optional<QPoint> corner)
{
    if (window.session().finishEditing() && showColumnsDialog(&window, window.session(), corner)) {
        window.state<ColumnChoice>().isMade = true;
        window.commands().refresh();
    }
}

void connectOptionCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    // Like the other commands that change the columns, it leaves no cell edit for Ctrl+Z to put back.
    commands.add("btnFields", {[&] {
                     window.session().forgetUndo();
                     chooseColumns(window, {});
                 }});
    QObject::connect(&window.pane().grid(), &GridView::headerMenuRequested, &window,
                     [&](QPoint position) { chooseColumns(window, position); });
    commands.add("btnConfiguarion", {[&] { showConfigurationDialog(&window, window.services()); }});
    commands.add("btnLanguage", {[&] { showLanguageDialog(&window, window.services()); }});
    commands.add("btnAnalyzeBalance", {[&] { AnalyzeBalanceDialog(&window, window.services().clock.today()).exec(); }});
    commands.add("chkLog", {.action = [&] { toggleLog(window.services().settings); }, .isChecked = isLogging});
    commands.add("btnFilePassword", {.action = [&] { changePassword(window); }, .writes = true});
    commands.add("btnCredit", {.action = [&] { editAndRefresh<EditCreditDialog>(window); }, .writes = true});
    commands.add("btnCurrency", {.action = [&] { editAndRefresh<CurrencyDialog>(window); }, .writes = true});
    addClassificationCommands(window);
}

} // namespace pekova
