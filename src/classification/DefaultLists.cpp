#include "classification/DefaultLists.h"

#include "classification/AutoPairing.h"
#include "classification/ClassifiedTables.h"
#include "core/FileDefaults.h"
#include "core/Template.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

namespace pekova {

namespace {

const QString syncColumn = u"SyncKindsTypesWithDefaults"_s;
constexpr std::array listTables{u"typesCategories", u"types", u"category"};

enum class Rules { Keep, Delete };

QStringList columnsOfList(QStringView table)
{
    QStringList names;
    for (const ColumnDefinition& column : schemaTable(table.toString())->columns)
        names << column.name;
    return names;
}

QList<QVariantList> rowsOfList(const DataFile& file, QStringView table)
{
    QList<QVariantList> rows;
    Statement row = file.prepare(u"SELECT %1 FROM %2 ORDER BY %1"_s.arg(quotedNames(columnsOfList(table)), table));
    while (row.next()) {
        QVariantList& values = rows.emplace_back();
        for (int column = 0; column < row.columnCount(); ++column)
            values << row.value(column);
    }
    return rows;
}

/// The rows as the lists are compared: in any order, and texts without regard to case.
QStringList comparedRowsOfList(const DataFile& file, QStringView table)
{
    QStringList rows;
    for (const QVariantList& row : rowsOfList(file, table)) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isNull() ? u"\u0001"_s : value.toString().toCaseFolded());
        rows << values.join(u'\u001f');
    }
    rows.sort();
    return rows;
}

void copyLists(const DataFile& source, DataFile& target)
{
    Savepoint change(target);
    for (const QStringView table : listTables) {
        const auto rows = rowsOfList(source, table);
        const QStringList columns = columnsOfList(table);
        target.exec(u"DELETE FROM %1"_s.arg(table));
        Statement insert = target.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            table, quotedNames(columns), QStringList(columns.size(), u"?"_s).join(u',')));
        for (const QVariantList& values : rows) {
            insert.bind();
            for (const QVariant& value : values)
                insert.append(value);
            insert.run();
        }
    }
    change.commit();
}

UsedClassification usedBy(const DataFile& file, Rules rules)
{
    std::vector<ClassifiedColumns> places(classifiedColumns.begin(), classifiedColumns.end());
    if (rules == Rules::Keep)
        places.push_back({u"autoPair"});
    UsedClassification used;
    for (const auto& [table, kindColumn, typeColumn] : places) {
        Statement row = file.prepare(u"SELECT DISTINCT %1, %2 FROM %3"_s.arg(
            kindColumn, typeColumn.isEmpty() ? QStringView(u"NULL") : typeColumn, table));
        while (row.next()) {
            if (const auto kind = Kind::parse(row.text(0)))
                used.kinds.insert(*kind);
            used.types.insert(int(row.integer(1)));
        }
    }
    return used;
}

void mapColumns(DataFile& file, const ClassifiedColumns& columns, const Mapping& mapping)
{
    for (const auto& [from, to] : mapping.kinds) {
        file.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(columns.table, columns.kind), to.stored(), from.stored());
    }
    if (mapping.types.empty() || columns.type.isEmpty())
        return;
    // In one statement, because one type's new number may be another's old one.
    Statement update = file.prepare(u"UPDATE %1 SET %2 = CASE %2 %3 ELSE %2 END"_s.arg(
        columns.table, columns.type, u"WHEN ? THEN ? "_s.repeated(qsizetype(mapping.types.size()))));
    update.bind();
    for (const auto& [from, to] : mapping.types) {
        update.append(from);
        update.append(to);
    }
    update.run();
}

std::vector<AutoPairRule> mappedRules(const DataFile& file, const Mapping& mapping)
{
    auto rules = readAutoPairRules(file);
    for (auto& [text, side, gives] : rules) {
        if (gives.kind)
            gives.kind = mapping.kindFor(*gives.kind);
        if (gives.typeNum)
            gives.typeNum = mapping.typeFor(*gives.typeNum);
    }
    return rules;
}

void replaceLists(DataFile& file, const DataFile& source, Rules rules, ClassificationDialogs& dialogs, Prompts& prompts)
{
    const Trace trace("replaceLists");
    if (haveSameLists(file, source))
        return;
    const Classification target = Classification::load(source);
    if (target.kinds.empty() || target.types.empty())
        throw Failure(u"לא נמצאו סיווגים, קטגוריות וסוגים בקובץ:\n%1"_s.arg(shownPath(source.path())));
    const auto mapping = askMapping(MappingMode::Synchronisation, usedBy(file, rules), Classification::load(file),
                                    target, dialogs, prompts);
    if (!mapping)
        return;

    Savepoint change(file);
    for (const ClassifiedColumns& columns : classifiedColumns)
        mapColumns(file, columns, *mapping);
    saveAutoPairRules(file, rules == Rules::Keep ? mappedRules(file, *mapping) : std::vector<AutoPairRule>());
    copyLists(source, file);
    change.commit();
    if (!mapping->types.empty())
        prompts.inform(u"השינויים נשמרו בהצלחה"_s);
}

} // namespace

bool isSyncedWithDefault(const DataFile& file)
{
    return fileDefault<bool>(file, syncColumn).value_or(false);
}

void setSyncedWithDefault(DataFile& file, bool isSynced)
{
    setFileDefault(file, syncColumn, isSynced);
}

bool haveSameLists(const DataFile& one, const DataFile& other)
{
    return std::ranges::all_of(listTables, [&](QStringView table) {
        return comparedRowsOfList(one, table) == comparedRowsOfList(other, table);
    });
}

void syncWithTemplate(DataFile& file, ClassificationDialogs& dialogs, Services services)
{
    if (!isSyncedWithDefault(file))
        return;
    const QString path = templatePath(services.clock.today());
    if (haveSameLists(file, DataFile(path, DataFile::Access::ReadOnly)))
        return;
    const SyncChoice choice = dialogs.askSyncChoice();
    if (choice == SyncChoice::CopyToFile) {
        restoreDefaultLists(file, dialogs, services);
    } else if (choice == SyncChoice::CopyToTemplate) {
        DataFile defaults(path, DataFile::Access::ReadWrite);
        copyLists(file, defaults);
    }
}

void restoreDefaultLists(DataFile& file, ClassificationDialogs& dialogs, Services services)
{
    const DataFile defaults(templatePath(services.clock.today()), DataFile::Access::ReadOnly);
    replaceLists(file, defaults, Rules::Keep, dialogs, services.prompts);
}

void importLists(DataFile& file, const DataFile& source, ClassificationDialogs& dialogs, Prompts& prompts)
{
    replaceLists(file, source, Rules::Delete, dialogs, prompts);
}

bool importAutoPairRules(DataFile& file, const DataFile& source, Prompts& prompts)
{
    if (!haveSameLists(file, source)) {
        prompts.warn(u"לא ניתן לייבא שיוכים מקובץ שבו הסוגים והקטגוריות שונים מאלה הקיימים בקובץ הנוכחי"_s);
        return false;
    }
    if (!source.hasTable(u"autoPair"_s)) {
        prompts.warn(u"לא ניתן לייבא שיוכים מקובץ שלא קיימת בו טבלת שיוכים"_s);
        return false;
    }
    saveAutoPairRules(file, readAutoPairRules(source));
    return true;
}

} // namespace pekova
