#include "import/IgnoredRows.h"

#include "core/DataFile.h"

namespace pekova {

std::vector<IgnoredRow> readIgnoredRows(const DataFile& file)
{
    std::vector<IgnoredRow> rows;
    Statement row = file.query(u"SELECT RecID, inDate, Confirm, UniqueID, Detail, [IN], [OUT], FileNum, apptypenum, "
                               "FileName FROM pekova_ResetLine_IgnoreAlways JOIN HHHFiles USING (apptypenum, FileNum) "
                               "ORDER BY RecID"_s);
    while (row.next()) {
        const Line line{.date = row.date(1),
                        .confirm = row.text(2),
                        .uniqueId = row.text(3),
                        .detail = row.text(4),
                        .in = row.real(5),
                        .out = row.real(6),
                        .fileNum = int(row.integer(7)),
                        .appTypeNum = int(row.integer(8))};
        rows.push_back({row.integer(0), line, row.text(9)});
    }
    return rows;
}

void releaseIgnoredRows(DataFile& file, const std::vector<qint64>& recIds)
{
    Savepoint change(file);
    for (const qint64 recId : recIds)
        file.exec(u"DELETE FROM pekova_ResetLine_IgnoreAlways WHERE RecID = ?"_s, recId);
    change.commit();
}

void releaseIgnoredRowsOf(DataFile& file, int appTypeNum, int fileNum)
{
    file.exec(u"DELETE FROM pekova_ResetLine_IgnoreAlways WHERE apptypenum = ? AND FileNum = ?"_s, appTypeNum, fileNum);
}

} // namespace pekova
