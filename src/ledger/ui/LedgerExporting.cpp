#include "ledger/ui/LedgerExporting.h"

#include "ledger/LedgerSession.h"
#include "ledger/ui/NavigationStrip.h"
#include "workbook/ui/SheetExport.h"

namespace pekova {

void exportLedger(QWidget* window, LedgerSession& session, const LedgerExport& request, NavigationStrip* strip)
{
    const Services services = session.services();
    if (!session.finishEditing() || !mayExportTo(request.outputPath(), services))
        return;
    const bool withRowColours =
        !services.prompts.askYesNo(u"פעולה זו עלולה להימשך זמן רב אם קיימות הרבה שורות צבועות,\n"
                                   " האם ברצונך לשמור את הקובץ ללא צבעי השורות המוגדרים כדי לקצר את התהליך ?"_s);
    ProgressDisplay display;
    if (strip) {
        display = {.show = [strip](const QString& caption, int percent) { strip->showProgress(caption, percent); },
                   .hide = [strip] { strip->hideProgress(); }};
    }
    exportSheet(
        window, services,
        [&](const Progress& progress) { return ledgerSheet(session, request, withRowColours, progress); }, display);
}

} // namespace pekova
