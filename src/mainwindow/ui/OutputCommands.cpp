#include "core/Prompts.h"
#include "core/Settings.h"
#include "ledger/PrintColumns.h"
#include "ledger/ui/ColumnDialogs.h"
#include "ledger/ui/LedgerExporting.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/LedgerPrinting.h"
#include "mainwindow/ui/FileStrip.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Subjects.h"
#include "view/ui/DateRangeDialog.h"

namespace pekova {
namespace {

struct LastPrint {
    explicit LastPrint(MainWindow&) {}

    DateRange range;
};

void print(MainWindow& window, PrintTarget target)
{
    // The pages are headed by the caption above the ledger, which names the filter that is on.
    printLedger(
        &window, window.session(), window.pane().navigation(),
        {.filePath = window.filePath(), .caption = window.strip().text()},
        [&] { return askPrintRange(window, DateRangeForm::Print); }, target);
}

} // namespace

std::optional<PrintRange> askPrintRange(MainWindow& window, DateRangeForm form)
{
    DateRange& range = window.state<LastPrint>().range;
    const auto chosen = askDateRange(&window, window.services(),
                                     {u"טווח תאריכים להדפסה"_s, form, range, window.session().ledger().resetDate});
    if (!chosen)
        return {};
    range = *chosen;
    return PrintRange{range.from, range.to};
}

void connectOutputCommands(MainWindow& window)
{
    CommandTable& commands = window.commands();
    const Condition hasRows = [&] { return window.session().rows().count() > 0; };
    commands.add("uctlPrint", {.action = [&] { print(window, PrintTarget::Preview); }, .isEnabled = hasRows});
    // The file menu's entries are always offered, and print what the ledger holds, whatever the view.
    commands.add("printpekova", {.action = [&] { print(window, PrintTarget::Preview); }});
    commands.add("saveaspdf", {.action = [&] { print(window, PrintTarget::PdfFile); }});
    commands.add("uctlSaveTo", {[&] {
                     exportLedger(&window, window.session(), {window.filePath(), window.strip().text()},
                                  &window.pane().navigation());
                 }});
    commands.add("btnPrintingConfiguration", {[&] { showPrintingConfiguration(&window, window.session()); }});
}

} // namespace pekova
