#include "ledger/ResetLine.h"

#include "core/DataFile.h"
#include "ledger/LineStore.h"

namespace pekova {

namespace {

void endBudgetsUpTo(DataFile& file, QDate date, const QString& table)
{
    const QString ended = u"[date] <= ? AND ifnull(apptypenum, 0) = 0"_s;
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

} // namespace

OptionalDate readResetDate(const DataFile& file)
{
    return file.value<QDate>(u"SELECT max([date]) FROM pekova WHERE zee = ?"_s, resetMarker);
}

QDate updateIpus(DataFile& file, QDate resetDate, LineTable table)
{
    const QString name = tableName(table);
    auto day = file.value<QDate>(u"SELECT max([date]) FROM %1 WHERE [date] <= ?"_s.arg(name), resetDate);
    if (!day)
        day = file.value<QDate>(u"SELECT min([date]) FROM %1"_s.arg(name));
    if (!day)
        return resetDate;
    resetDate = std::max(resetDate, *day);

    Savepoint change(file);
    const Line last = std::ranges::max(readLines(file, table, u"[date] = ?"_s, {*day}), comesBefore);
    file.exec(u"UPDATE %1 SET zee = ' ' WHERE zee = ?"_s.arg(name), resetMarker);
    file.exec(u"UPDATE %1 SET zee = ? WHERE id = ?"_s.arg(name), resetMarker, last.ref.id);
    endBudgetsUpTo(file, resetDate, name);
    change.commit();
    return resetDate;
}

} // namespace pekova
