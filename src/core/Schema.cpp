#include "core/Schema.h"

#include "core/DataFile.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

using Columns = std::vector<ColumnDefinition>;
using enum ColumnType;

const QString none = u"-1"_s;

Columns operator+(Columns first, const Columns& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// Several columns of one type, their names separated by blanks.
Columns of(ColumnType type, const QString& names, const QString& defaultValue = {})
{
    Columns columns;
    for (const QString& name : names.split(u' '))
        columns.push_back({name, type, defaultValue});
    return columns;
}

/// What stored and staged lines share, from the reference to the colours.
Columns lineBody()
{
    return of(Text, "confirm detail") + of(Real, "in out TOTAL LIKE-TOTAL") + of(Text, "zee memo") +
           of(Integer, "relate") + of(Flag, "IndTzefi") +
           of(Integer, "TypeNum ConstantLineNum appTypeNum FileNum TzefiID LinkTzefiID") + of(Flag, "IndAutoSelect") +
           of(Date, "origDate refDate modifDate") + of(Text, "comment") +
           of(Integer, "ownForeColor ownBackColor", none);
}

Columns lineColumns()
{
    return of(Counter, "id") + of(Text, "kind") + of(Date, "date") + lineBody() + of(Flag, "Is_Summary") +
           of(Integer, "SummaryID") + of(Real, "RealTzefi") + of(Text, "UniqueID");
}

Columns defaultsColumns()
{
    return of(Integer, "VersionNum") + of(Text, "Password Currency") + of(Real, "Credit") +
           of(Text, "ColoringRules", "'oska'") + of(Integer, "NDigitsForConfirmComparison", "4") +
           of(Integer, "MaxDayDiffForMatch", "30") + of(Integer, "ConfirmedFix", "0") + of(Integer, "NDays", "90") +
           of(Integer, "IsAuto", "1") + of(Integer, "SyncKindsTypesWithDefaults", "0") + of(Flag, "useFireFox") +
           of(Text, "AutoPairMethod", "'unused'") + of(Integer, "iBank", "0") +
           of(Text, "AccountNum currencyAccount company", "'(none)'") + of(Date, "lastBankSyncSuccess");
}

Columns constantLineColumns()
{
    return of(Counter, "ConstantLineNum") + of(Text, "KIND") + of(Date, "FDate TDate") + of(Flag, "IndEndOfMonth") +
           of(Text, "Steps CONFIRM") + of(Flag, "isConfirmIncrementing") + of(Text, "DETAIL") + of(Real, "IN OUT") +
           of(Integer, "TypeNum") + of(Flag, "IndTzefi IndAutoSelect") + of(Integer, "relate", "0") +
           of(Text, "comment") + of(Flag, "isCommentIncrementing") + of(Date, "refDate") +
           of(Integer, "ownForeColor ownBackColor", none);
}

Columns importDefinitionColumns()
{
    return of(Integer, "AppTypeNum FileNum") + of(Text, "FileName FileDesc KindIn KindOut") +
           of(Integer, "ColorIn ColorOut", none) + of(Integer, "TypeNumIn TypeNumOut") +
           of(Text, "DetailIn DetailOut") +
           of(Flag, "IndTzefi IndTzefiMoveWhenBudgetEnds IndGroupIn IndGroupOut IndIn IndOut") +
           of(Integer, "RepID TypeNum") + of(Flag, "IndPaymentCondition") + of(Integer, "PaymentDays") +
           of(Flag, "IndInvert isDescending calculateBalanceFromEnd") + of(Integer, "AccountNum") + of(Flag, "Ind1") +
           of(Integer, "Num1") +
           of(Text, "Text1 Text2 FldDate FldConfirm FldrefDate FldDetail FldIn FldOut FldComment FldAccount") +
           of(Text, "FldUniqueID") + of(Flag, "IndInvertIn IndInvertOut") + of(Text, "ConstConfirm ConstDetail") +
           of(Integer, "BeginFromRow") + of(Text, "Account") + of(Flag, "IndSingleUse") +
           of(Integer, "ByBankCode ByPayType ByPayWay") +
           of(Flag, "IndDetailIn IndDetailOut IndNewOnly IndNewAmount IndNewDate") +
           of(Text, "TzefiKindIn TzefiKindOut FldFilter1 FilterValue1") + of(Real, "FilterType1") +
           of(Text, "FldFilter2 FilterValue2") + of(Real, "FilterType2") + of(Flag, "bUsed") +
           of(Integer, "NegativeValField");
}

Columns workbookRowColumns()
{
    constexpr int workbookColumns = 100;
    Columns cells;
    for (int column = 1; column <= workbookColumns; ++column)
        cells.push_back({u"F%1"_s.arg(column), Text});
    return cells + of(Date, "InDate") + of(Text, "Confirm") + of(Date, "refDate") + of(Text, "Detail") +
           of(Real, "in out") + of(Text, "comment Account FilterField1 FilterField2 uniqueID");
}

std::vector<TableDefinition> defineTables()
{
    const Columns colours = of(Integer, "foreColor backColor", none);
    return {
        {"pekova", lineColumns()},
        {"pekovaH", lineColumns()},
        {"pekova_summary_details", lineColumns()},
        {"defaults", defaultsColumns()},
        {"category",
         of(Text, "id category perut") + of(Integer, "ind") + colours + of(Flag, "isOpenInvoice isForecast")},
        {"types", of(Integer, "TypeNum") + of(Text, "TypeName") + of(Integer, "CategoryNum ind") + colours},
        {"typesCategories", of(Integer, "CategoryNum") + of(Text, "CategoryName") + of(Integer, "InOut ind")},
        {"autoPair", of(Text, "fldText") + of(Flag, "isIncome") + of(Text, "kind Typenum")},
        {"credits", of(Counter, "id") + of(Integer, "credit") + of(Date, "startDate endDate")},
        {"ConstantLines", constantLineColumns()},
        {"HHHFiles", importDefinitionColumns(), {"AppTypeNum", "FileNum"}},
        {"MappingFiles", importDefinitionColumns()},
        {"HHHDefaults", of(Integer, "AppTypeNum") + of(Text, "HHHBaseDir TrovixRunList") + of(Flag, "IndTrovix") +
                            of(Date, "LastImportDate")},
        {"HHH", of(Counter, "RecID") + of(Text, "kind") + of(Date, "InDate") + lineBody() + of(Real, "realTzefi") +
                    of(Text, "UniqueID")},
        {"HHHWrong", of(Date, "InDate") + of(Integer, "FileNum") + of(Text, "Confirm") + of(Date, "refDate") +
                         of(Text, "Detail") + of(Real, "in out") + of(Counter, "RecID") + of(Text, "TypeName") +
                         of(Flag, "IndIgnore") + of(Text, "UniqueID")},
        {"ExcelTemp", workbookRowColumns()},
        {"pekova_ResetLine_IgnoreAlways", of(Counter, "RecID") + of(Date, "inDate") + of(Integer, "FileNum") +
                                              of(Real, "IN OUT") + of(Text, "Detail Confirm") +
                                              of(Integer, "apptypenum") + of(Text, "UniqueID")},
    };
}

QString sqlOf(ColumnType type)
{
    switch (type) {
    case Counter:
        return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case Integer:
        return u"INTEGER"_s;
    case Real:
        return u"REAL"_s;
    case Text:
        return u"TEXT COLLATE NOCASE"_s;
    case Date:
        return u"TEXT"_s;
    case Flag:
        break;
    }
    // A flag has no third state: Null is stored as 0.
    return u"INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 0"_s;
}

template <typename Definition>
const Definition* findByName(const std::vector<Definition>& definitions, const QString& name)
{
    for (const Definition& definition : definitions)
        if (definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return &definition;
    return nullptr;
}

const ColumnDefinition* counterOf(const TableDefinition& table)
{
    const auto counter = std::ranges::find(table.columns, Counter, &ColumnDefinition::type);
    return counter == table.columns.end() ? nullptr : &*counter;
}

bool hasItsCounter(const DataFile& file, const TableDefinition& table, const QString& counter)
{
    // Only a column declared INTEGER PRIMARY KEY is the row's own number, which no two rows can share.
    return file.exists(u"SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE AND pk = 1 "
                       u"AND type = 'INTEGER' COLLATE NOCASE AND (SELECT count(*) FROM pragma_table_info(?1) "
                       u"WHERE pk > 0) = 1 AND (SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                       u"COLLATE NOCASE) LIKE '%AUTOINCREMENT%'"_s,
                       table.name, counter);
}

/// True when a row got a new id.
bool rebuildWithCounter(DataFile& file, const TableDefinition& table, const QString& counter)
{
    const QString scratch = quotedName(u"tempTable"_s);
    const QStringList columns = file.columnsOf(table.name);
    file.exec(u"ALTER TABLE %1 RENAME TO %2"_s.arg(quotedName(table.name), scratch));
    table.createIn(file);
    QStringList others;
    for (const QString& column : columns) {
        if (!table.column(column))
            file.exec(u"ALTER TABLE %1 ADD %2"_s.arg(quotedName(table.name), quotedName(column)));
        if (column.compare(counter, Qt::CaseInsensitive) != 0)
            others << column;
    }
    const QString id = quotedName(counter);
    const QString keeps =
        u"typeof(%1) = 'integer' AND rowid IN (SELECT min(rowid) FROM %2 GROUP BY %1)"_s.arg(id, scratch);
    const QString values = others.isEmpty() ? QString() : u", "_s + quotedNames(others);
    file.exec(u"INSERT INTO %1 (%2%3) SELECT %2%3 FROM %4 WHERE %5 ORDER BY %2"_s.arg(quotedName(table.name), id,
                                                                                      values, scratch, keeps));
    const int renumbered = others.isEmpty()
                               ? 0
                               : file.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE NOT (%4) ORDER BY rowid"_s.arg(
                                     quotedName(table.name), quotedNames(others), scratch, keeps));
    file.exec(u"DROP TABLE "_s + scratch);
    return renumbered > 0;
}

