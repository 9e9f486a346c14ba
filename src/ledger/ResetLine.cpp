#include "ledger/ResetLine.h"

#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Schema.h"
#include "ledger/LineStore.h"

namespace pekova {

namespace {

enum class Imports { Spared, Included };

void endBudgetsUpTo(DataFile& file, QDate date, const QString& table, Imports imports = Imports::Spared,
                    BudgetEnding ending = BudgetEnding::Whole)
{
    const QString ended =
        dayOf(u"[date]"_s) + (imports == Imports::Spared ? u" <= ? AND ifnull(apptypenum, 0) = 0"_s : u" <= ?"_s);
    if (ending == BudgetEnding::FlagsOnly) {
        file.exec(u"UPDATE %1 SET IndTzefi = 0, relate = 0, IndAutoSelect = 0, TzefiID = NULL "
                  u"WHERE %2 AND (IndTzefi OR relate OR IndAutoSelect OR TzefiID NOTNULL)"_s.arg(table, ended),
                  date);
        return;
    }
    for (const QString& linked : {table, tableName(LineTable::SummaryDetails)}) {
        file.exec(u"UPDATE %1 SET LinkTzefiID = -1 WHERE LinkTzefiID IN (SELECT TzefiID FROM %2 WHERE %3)"_s.arg(
                      linked, table, ended),
                  date);
    }
    file.exec(u"UPDATE %1 SET IndTzefi = 0, relate = 0, IndAutoSelect = 0, TzefiID = NULL, realtzefi = NULL "
              u"WHERE %2 AND (IndTzefi OR relate OR IndAutoSelect OR TzefiID NOTNULL OR realtzefi NOTNULL)"_s.arg(
                  table, ended),
              date);
}

/// The lines of the earliest day, as it is stored.
std::vector<Line> earliestDay(const DataFile& file, LineTable table)
{
    return readLines(file, table, u"%1 = (SELECT min(%1) FROM %2)"_s.arg(dayOf(u"[date]"_s), tableName(table)));
}

} // namespace

OptionalDate readResetDate(const DataFile& file)
{
    return file.value<QDate>(u"SELECT max([date]) FROM pekova WHERE zee = ?"_s, resetMarker);
}

OptionalDate readTargetResetDate(const DataFile& file)
{
    return file.value<QDate>(u"SELECT [date] FROM pekova WHERE zee = ? ORDER BY id LIMIT 1"_s, resetMarker);
}

bool lacksResetLine(const DataFile& file)
{
    return !readResetDate(file) && file.exists(u"SELECT 1 FROM pekova WHERE [date] NOTNULL"_s);
}

QDate updateIpus(DataFile& file, QDate resetDate, LineTable table, BudgetEnding ending)
{
    const QString name = tableName(table);
    // The day is taken as it is stored, so that a date stored in a form of its own still finds its lines.
    std::vector<Line> day = readLines(
        file, table, u"%1 = (SELECT max(%1) FROM %2 WHERE %1 <= ?)"_s.arg(dayOf(u"[date]"_s), name), {resetDate});
    if (day.empty())
        day = earliestDay(file, table);
    if (day.empty())
        return resetDate;
    const Line last = std::ranges::max(day, comesBefore);
    resetDate = std::max(resetDate, last.date.value_or(resetDate));

    Savepoint change(file);
    moveResetMark(file, last.ref);
    endBudgetsUpTo(file, resetDate, name, Imports::Spared, ending);
    change.commit();
    return resetDate;
}

std::vector<qint64> readResetMarks(const DataFile& file)
{
    std::vector<qint64> ids;
    for (Statement row = file.query(u"SELECT id FROM pekova WHERE zee = ?"_s, resetMarker); row.next();)
        ids.push_back(row.integer(0));
    return ids;
}

void moveResetMark(DataFile& file, LineRef line)
{
    file.exec(u"UPDATE %1 SET zee = iif(id = ?1, ?2, ' ') WHERE (id = ?1) <> (zee IS ?2)"_s.arg(tableName(line.table)),
              line.id, resetMarker);
}

void createResetLine(DataFile& file, Prompts& prompts, ResetChoice choice)
{
    Savepoint change(file);
    // The first line, or a day before every line, takes the first line of the earliest day; any other day the last
    // line on or before it.
    const bool isBeforeEveryLine =
        !choice.date || !file.exists(u"SELECT 1 FROM pekova WHERE "_s + dayOf(u"[date]"_s) + u" <= ?"_s, *choice.date);
    if (!isBeforeEveryLine) {
        updateIpus(file, *choice.date);
    } else if (const std::vector<Line> day = earliestDay(file, LineTable::Ledger); !day.empty()) {
        moveResetMark(file, std::ranges::min(day, comesBefore).ref);
    }
    const OptionalDate date = readResetDate(file);
    if (!date)
        return;
    endBudgetsUpTo(file, *date, tableName(LineTable::Ledger), Imports::Included);
    change.commit();

    if (!choice.date || date == choice.date)
        return;
    const QString reason = date < choice.date ? u"מכיוון שאין שורות בתאריך "_s + formatDate(choice.date)
                                              : u"מכיוון שהשורה הראשונה היא מתאריך זה"_s;
    prompts.show({.text = u"תאריך האיפוס נקבע ל-%1,\n%2"_s.arg(formatDate(date), reason),
                  .icon = Message::Icon::Warning,
                  .title = u"תאריך איפוס"_s});
}

bool confirmsEndOfBudgets(const DataFile& file, Prompts& prompts, QDate resetDate)
{
    const int count =
        file.value<int>(u"SELECT count(*) FROM pekova WHERE IndTzefi AND %1 <= ?"_s.arg(dayOf(u"[date]"_s)), resetDate)
            .value();
    // A plain question, without an icon.
    return count == 0 || prompts.show({.text = u"פעולה זו תביא לביטול "_s +
                                               (count == 1 ? u"שורת תקציב אחת"_s : u"%1 שורות תקציב"_s.arg(count)),
                                       .icon = Message::Icon::None,
                                       .buttons = Message::Buttons::OkCancel}) == Answer::Ok;
}

} // namespace pekova
