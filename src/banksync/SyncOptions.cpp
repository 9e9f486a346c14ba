#include "banksync/SyncOptions.h"

#include "core/FileDefaults.h"
#include "core/Settings.h"
#include "platform/Registry.h"

namespace pekova {

SyncOptions SyncOptions::load(const DataFile& file, const Settings& settings)
{
    const SyncOptions usual;
    const auto number = [&](const char* column, int fallback) {
        return fileDefault<int>(file, column).value_or(fallback);
    };
    return {.isAuto = number("IsAuto", usual.isAuto) == 1,
            .nDays = number("NDays", usual.nDays),
            .nDigitsForConfirmComparison = number("NDigitsForConfirmComparison", usual.nDigitsForConfirmComparison),
            .maxDayDiffForMatch = number("MaxDayDiffForMatch", usual.maxDayDiffForMatch),
            .confirmedFix = number("ConfirmedFix", usual.confirmedFix) == 1,
            .useFireFox = number("useFireFox", usual.useFireFox) != 0,
            .findMatchesAutomatically =
                settings.flag("misc", "FindMatchesAutomatically", usual.findMatchesAutomatically),
            .useKelvoRunC = settings.flag("misc", "KelvoRunC", usual.useKelvoRunC),
            .logsErrors = settings.value("misc", "debug_c") != u"0",
            .useBrivant = settings.useBrivant.value_or(settings.flag("misc", "Brivant", usual.useBrivant))};
}

void SyncOptions::save(DataFile& file, Settings& settings) const
{
    file.exec(u"UPDATE defaults SET ConfirmedFix = ?, IsAuto = ?, useFireFox = ?, NDays = ?, "
              "NDigitsForConfirmComparison = ?, MaxDayDiffForMatch = ?"_s,
              confirmedFix, isAuto, useFireFox, nDays, nDigitsForConfirmComparison, maxDayDiffForMatch);
    settings.setFlag("misc", "KelvoRunC", useKelvoRunC);
    regSetString(uR"(Software\Classes\Velmora\misc)"_s, "usePekovaLoader", useKelvoRunC ? "false" : "true");
    settings.setFlag("misc", "debug_c", logsErrors);
    settings.setFlag("misc", "FindMatchesAutomatically", findMatchesAutomatically);
    settings.setFlag("misc", "Brivant", useBrivant);
    settings.useBrivant.reset();
}

} // namespace pekova
