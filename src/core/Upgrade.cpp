#include "core/Upgrade.h"

#include "core/DataFile.h"
#include "core/FileDefaults.h"
#include "core/Maintenance.h"
#include "core/Renumbering.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

const QStringList lineTables = {u"pekova"_s, u"pekovaH"_s};

// Stored colours have red in their lowest byte.
constexpr int red = 0x0000FF;
constexpr int green = 0x00C000;
constexpr int linePurple = 0xC000C0;
constexpr int importPurple = 0x800080;

void giveNewIds(DataFile& file, const QString& table)
{
    QStringList columns = file.columnsOf(table);
    columns.removeIf([](const QString& name) { return name.compare(u"id", Qt::CaseInsensitive) == 0; });
    const QString names = quotedNames(columns);
    file.exec(u"CREATE TEMP TABLE unnumbered AS SELECT %1 FROM %2 ORDER BY rowid"_s.arg(names, table));
    file.exec(u"DELETE FROM "_s + table);
    file.exec(u"DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"_s, table);
    file.exec(u"INSERT INTO %1 (%2) SELECT * FROM unnumbered"_s.arg(table, names));
    file.exec(u"DROP TABLE unnumbered"_s);
}

void convertOldestLines(DataFile& file, const QString& table)
{
    giveNewIds(file, table);
    file.exec(u"UPDATE %1 SET origDate = date"_s.arg(table));
    file.exec(u"UPDATE %1 SET LinkTzefiID = -1 WHERE LinkTzefiID = 0 OR (LinkTzefiID IS NOT NULL AND "
              "LinkTzefiID NOT IN (SELECT TzefiID FROM %1 WHERE TzefiID IS NOT NULL))"_s.arg(table));
    file.exec(u"UPDATE %1 SET TypeNum = CASE substr(kind, 1, 1) WHEN '+' THEN ? WHEN '-' THEN ? END "
              "WHERE TypeNum IS NULL"_s.arg(table),
              undefinedIncomeNumber, undefinedExpenseNumber);
    file.exec(u"UPDATE %1 SET ownForeColor = CASE memo WHEN 'אדום' THEN ? WHEN 'סגול' THEN ? WHEN 'ירוק' THEN ? "
              "ELSE ownForeColor END"_s.arg(table),
              red, linePurple, green);
}

void convertOldestLists(DataFile& file)
{
    if (file.hasColumn(u"invoiceCategs"_s, u"detail"_s))
        file.exec(u"UPDATE category SET isOpenInvoice = 1 "
                  "WHERE EXISTS (SELECT 1 FROM invoiceCategs WHERE instr(detail, category.id || ',') > 0)"_s);
    file.exec(u"UPDATE category SET category = replace(category, '''', '`')"_s);
    file.exec(u"UPDATE typesCategories SET CategoryName = replace(CategoryName, '''', '`')"_s);
    file.exec(u"UPDATE types SET TypeName = replace(TypeName, '''', '`')"_s);
    renumberInSequence(file);
}

/// Of the old import sources only the workbooks, number 7, live on; they are number 1 now.
void convertOldestImports(DataFile& file)
{
    file.exec(u"DROP TABLE ExcelTemp"_s);
    schemaTable(u"ExcelTemp"_s)->createIn(file);

    const QStringList definitions = {u"HHHFiles"_s, u"HHHDefaults"_s};
    for (const QString& table : definitions)
        file.exec(u"DELETE FROM %1 WHERE AppTypeNum <> 7"_s.arg(table));
    for (const QString& table : definitions + lineTables)
        file.exec(u"UPDATE %1 SET AppTypeNum = 1 WHERE AppTypeNum = 7"_s.arg(table));

    file.exec(u"UPDATE HHHFiles SET FileDesc = substr(FileName, 1, length(FileName) - 4) "
              "WHERE coalesce(FileDesc, '') = ''"_s);
    file.exec(u"UPDATE HHHFiles SET TypeNumIn = coalesce(TypeNumIn, ?), TypeNumOut = coalesce(TypeNumOut, ?), "
              "bUsed = 1"_s,
              undefinedIncomeNumber, undefinedExpenseNumber);
    for (const QString& column : {u"FilterValue"_s, u"FilterType"_s, u"FldFilter"_s})
        if (file.hasColumn(u"HHHFiles"_s, column))
            file.exec(u"UPDATE HHHFiles SET %1 = %2"_s.arg(column + u'1', column));
}

void convertOldest(DataFile& file)
{
    convertOldestLists(file);
    for (const QString& table : lineTables)
        convertOldestLines(file, table);
    convertOldestImports(file);
}

void rememberBudgetAmounts(DataFile& file)
{
    for (const QString& table : lineTables)
        file.exec(u"UPDATE %1 SET RealTzefi = iif([in] <> 0, [in], out) WHERE IndTzefi"_s.arg(table));
}

void turnColourNamesIntoNumbers(DataFile& file)
{
    for (const QString& table : {u"HHHFiles"_s, u"MappingFiles"_s})
        for (const QString& column : {u"ColorIn"_s, u"ColorOut"_s})
            file.exec(
                u"UPDATE %1 SET %2 = CASE %2 WHEN 'אדום' THEN ? WHEN 'סגול' THEN ? WHEN 'ירוק' THEN ? ELSE -1 END "
                "WHERE typeof(%2) <> 'integer'"_s.arg(table, column),
                red, importPurple, green);
}

void fillUniqueIds(DataFile& file)
{
    for (const QString& table : lineTables + QStringList{u"pekova_summary_details"_s})
        file.exec(u"UPDATE %1 SET UniqueID = ' ' WHERE UniqueID IS NULL"_s.arg(table));
}

/// The versions that are not named here only added columns.
void convertData(DataFile& file, int version)
{
    if (version == oldestSchemaVersion)
        convertOldest(file);
    if (version <= 24)
        rememberBudgetAmounts(file);
    if (version <= 25)
        setFileDefault(file, u"Currency"_s, u"שקל"_s);
    if (version <= 34)
        turnColourNamesIntoNumbers(file);
    if (version <= 36 && version != oldestSchemaVersion)
        widenToSixDigits(file);
    if (version <= 38)
        setFileDefault(file, u"useFireFox"_s, false);
    fillUniqueIds(file);
    setFileDefault(file, u"VersionNum"_s, currentSchemaVersion);
}

} // namespace

void upgradeSchema(DataFile& file)
{
    const Trace trace("hasNewestFields");
    const int version = getFileVersionNum(file);
    Savepoint change(file);
    completeSchema(file);
    if (version < currentSchemaVersion)
        convertData(file, version);
    if (!fileDefault<QString>(file, u"AutoPairMethod"_s))
        setFileDefault(file, u"AutoPairMethod"_s, u"unused"_s);
    change.commit();
}

} // namespace pekova
