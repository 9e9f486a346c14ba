#include "import/DefinitionStore.h"

#include "core/DataFile.h"
#include "core/Schema.h"
#include "import/IgnoredRows.h"

#include <QDir>

namespace pekova {
namespace {

const QString definitionsTable = u"HHHFiles"_s;
const QString mappingTable = u"MappingFiles"_s;

/// Calls `visit` with the name and the field of every column that has a meaning.
template <typename Definition, typename Visit>
void forEachColumn(Definition& definition, const Visit& visit)
{
    visit("AppTypeNum", definition.appTypeNum);
    visit("FileNum", definition.fileNum);
    visit("FileName", definition.fileName);
    visit("FileDesc", definition.fileDesc);
    visit("TypeNum", definition.cardType);
    visit("PaymentDays", definition.paymentDays);
    visit("bUsed", definition.isUsed);
    visit("IndSingleUse", definition.indSingleUse);
    visit("BeginFromRow", definition.beginFromRow);
    visit("FldDate", definition.fldDate);
    visit("FldrefDate", definition.fldRefDate);
    visit("FldConfirm", definition.fldConfirm);
    visit("FldDetail", definition.fldDetail);
    visit("FldComment", definition.fldComment);
    visit("FldAccount", definition.fldAccount);
    visit("FldUniqueID", definition.fldUniqueId);
    visit("ConstConfirm", definition.constConfirm);
    visit("ConstDetail", definition.constDetail);
    visit("NegativeValField", definition.negativeValField);
    visit("isDescending", definition.isDescending);
    visit("calculateBalanceFromEnd", definition.calculateBalanceFromEnd);
    visit("Account", definition.account);
    visit("IndNewOnly", definition.indNewOnly);
    visit("IndNewAmount", definition.indNewAmount);
    visit("IndNewDate", definition.indNewDate);
    visit("IndTzefi", definition.indTzefi);
    visit("IndTzefiMoveWhenBudgetEnds", definition.indTzefiMoveWhenBudgetEnds);
    for (const Side which : {Side::Income, Side::Expense}) {
        auto& side = definition.side(which);
        const QString end = which == Side::Income ? "In" : "Out";
        visit("Ind" + end, side.isImported);
        visit("Fld" + end, side.column);
        visit("IndInvert" + end, side.isInverted);
        visit("Kind" + end, side.kind);
        visit("TzefiKind" + end, side.tzefiKind);
        visit("TypeNum" + end, side.typeNum);
        visit("Color" + end, side.color);
        visit("IndGroup" + end, side.groupsByDate);
        visit("IndDetail" + end, side.groupsByDetail);
        visit("Detail" + end, side.summaryDetail);
    }
    for (int number = 1; auto& filter : definition.filters) {
        const QString end = QString::number(number++);
        visit("FldFilter" + end, filter.column);
        visit("FilterType" + end, filter.type);
        visit("FilterValue" + end, filter.value);
    }
}

/// A definition keeps so many characters of these texts, however they came.
int longestText(const QString& column)
{
    static const QHash<QString, int> longest{{u"KindIn"_s, 15},     {u"KindOut"_s, 15}, {u"DetailOut"_s, 50},
                                             {u"Text1"_s, 50},      {u"Text2"_s, 50},   {u"ConstConfirm"_s, 50},
                                             {u"ConstDetail"_s, 50}};
    // A mapped column's name, such as F12.
    if (column.startsWith(u"Fld"))
        return 3;
    return longest.value(column, -1);
}

QVariant keptValue(const QString& column, const QVariant& value)
{
    const int longest = longestText(column);
    return longest < 0 || value.isNull() ? value : QVariant(value.toString().left(longest));
}

/// A copy from another file inserts its texts whole, as that file stores them.
enum class Write { Insert, Update, CopyIn };

/// What a column is given by an insert or an update. None leaves it out: an update then keeps what it holds.
template <typename Field>
std::optional<QVariant> storedValue(const QString& column, const Field& field, Write write)
{
    const bool inserts = write != Write::Update;
    if constexpr (std::is_same_v<Field, QString>) {
        // The names are written even when empty; other texts without a letter are Null.
        if (column == u"FileName" || column == u"FileDesc")
            return field;
        return field.trimmed().isEmpty() ? QVariant() : QVariant(field);
    } else if constexpr (std::is_same_v<Field, MappedColumn>) {
        return field ? QVariant(u"F%1"_s.arg(field.number)) : QVariant();
    } else if constexpr (std::is_same_v<Field, bool>) {
        // The layout of a bank's workbook is the mapping's; an update leaves it as it is.
        if (!inserts && (column == u"isDescending" || column == u"calculateBalanceFromEnd"))
            return std::nullopt;
        return int(field);
    } else if constexpr (std::is_same_v<Field, FilterType>) {
        // The fields give -1 for no comparison, which an update stores and an insert leaves Null.
        if (field == FilterType::None)
            return inserts ? QVariant() : QVariant(-1);
        return int(field);
    } else if constexpr (std::is_same_v<Field, std::optional<int>>) {
        return field ? QVariant(*field) : QVariant();
    } else if constexpr (std::is_enum_v<Field>) {
        return int(field) > 0 ? QVariant(int(field)) : QVariant();
    } else if (column == u"TypeNumIn" || column == u"TypeNumOut") {
        // -1 is no type; 0 is one.
        return (inserts ? field >= 0 : field != -1) ? QVariant(field) : QVariant();
    } else if (column == u"BeginFromRow") {
        return inserts && field <= 0 ? QVariant() : QVariant(field);
    } else {
        // The keys, and the highlights, which are stored as they stand since black is one.
        return field;
    }
}

/// The columns that a write gives values, by name, with the record's other stored columns as they were read.
QVariantMap storedValues(const ImportDefinition& definition, Write write)
{
    QVariantMap values = definition.otherColumns;
    forEachColumn(definition, [&](const QString& name, const auto& field) {
        if (const auto value = storedValue(name, field, write))
            values[name] = *value;
    });
    if (write != Write::CopyIn) {
        for (auto value = values.begin(); value != values.end(); ++value)
            *value = keptValue(value.key(), *value);
    }
    return values;
}

template <typename Field>
void readField(Field& field, const QVariant& value)
{
    if (value.isNull())
        return;
    if constexpr (std::is_same_v<Field, QString>)
        field = value.toString();
    else if constexpr (std::is_same_v<Field, MappedColumn>)
        field.number = value.toString().remove(u'F').toInt();
    else if constexpr (std::is_enum_v<Field>)
        field = Field(std::max(value.toInt(), 0));
    else if constexpr (std::is_same_v<Field, std::optional<int>>)
        field = value.toInt();
    else
        field = Field(value.toInt());
}

std::vector<ImportDefinition> readDefinitions(Statement rows, StoredTexts texts = StoredTexts::Cut)
{
    std::vector<ImportDefinition> definitions;
    while (rows.next()) {
        ImportDefinition& definition = definitions.emplace_back();
        QVariantMap& values = definition.otherColumns;
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (const auto* known = schemaTable(definitionsTable)->column(rows.columnName(column)))
                values[known->name] =
                    texts == StoredTexts::Cut ? keptValue(known->name, rows.value(column)) : rows.value(column);
        }
        forEachColumn(definition, [&](const QString& name, auto& field) { readField(field, values.take(name)); });
    }
    return definitions;
}

std::optional<ImportDefinition> firstOf(const std::vector<ImportDefinition>& definitions)
{
    return definitions.empty() ? std::nullopt : std::optional(definitions.front());
}

void insertInto(DataFile& file, const QString& table, const ImportDefinition& definition, Write write = Write::Insert)
{
    const QVariantMap values = storedValues(definition, write);
    Statement insert = file.query(u"INSERT INTO %1 (%2) VALUES (?%3)"_s.arg(table, quotedNames(values.keys()),
                                                                            u", ?"_s.repeated(values.size() - 1)));
    for (const QVariant& value : values)
        insert.append(value);
    insert.run();
}

void updateRow(DataFile& file, const ImportDefinition& definition)
{
    const QVariantMap values = storedValues(definition, Write::Update);
    QStringList settings;
    for (const QString& name : values.keys())
        settings << quotedNames({name}) + u" = ?"_s;
    Statement update =
        file.query(u"UPDATE HHHFiles SET %1 WHERE AppTypeNum = ? AND FileNum = ?"_s.arg(settings.join(u", ")));
    for (const QVariant& value : values)
        update.append(value);
    update.append(definition.appTypeNum);
    update.append(definition.fileNum);
    update.run();
}

/// What suppliers' definitions bring in are expenses to be paid, and customers' incomes to be collected.
void markOpenInvoiceKind(DataFile& file, const ImportDefinition& definition)
{
    if (!definition.hasPartners())
        return;
    const ImportSide& side = definition.cardType == CardType::Suppliers ? definition.expense : definition.income;
    file.exec(u"UPDATE category SET isOpenInvoice = 1 WHERE id = ?"_s, side.kind);
}

void deleteRowOf(DataFile& file, const ImportDefinition& definition)
{
    file.exec(u"DELETE FROM HHHFiles WHERE AppTypeNum = ? AND FileNum = ?"_s, definition.appTypeNum,
              definition.fileNum);
}

} // namespace

