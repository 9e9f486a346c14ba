#include "ledger/ui/LedgerPrinting.h"

#include "ledger/LedgerSession.h"

namespace pekova {

void printLedger(QWidget* window, LedgerSession& session, LedgerPrint print, const PrintRangeQuestion& askRange,
                 PrintTarget target, QSize previewSize)
{
    if (!session.finishEditing())
        return;
    if (askRange && !session.rows().isFiltered()) {
        const std::optional<PrintRange> range = askRange();
        if (!range)
            return;
        print.range = *range;
    }
    printTable(window, session.services(), ledgerTable(session, print, defaultPaper()), target, previewSize);
}

} // namespace pekova
