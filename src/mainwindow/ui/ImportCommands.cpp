#include "core/Settings.h"
#include "files/MultiImport.h"
#include "import/ui/ImportWindows.h"
#include "mainwindow/RibbonLayout.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/SecondProcess.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

void showDefaultImportSource(MainWindow& window)
{
    // A number that names no source leaves the caption without a name.
    const ImportSource* chosen = chosenImportSource(window.services().settings);
    window.commands().setCaption("generalGroupImportCaption", "יבוא מ" + (chosen ? chosen->name : QString()));
}

void openImportWindow(MainWindow& window, const ImportSource& source, ImportWindow which)
{
    LedgerSession& session = window.session();
    if (which == ImportWindow::Definitions) {
        // The ribbon names the new default source while the editor is still open.
        if (editImportDefinitions(&window, window.services(), session.file(), source,
                                  [&window] { showDefaultImportSource(window); }))
            session.refresh();
    } else if (showImportRun(&window, window.services(), session.file(), source).ending ==
               ImportResult::Ending::Imported) {
        session.refresh();
        window.goBackToMainNow();
    }
}

} // namespace

void addImportSourceCommands(MainWindow& window, const std::function<void(const ImportSource&, ImportWindow)>& open)
{
    // Without a source, it is the default one at the time of the press.
    const auto add = [&](const QString& id, const ImportSource* source, ImportWindow which) {
        const auto action = [&window, open, id, source, which] {
            if (auto& second = window.state<SecondProcess>(); second.isWanted())
                second.run(SecondProcess::Work::Import, id);
            else
                open(source ? *source : defaultImportSource(window.services().settings), which);
        };
        window.commands().add(id, {.action = action, .writes = true});
    };
    add("btnMainImport", nullptr, ImportWindow::Run);
    add("btnMainImportProperties", nullptr, ImportWindow::Definitions);
    for (const ImportSource& source : importSources()) {
        add(importCommandId(source), &source, ImportWindow::Run);
        add(importOptionsCommandId(source), &source, ImportWindow::Definitions);
    }
}

void connectImportCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const Settings& settings = window.services().settings;
    const auto runsOnLoad = std::make_shared<bool>();
    // Both settings are written by windows that commands open.
    const auto readSettings = [&, runsOnLoad] {
        *runsOnLoad = settings.flag("misc", "mustNorvilexOnLoad", false);
        showDefaultImportSource(window);
    };
    readSettings();
    QObject::connect(&commands, &CommandTable::finished, &window, readSettings);
    addImportSourceCommands(window, std::bind_front(openImportWindow, std::ref(window)));
    commands.add(
        "btnImportsIgnoreAlways",
        {.action = [&] { showIgnoreAlways(&window, window.services(), window.session().file()); }, .writes = true});
    // When the program does not start, its message ends the command, and the focus stays where it was.
    const auto showMultiImport = [&] {
        if (showMultiImportSettings(window.services()))
            window.focusLedger();
    };
    commands.add("chkRunNorvilexOnLoad",
                 {.action = showMultiImport, .isChecked = [runsOnLoad] { return *runsOnLoad; }, .keepsFocus = true});
}

} // namespace pekova