std::vector<ImportDefinition> getImportDefinitionList(const DataFile& file, int appTypeNum, StoredTexts texts)
{
    return readDefinitions(file.query(u"SELECT * FROM HHHFiles WHERE AppTypeNum = ? ORDER BY FileNum"_s, appTypeNum),
                           texts);
}

std::optional<ImportDefinition> loadImportDefinition(const DataFile& file, int appTypeNum, int fileNum)
{
    return firstOf(readDefinitions(
        file.query(u"SELECT * FROM HHHFiles WHERE AppTypeNum = ? AND FileNum = ?"_s, appTypeNum, fileNum)));
}

int getNextFileNum(const DataFile& file, int appTypeNum)
{
    int highest = 0;
    for (const QString& table : {definitionsTable, u"pekova"_s, u"pekovaH"_s}) {
        const auto used = file.value<int>(u"SELECT max(FileNum) FROM %1 WHERE AppTypeNum = ?"_s.arg(table), appTypeNum);
        highest = std::max(highest, used.value_or(0));
    }
    return highest + 1;
}

void insertImportDefinition(DataFile& file, const ImportDefinition& definition)
{
    Savepoint change(file);
    insertInto(file, definitionsTable, definition);
    markOpenInvoiceKind(file, definition);
    change.commit();
}

