#include "excelexport/RateImport.h"

#include "core/Prompts.h"
#include "platform/Folders.h"
#include "platform/Mailbox.h"
#include "workbook/RateSheet.h"

namespace pekova {

QString downloadedRatesPath()
{
    return folders::runtime() + "/yazigmizt.xlsx";
}

bool importExchangeRateSheet(const QString& folder, const QString& handle, Prompts& prompts)
{
    constexpr int firstDataRow = 4;
    bool isDone = false;
    guarded(prompts, [&] {
        const std::vector<DayRates> days = readRatesSheet(downloadedRatesPath(), firstDataRow, TextRates::AreRefused);
        if (!hasRates(days))
            return;
        RateStore(folder).addNewer(days);
        isDone = true;
    });
    // Callers know one word for an import that did not take place.
    Mailbox::send(handle, isDone ? u"pekovaCurrencyReadExcel OK"_s : u"pekovaCurrencyReadExcel NOEXCEL"_s);
    return isDone;
}

} // namespace pekova
