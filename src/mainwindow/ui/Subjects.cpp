#include "mainwindow/ui/Subjects.h"

namespace pekova {

void connectSubjects(MainWindow& window)
{
    connectCommandRules(window);

    connectLineCommands(window);
    connectColourCommands(window);
    connectEntryCommands(window);
    connectFilterCommands(window);
    connectFindCommands(window);
    connectDetailCommands(window);
    connectSummaryCommands(window);

    connectFileMenuCommands(window);
    connectOutputCommands(window);

    connectOptionCommands(window);
    connectHelpCommands(window);
    connectBankSyncCommands(window);

    connectImportCommands(window);

    connectReportCommands(window);
    connectPeriodReportCommands(window);
    connectGroupReportCommands(window);
}

} // namespace pekova
