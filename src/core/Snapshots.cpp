#include "core/Snapshots.h"

#include "core/DataFile.h"
#include "core/Schema.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

const QString details = u"pekova_summary_details"_s;
const QString savedLines = u"savedPekova"_s;
const QString savedDetails = u"savedPekova_Summary_details"_s;
const QString tempLines = u"tempPekova"_s;

void drop(DataFile& file, const QString& table)
{
    file.exec(u"DROP TABLE IF EXISTS "_s + quotedName(table));
}

void replaceRows(DataFile& file, const QString& from, const QString& to)
{
    file.exec(u"DELETE FROM "_s + quotedName(to));
    file.exec(u"INSERT INTO %1 SELECT * FROM %2"_s.arg(quotedName(to), quotedName(from)));
}

void copyTable(DataFile& file, const QString& from, const QString& to)
{
    const auto definition =
        file.value<QString>(u"SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"_s, from);
    if (!definition)
        throw Failure(u"הטבלה %1 חסרה בקובץ:\n%2"_s.arg(from, file.path()));
    drop(file, to);
    file.exec(u"CREATE TABLE %1 %2"_s.arg(quotedName(to), definition->sliced(definition->indexOf(u'('))));
    replaceRows(file, from, to);
}

} // namespace

void saveCopyOfPekovaTable(DataFile& file, const QString& table)
{
    const Trace trace("saveCopyOfPekovaTable");
    Savepoint change(file);
    copyTable(file, table, savedLines);
    copyTable(file, details, savedDetails);
    change.commit();
}

void restoreCopyOfPekovaTable(DataFile& file, const QString& table)
{
    const Trace trace("restoreCopyOfPekovaTable");
    Savepoint change(file);
    replaceRows(file, savedLines, table);
    replaceRows(file, savedDetails, details);
    change.commit();
}

void dropCopyOfPekovaTable(DataFile& file)
{
    Savepoint change(file);
    drop(file, savedLines);
    drop(file, savedDetails);
    change.commit();
}

void createTempTable(DataFile& file)
{
    const Trace trace("createTempTable");
    Savepoint change(file);
    copyTable(file, u"pekova"_s, tempLines);
    change.commit();
}

void dropTempTable(DataFile& file)
{
    drop(file, tempLines);
}

} // namespace pekova
