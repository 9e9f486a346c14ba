#include "drilldown/SummaryUpkeep.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LedgerRows.h"
#include "ledger/LineDeletion.h"
#include "ledger/LineStore.h"

namespace pekova {

std::optional<Line> findSummaryLine(const DataFile& file, qint64 summaryId)
{
    const auto found = readLines(file, LineTable::Ledger, u"is_summary AND summaryid = ?"_s, {summaryId});
    return found.empty() ? std::nullopt : std::optional(found.front());
}

void followDetails(DataFile& file, const Clock& clock, qint64 summaryId)
{
    const auto summary = findSummaryLine(file, summaryId);
    if (!summary)
        return;
    const std::vector<Line> rows = readLines(file, LineTable::SummaryDetails, u"summaryid = ?"_s, {summaryId});
    if (rows.empty())
        return deleteStoredLines(file, clock, {&*summary, 1});
    Sums sums;
    for (const Line& row : rows)
        sums.add(row.in, row.out);
    // The summary line only carries its rows' sums: it keeps its own modification date.
    if (!sameAmount(sums.income(), summary->in) || !sameAmount(sums.expense(), summary->out))
        file.exec(u"UPDATE pekova SET [in] = ?, [out] = ? WHERE id = ?"_s, sums.income(), sums.expense(),
                  summary->ref.id);
}

void dissolveSummary(DataFile& file, const Clock& clock, qint64 summaryId)
{
    // The rows come over with their marks.
    const QString columns =
        u"kind, [date], confirm, uniqueid, detail, [in], [out], total, [like-total], zee, memo, relate, IndTzefi, "
        u"TypeNum, ConstantLineNum, apptypenum, filenum, TzefiID, LinkTzefiID, IndAutoSelect, origDate, refDate, "
        u"modifDate, comment, ownForeColor, ownBackColor"_s;
    file.exec(u"INSERT INTO pekova (%1, is_summary) SELECT %1, 0 FROM pekova_summary_details "
              u"WHERE summaryid = ? ORDER BY id"_s.arg(columns),
              summaryId);
    file.exec(u"DELETE FROM pekova_summary_details WHERE summaryid = ?"_s, summaryId);
    followDetails(file, clock, summaryId);
}

} // namespace pekova
