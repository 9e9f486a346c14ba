#include "core/Prompts.h"
#include "core/Settings.h"
#include "ledger/PrintColumns.h"
#include "ledger/ui/ColumnDialogs.h"
#include "ledger/ui/LedgerExporting.h"
#include "ledger/ui/LedgerPrinting.h"
#include "mainwindow/ui/FileStrip.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"

namespace pekova {
namespace {

void storeDefaultPrintColumns(Settings& settings)
{
    if (settings.value("print", "ColPrintStatus").isEmpty())
        PrintColumns().save(settings);
}

void print(MainWindow& window, PrintTarget target)
{
    printLedger(&window, window.session(), {.filePath = window.filePath(), .caption = window.windowTitle()}, {},
                target);
}

} // namespace

void connectOutputCommands(MainWindow& window)
{
    guarded(window.services().prompts, [&] { storeDefaultPrintColumns(window.services().settings); });
    CommandTable& commands = window.commands();
    const Condition hasRows = [&] { return window.session().rows().count() > 0; };
    commands.add("uctlPrint", {.action = [&] { print(window, PrintTarget::Preview); }, .isEnabled = hasRows});
    commands.add("saveaspdf", {.action = [&] { print(window, PrintTarget::PdfFile); }, .isEnabled = hasRows});
    commands.add("uctlSaveTo", {[&] {
                     exportLedger(&window, window.session(), {window.filePath(), window.strip().text()});
                 }});
    commands.add("btnPrintingConfiguration", {[&] { showPrintingConfiguration(&window, window.session()); }});
}

} // namespace pekova