void updateImportDefinition(DataFile& file, const ImportDefinition& definition)
{
    Savepoint change(file);
    updateRow(file, definition);
    markOpenInvoiceKind(file, definition);
    change.commit();
}

void updateDefinitionMarks(DataFile& file, const ImportDefinition& definition)
{
    file.exec(u"UPDATE HHHFiles SET bUsed = ?, IndSingleUse = ? WHERE AppTypeNum = ? AND FileNum = ?"_s,
              definition.isUsed, definition.indSingleUse, definition.appTypeNum, definition.fileNum);
}

int copyImportDefinition(DataFile& file, ImportDefinition definition, Copy copy)
{
    Savepoint change(file);
    definition.fileNum = getNextFileNum(file, definition.appTypeNum);
    // From another file, these numbers come only when they are above 0; the copy leaves the others to the column's
    // default.
    if (copy == Copy::FromAnotherFile) {
        for (const char* column : {"RepID", "AccountNum", "Num1", "ByBankCode", "ByPayType", "ByPayWay"}) {
            if (const auto found = definition.otherColumns.find(QString::fromLatin1(column));
                found != definition.otherColumns.end() && found->toInt() <= 0)
                *found = QVariant();
        }
    }
    insertInto(file, definitionsTable, definition, copy == Copy::FromAnotherFile ? Write::CopyIn : Write::Insert);
    if (copy == Copy::Duplicate)
        markOpenInvoiceKind(file, definition);
    change.commit();
    return definition.fileNum;
}

void deleteImportDefinition(DataFile& file, const ImportDefinition& definition)
{
    Savepoint change(file);
    releaseIgnoredRowsOf(file, definition.appTypeNum, definition.fileNum);
    deleteRowOf(file, definition);
    file.exec(u"UPDATE HHHDefaults SET LastImportDate = NULL WHERE NOT EXISTS (SELECT 1 FROM HHHFiles)"_s);
    change.commit();
}

std::optional<ImportDefinition> loadMappingDefinition(const DataFile& file)
{
    return firstOf(readDefinitions(file.query(u"SELECT * FROM "_s + mappingTable)));
}

void saveMappingDefinition(DataFile& file, const ImportDefinition& mapping)
{
    Savepoint change(file);
    file.exec(u"DELETE FROM "_s + mappingTable);
    insertInto(file, mappingTable, mapping);
    change.commit();
}

SourceSettings SourceSettings::load(const DataFile& file, int appTypeNum)
{
    Statement row = file.query(
        u"SELECT HHHBaseDir, TrovixRunList, IndTrovix, LastImportDate FROM HHHDefaults WHERE AppTypeNum = ?"_s,
        appTypeNum);
    return row.next() ? SourceSettings{row.text(0), row.text(1), row.flag(2), row.date(3)} : SourceSettings();
}

namespace {

void setSourceColumn(DataFile& file, int appTypeNum, const QString& column, const QString& text)
{
    if (file.exec(u"UPDATE HHHDefaults SET "_s + column + u" = ? WHERE AppTypeNum = ?"_s, text, appTypeNum) == 0)
        file.exec(u"INSERT INTO HHHDefaults (AppTypeNum, "_s + column + u") VALUES (?, ?)"_s, appTypeNum, text);
}

} // namespace

void setImportFolder(DataFile& file, int appTypeNum, const QString& folder)
{
    setSourceColumn(file, appTypeNum, u"HHHBaseDir"_s, folder);
}

void setTrovixRunList(DataFile& file, int appTypeNum, const QString& runList)
{
    setSourceColumn(file, appTypeNum, u"TrovixRunList"_s, runList);
}

void setIndTrovix(DataFile& file, int appTypeNum, bool isOn)
{
    file.exec(u"UPDATE HHHDefaults SET IndTrovix = ? WHERE AppTypeNum = ?"_s, isOn, appTypeNum);
}

void setLastImportDate(DataFile& file, int appTypeNum, QDate day)
{
    file.exec(u"UPDATE HHHDefaults SET LastImportDate = ? WHERE AppTypeNum = ?"_s, day, appTypeNum);
}

QString SourceSettings::workbookPath(const QString& fileName) const
{
    return QDir(folder).filePath(fileName);
}

} // namespace pekova
