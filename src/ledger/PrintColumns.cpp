#include "ledger/PrintColumns.h"

#include "core/Settings.h"

namespace pekova {

namespace {

const QString section = u"print"_s;
const QString sourceKey = u"ColPrintStatus"_s;
const QStringList sourceNames{u"def"_s, u"scr"_s, u"sel"_s};

} // namespace

bool isFixedColumn(LedgerColumn column)
{
    using enum LedgerColumn;
    return ColumnSet{Kind, Date, Confirm, Details, In, Out, Balance}.contains(column);
}

ColumnSet PrintColumns::defaultColumns()
{
    using enum LedgerColumn;
    return {Kind, Date, Confirm, Details, In, Out, Type, Balance};
}

PrintColumns PrintColumns::load(const Settings& settings)
{
    const QString stored = settings.value(section, sourceKey);
    if (stored.isEmpty())
        return {};
    PrintColumns chosen{sourceNames.contains(stored) ? Source(sourceNames.indexOf(stored)) : Source::Selection, {}};
    // The keys are taken as they stand, those of the columns that the dialog locks too.
    for (const LedgerColumn column : dataColumns) {
        if (settings.value(section, columnKey(column)).trimmed().startsWith(u'y', Qt::CaseInsensitive))
            chosen.columns.insert(column);
    }
    return chosen;
}

void PrintColumns::storeDefaultOnce(Settings& settings)
{
    if (settings.value(section, sourceKey).isEmpty())
        PrintColumns().save(settings);
}

namespace {

IniFile::Entries columnEntries(const ColumnSet& columns)
{
    IniFile::Entries entries;
    for (const LedgerColumn column : dataColumns)
        entries.emplace_back(columnKey(column), columns.contains(column) ? u"y"_s : u"n"_s);
    return entries;
}

} // namespace

void PrintColumns::save(Settings& settings) const
{
    IniFile::Entries entries = columnEntries(columns);
    entries.emplace_back(sourceKey, sourceNames[int(source)]);
    settings.setValues(section, entries);
}

void PrintColumns::saveColumns(Settings& settings, const ColumnSet& columns)
{
    settings.setValues(section, columnEntries(columns));
}

bool PrintColumns::isSourceUnknown(const Settings& settings)
{
    const QString stored = settings.value(section, sourceKey);
    return !stored.isEmpty() && !sourceNames.contains(stored);
}

} // namespace pekova
