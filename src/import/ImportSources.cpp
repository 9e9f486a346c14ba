#include "import/ImportSources.h"

#include "core/Settings.h"

namespace pekova {

std::span<const ImportSource> importSources()
{
    static const ImportSource sources[] = {
        {1, "Excel", "אקסל"},
        {2, "Hashavshevet", "חשבשבת חלונות"},
        {3, "Sap", "Sap"},
        {4, "Priority", "פריוריטי"},
        {5, "ZoomBusiness", "זום לעסקים"},
        {6, "RivhitOnline", "ריווחית אונליין"},
        {7, "YeshKisui", "יש כיסוי"},
        {8, "Kaspit", "כספית"},
        {9, "Manager", "מנג`ר"},
        {10, "Maaleh", "מעלה"},
        {11, "Eshkol", "אשכול"},
        {12, "Hardom", "ערדום"},
        {13, "EzMatch", "איזימאצ"},
        {14, "Nesher", "נשר"},
        {15, "Kitaron", "קיטרון"},
        {16, "Excel8", "אקסל8"},
    };
    return sources;
}

const ImportSource* chosenImportSource(const Settings& settings)
{
    const auto sources = importSources();
    const auto found =
        std::ranges::find(sources, settings.number("misc", "defaultinterface", 1), &ImportSource::appTypeNum);
    return found == sources.end() ? nullptr : &*found;
}

ImportSource defaultImportSource(const Settings& settings)
{
    // The numbers that the settings may name are those that the list of source names has room for.
    constexpr int lastNumber = 100;
    if (const ImportSource* chosen = chosenImportSource(settings))
        return *chosen;
    const int number = settings.number("misc", "defaultinterface", 1);
    return number >= 0 && number <= lastNumber ? ImportSource{number, {}, {}} : importSources().front();
}

} // namespace pekova
