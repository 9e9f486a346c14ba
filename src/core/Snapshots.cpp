#include "core/Snapshots.h"

#include "core/DataFile.h"
#include "core/Schema.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

const QString savedLines = u"savedPekova"_s;
const QString savedDetails = u"savedPekova_Summary_details"_s;
const QString tempLines = u"tempPekova"_s;

void drop(DataFile& file, const QString& table)
{
    file.exec(u"DROP TABLE IF EXISTS "_s + quotedName(table));
}

void copyTable(DataFile& file, const QString& from, const QString& to)
{
    const auto definition =
        file.value<QString>(u"SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"_s, from);
    if (!definition)
        throw Failure(u"הטבלה %1 חסרה בקובץ:\n%2"_s.arg(from, shownPath(file.path())));
    drop(file, to);
    file.exec(u"CREATE TABLE %1 %2"_s.arg(quotedName(to), definition->sliced(definition->indexOf(u'('))));
    file.exec(u"INSERT INTO %1 SELECT * FROM %2"_s.arg(quotedName(to), quotedName(from)));
}

} // namespace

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
