#include "printing/PrintOptions.h"

#include "core/Settings.h"

namespace pekova {

namespace {

const QString section = u"print"_s;
const std::pair<QString, bool PrintOptions::*> switches[] = {
    {u"Win7Print"_s, &PrintOptions::win7Print},
    {u"PrintToPdf"_s, &PrintOptions::printToPdf},
    {u"mustPrintCharts"_s, &PrintOptions::mustPrintCharts},
    {u"mustPrintBGColors"_s, &PrintOptions::mustPrintBGColors},
};

} // namespace

PrintOptions PrintOptions::load(const Settings& settings)
{
    PrintOptions options;
    for (const auto& [key, member] : switches)
        options.*member = settings.flag(section, key, options.*member);
    return options;
}

void PrintOptions::save(Settings& settings) const
{
    IniFile::Entries entries;
    for (const auto& [key, member] : switches)
        entries.emplace_back(key, this->*member ? u"1"_s : u"0"_s);
    settings.setValues(section, entries);
}

} // namespace pekova
