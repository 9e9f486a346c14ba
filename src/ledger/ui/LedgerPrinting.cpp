#include "ledger/ui/LedgerPrinting.h"

#include "ledger/LedgerSession.h"
#include "ledger/ui/NavigationStrip.h"

namespace pekova {

void printLedger(QWidget* window, LedgerSession& session, NavigationStrip& strip, LedgerPrint print,
                 const PrintRangeQuestion& askRange, PrintTarget target, QSize previewSize)
{
    if (!session.finishEditing())
        return;
    if (askRange && !session.rows().isFiltered()) {
        const std::optional<PrintRange> range = askRange();
        if (!range)
            return;
        print.range = *range;
    }
    printTable(window, session.services(), ledgerTable(session, print, defaultPaper()), target, previewSize,
               {.show = [&strip](const QString& caption, int percent) { strip.showProgress(caption, percent); },
                .hide = [&strip] { strip.hideProgress(); }});
}

} // namespace pekova
