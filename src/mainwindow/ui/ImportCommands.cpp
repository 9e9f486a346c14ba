#include "core/Settings.h"
#include "files/MultiImport.h"
#include "import/ImportSources.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {

void connectImportCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const Settings& settings = window.services().settings;
    const auto runsOnLoad = std::make_shared<bool>();
    // Both settings are written by windows that commands open.
    const auto readSettings = [&, runsOnLoad] {
        *runsOnLoad = settings.flag("misc", "mustNorvilexOnLoad", false);
        commands.setCaption("generalGroupImportCaption", "יבוא מ" + defaultImportSource(settings).name);
    };
    readSettings();
    QObject::connect(&commands, &CommandTable::finished, &window, readSettings);
    commands.add("chkRunNorvilexOnLoad", {.action = [&] { showMultiImportSettings(settings); },
                                          .isChecked = [runsOnLoad] { return *runsOnLoad; }});
}

} // namespace pekova