/// A column that cannot be added, such as a counter of a table that lost its own, is only traced: the file goes on
/// without it.
void addColumn(DataFile& file, const QString& table, const ColumnDefinition& column)
{
    const Trace trace("global_DB_Field_Make");
    trace.write(u"going to add Field %1 in table %2"_s.arg(column.name, table));
    try {
        file.exec(u"ALTER TABLE %1 ADD %2"_s.arg(quotedName(table), column.sql()));
        trace.write(u"Field Created"_s);
    } catch (const Failure& failure) {
        trace.write(failure.message());
    }
}

} // namespace

QString ColumnDefinition::sql() const
{
    return quotedName(name) + u' ' + sqlOf(type) + (defaultValue.isEmpty() ? QString() : u" DEFAULT "_s + defaultValue);
}

const ColumnDefinition* TableDefinition::column(const QString& columnName) const
{
    return findByName(columns, columnName);
}

void TableDefinition::createIn(DataFile& file) const
{
    QStringList parts;
    for (const ColumnDefinition& definition : columns)
        parts << definition.sql();
    if (!key.isEmpty())
        parts << u"PRIMARY KEY (%1)"_s.arg(quotedNames(key));
    file.exec(u"CREATE TABLE %1 (%2)"_s.arg(quotedName(name), parts.join(u", ")));
}

