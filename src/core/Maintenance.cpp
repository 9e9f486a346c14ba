#include "core/Maintenance.h"

#include "core/DataFile.h"
#include "core/Prompts.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

#include <QFile>
#include <QFileInfo>

namespace pekova {

void checkIsDataFile(const DataFile& file, const QString& namedPath)
{
    // SQLite notices missing pages, but reads the missing end of the last one as zeros.
    // Without the row of its defaults a file states no version, nor anything else of its own.
    const bool isLedger = file.hasTable(u"pekova"_s) && file.hasColumn(u"defaults"_s, u"VersionNum"_s) &&
                          file.exists(u"SELECT 1 FROM defaults"_s);
    if (!isLedger || QFileInfo(file.path()).size() % *file.value<qint64>(u"PRAGMA page_size"_s) != 0)
        throw Failure(u"הקובץ פגום או שאינו קובץ נתונים של פקובה:\n%1"_s.arg(shownPath(namedPath)));
}

int getFileVersionNum(const DataFile& file)
{
    return file.value<int>(u"SELECT VersionNum FROM defaults ORDER BY rowid"_s).value_or(0);
}

bool compactDataFile(DataFile& file, Prompts& prompts)
{
    const Trace trace("compactDataFile");
    // A copy that an interrupted compaction left beside the file is stale, since the file itself is whole.
    QFile::remove(file.path() + u'1');
    try {
        // Where another process is reading the file at this moment, the compaction fails at once and the file opens
        // as it is, rather than the opening waiting for that reader.
        if (file.value<qint64>(u"PRAGMA freelist_count"_s) > 0)
            file.compact();
        return true;
    } catch (const Failure& failure) {
        trace.write(failure.message());
        prompts.reportError(u"הדחיסה לא הצליחה"_s);
        return false;
    }
}

} // namespace pekova
