#include "ledger/Repairs.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Renumbering.h"
#include "ledger/LineParts.h"
#include "ledger/LineStore.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

namespace pekova {

namespace {

/// A column gets the value where the condition holds; both are SQL.
struct Repair {
    QString column;
    QString value;
    QString condition;
};

const QStringList memoColours{u"אדום"_s, u"סגול"_s, u"ירוק"_s, noColourMemo};

using Repairs = std::vector<Repair>;

const QString newLineMarked = u"substr(memo, 1, 7) = 'newline'"_s;

Repairs classificationRepairs()
{
    const QString hasSign = u" AND substr(kind, 1, 1) IN ('+', '-')"_s;
    return {{u"kind"_s, u"substr(kind, 1, 1) || '0'"_s,
             u"kind NOT IN (SELECT id FROM category WHERE id NOTNULL)"_s + hasSign},
            {u"TypeNum"_s, u"iif(kind LIKE '+%', %1, %2)"_s.arg(undefinedIncomeNumber).arg(undefinedExpenseNumber),
             u"(TypeNum ISNULL OR TypeNum NOT IN (SELECT TypeNum FROM types WHERE TypeNum NOTNULL))"_s + hasSign}};
}

Repairs missingValueRepairs()
{
    return {{u"ownForeColor"_s, u"-1"_s, u"ownForeColor ISNULL"_s},
            {u"ownBackColor"_s, u"-1"_s, u"ownBackColor ISNULL"_s},
            {u"detail"_s, u"' '"_s, u"detail ISNULL"_s}};
}

/// An amount stored as a text that writes a number (1,234.50, as older files and other writers leave it) is that
/// number; a text that writes none is the bad-lines window's to show.
Repairs amountRepairs()
{
    Repairs repairs;
    for (const QString& column : {u"[in]"_s, u"[out]"_s, u"realtzefi"_s})
        repairs.push_back(
            {column, u"amountOf(%1)"_s.arg(column), u"typeof(%1) = 'text' AND amountOf(%1) NOTNULL"_s.arg(column)});
    return repairs;
}

Repairs markerRepairs()
{
    const QString colours = u"('%1')"_s.arg(memoColours.join(u"', '"));
    // The mark of a line that was just typed is the load's to take.
    return {{u"zee"_s, u"' '"_s, u"zee ISNULL OR zee LIKE 'coord%'"_s},
            {u"memo"_s, u"'"_s + noColourMemo + u"'"_s,
             u"trim(memo) <> '' AND memo NOT IN "_s + colours + u" AND substr(memo, 1, 7) <> 'newline'"_s}};
}

/// Where any of the repairs is needed.
QString anyOf(const std::vector<Repairs>& groups)
{
    QStringList conditions;
    for (const Repairs& repairs : groups) {
        for (const Repair& repair : repairs)
            conditions << u'(' + repair.condition + u')';
    }
    return conditions.join(u" OR ");
}

/// One pass over the table, however many repairs there are; only rows that need one are written.
void apply(DataFile& file, LineTable table, const std::vector<Repairs>& groups)
{
    QStringList assignments;
    for (const Repairs& repairs : groups) {
        for (const auto& [column, value, condition] : repairs)
            assignments << u"%1 = iif(%2, %3, %1)"_s.arg(column, condition, value);
    }
    file.exec(u"UPDATE %1 SET %2 WHERE %3"_s.arg(tableName(table), assignments.join(u", "), anyOf(groups)));
}

/// The repairs of each table, as repairLines makes them.
const std::vector<std::pair<LineTable, std::vector<Repairs>>>& repairsOfTables()
{
    static const std::vector<std::pair<LineTable, std::vector<Repairs>>> tables{
        {LineTable::Ledger, {classificationRepairs(), missingValueRepairs(), markerRepairs(), amountRepairs()}},
        {LineTable::History, {classificationRepairs(), missingValueRepairs(), amountRepairs()}},
        {LineTable::SummaryDetails, {classificationRepairs(), amountRepairs()}}};
    return tables;
}

const QString negativeCredit = u"Credit < 0"_s;
/// The tables whose amounts are rounded.
constexpr std::array roundedTables{LineTable::Ledger, LineTable::History};

QString hasFraction(const QString& column)
{
    return u"hasFraction(%1)"_s.arg(column);
}

const std::array amountColumns{u"[in]"_s, u"[out]"_s};

void roundAmounts(DataFile& file, LineTable table)
{
    // The query only finds the suspects: the rounding itself must be the program's own.
    const QString name = tableName(table);
    for (const QString& column : amountColumns) {
        std::vector<std::pair<qint64, double>> amounts;
        Statement row = file.prepare(u"SELECT id, %1 FROM %2 WHERE %3"_s.arg(column, name, hasFraction(column)));
        while (row.next())
            amounts.emplace_back(row.integer(0), row.real(1));
        Statement update = file.prepare(u"UPDATE %1 SET %2 = ? WHERE id = ?"_s.arg(name, column));
        for (const auto& [id, amount] : amounts)
            update.bind(roundAmount(amount), id).run();
    }
}

} // namespace

bool hasInvalidNumbers(const DataFile& file, IdRange ids)
{
    const QString badType = u"TypeNum IN (460000, 500000) OR TypeNum > 600000"_s;
    const QString badCategory = u"CategoryNum > 600000"_s;
    QString sql = u"SELECT 1 FROM pekova WHERE (%1) AND %2"_s.arg(badType, inIdRange);
    if (ids.holdsTheRest()) {
        sql += u" UNION ALL SELECT 1 FROM typesCategories WHERE %2 UNION ALL SELECT 1 FROM types WHERE %1 OR %2"_s.arg(
            badType, badCategory);
    }
    return file.exists(sql, ids.first, ids.last);
}

void refuseInvalidNumbers(const DataFile& file)
{
    if (hasInvalidNumbers(file))
        throw Failure(u"הקובץ מכיל סיווגים וקטגוריות שגויים, יש לפנות לתמיכה"_s, Failure::Tone::Warning);
}

void repairLines(DataFile& file)
{
    const Trace trace("repairLines");
    Savepoint change(file);
    file.exec(u"UPDATE defaults SET Credit = -Credit WHERE "_s + negativeCredit);
    for (const auto& [table, groups] : repairsOfTables())
        apply(file, table, groups);
    for (const LineTable table : roundedTables)
        roundAmounts(file, table);
    change.commit();
}

bool hasNewLineMarks(const DataFile& file, IdRange ids)
{
    return file.exists(u"SELECT 1 FROM pekova WHERE %1 AND %2"_s.arg(newLineMarked, inIdRange), ids.first, ids.last);
}

std::vector<qint64> takeNewLineMarks(DataFile& file, const std::function<bool(qint64)>& isRead)
{
    std::vector<std::pair<qint64, QString>> marked;
    Statement row = file.prepare(u"SELECT id, memo FROM pekova WHERE "_s + newLineMarked);
    while (row.next()) {
        if (!isRead(row.integer(0)))
            continue;
        const QString colour = row.text(1).mid(newLineMark.size());
        marked.emplace_back(row.integer(0),
                            memoColours.contains(colour) || colour.trimmed().isEmpty() ? colour : noColourMemo);
    }
    std::vector<qint64> ids;
    if (marked.empty())
        return ids;
    Savepoint change(file);
    Statement update = file.prepare(u"UPDATE pekova SET memo = ? WHERE id = ?"_s);
    for (const auto& [id, colour] : marked) {
        update.bind(colour, id).run();
        ids.push_back(id);
    }
    change.commit();
    return ids;
}

bool needsRepairs(const DataFile& file, IdRange ids)
{
    QStringList suspects;
    if (ids.holdsTheRest())
        suspects << u"SELECT 1 FROM defaults WHERE "_s + negativeCredit;
    // One pass over each table, for its repairs and its amounts together.
    for (const auto& [table, groups] : repairsOfTables()) {
        QString condition = anyOf(groups);
        if (std::ranges::count(roundedTables, table) > 0) {
            for (const QString& column : amountColumns)
                condition += u" OR "_s + hasFraction(column);
        }
        suspects << u"SELECT 1 FROM %1 WHERE (%2) AND %3"_s.arg(tableName(table), condition, inIdRange);
    }
    return file.exists(suspects.join(u" UNION ALL "_s), ids.first, ids.last);
}

QString badLinesCondition()
{
    // Most dates are plain, and SQLite's date() reads only the others.
    return u"TzefiID ISNULL AND confirm <> '[ + ]' AND (hasBadAmounts(kind, TypeNum, [in], [out]) "
           u"OR (NOT isPlainDate([date]) AND date([date]) ISNULL))"_s;
}

bool hasBadLines(const DataFile& file, LineTable table, IdRange ids)
{
    return file.exists(u"SELECT 1 FROM %1 WHERE (%2) AND %3"_s.arg(tableName(table), badLinesCondition(), inIdRange),
                       ids.first, ids.last);
}

namespace {

const QString blankReference = u"ifnull(confirm, '') = '' OR ifnull(uniqueid, '') = ''"_s;

} // namespace

bool hasBlankReferences(const DataFile& file, IdRange ids)
{
    return file.exists(u"SELECT 1 FROM pekova WHERE (%1) AND %2"_s.arg(blankReference, inIdRange), ids.first, ids.last);
}

void storeBlankReferences(DataFile& file)
{
    file.exec(
        u"UPDATE pekova SET confirm = iif(confirm <> '', confirm, ' '), uniqueid = iif(uniqueid <> '', uniqueid, ' ') "
        u"WHERE "_s +
        blankReference);
}

void storeMissingAmountsAsZero(DataFile& file, const std::vector<Line>& lines)
{
    Savepoint change(file);
    for (const Line& line : lines) {
        for (const auto& [column, asStored] :
             {std::pair{u"[in]"_s, &line.inAsStored}, {u"[out]"_s, &line.outAsStored}}) {
            if (*asStored && (*asStored)->isNull())
                file.exec(u"UPDATE %1 SET %2 = 0 WHERE id = ? AND %2 ISNULL"_s.arg(tableName(line.ref.table), column),
                          line.ref.id);
        }
    }
    change.commit();
}

void mendReadLines(DataFile& file, std::vector<Line>& lines)
{
    Savepoint change(file);
    for (Line& line : lines) {
        const QString table = tableName(line.ref.table);
        for (const auto& [column, field] : {std::pair{u"confirm"_s, &line.confirm}, {u"uniqueid"_s, &line.uniqueId}}) {
            if (field->isEmpty()) {
                file.exec(u"UPDATE %1 SET %2 = ' ' WHERE id = ?"_s.arg(table, column), line.ref.id);
                *field = u" "_s;
            }
        }
        if (!line.memo.trimmed().isEmpty() && !memoColours.contains(line.memo)) {
            file.exec(u"UPDATE %1 SET memo = ? WHERE id = ?"_s.arg(table), noColourMemo, line.ref.id);
            line.memo = noColourMemo;
        }
    }
    change.commit();
}

} // namespace pekova