const std::vector<TableDefinition>& schemaTables()
{
    static const std::vector<TableDefinition> tables = defineTables();
    return tables;
}

const TableDefinition& workbookBankTable()
{
    static const TableDefinition table{u"excelOsh"_s, of(Counter, "transactionID") + of(Text, "accountNum") +
                                                          of(Date, "date") + of(Text, "confirm description") +
                                                          of(Real, "in out balance")};
    return table;
}

const TableDefinition* schemaTable(const QString& name)
{
    return findByName(schemaTables(), name);
}

void completeSchema(DataFile& file)
{
    Savepoint change(file);
    for (const TableDefinition& table : schemaTables()) {
        const QStringList present = file.columnsOf(table.name);
        if (present.isEmpty()) {
            table.createIn(file);
            continue;
        }
        for (const ColumnDefinition& column : table.columns)
            if (!present.contains(column.name, Qt::CaseInsensitive))
                addColumn(file, table.name, column);
    }
    change.commit();
}

QStringList restoreCounters(DataFile& file)
{
    QStringList renumbered;
    Savepoint change(file);
    for (const TableDefinition& table : schemaTables()) {
        const ColumnDefinition* counter = counterOf(table);
        if (counter && file.hasTable(table.name) && !hasItsCounter(file, table, counter->name) &&
            rebuildWithCounter(file, table, counter->name))
            renumbered << table.name;
    }
    change.commit();
    return renumbered;
}

bool lacksCounters(const DataFile& file)
{
    return std::ranges::any_of(schemaTables(), [&](const TableDefinition& table) {
        const ColumnDefinition* counter = counterOf(table);
        return counter && file.hasTable(table.name) && !hasItsCounter(file, table, counter->name);
    });
}

QString quotedName(QString name)
{
    // Not double quotes: SQLite reads an unknown name between those as a text.
    return u'`' + name.replace(u'`', u"``"_s) + u'`';
}

QString quotedNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << quotedName(name);
    return quoted.join(u", ");
}

QString dayOf(const QString& column)
{
    return u"substr(%1, 1, 10)"_s.arg(column);
}

} // namespace pekova
