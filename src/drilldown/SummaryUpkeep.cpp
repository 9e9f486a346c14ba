#include "drilldown/SummaryUpkeep.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LedgerRows.h"
#include "ledger/LineDeletion.h"
#include "ledger/LineStore.h"

namespace pekova {

namespace {

Sums sumsOf(const std::vector<Line>& rows)
{
    Sums sums;
    for (const Line& row : rows)
        sums.add(row.in, row.out);
    return sums;
}

std::vector<Line> rowsOf(const DataFile& file, qint64 summaryId)
{
    return readLines(file, LineTable::SummaryDetails, u"summaryid = ?"_s, {summaryId});
}

} // namespace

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
    const std::vector<Line> rows = rowsOf(file, summaryId);
    if (rows.empty())
        return deleteStoredLines(file, clock, {&*summary, 1});
    const Sums sums = sumsOf(rows);
    // The summary line only carries its rows' sums: it keeps its own modification date.
    if (!sameAmount(sums.income(), summary->in) || !sameAmount(sums.expense(), summary->out))
        file.exec(u"UPDATE pekova SET [in] = ?, [out] = ? WHERE id = ?"_s, sums.income(), sums.expense(),
                  summary->ref.id);
}

void followAmount(DataFile& file, const Line& before, const Line& after)
{
    const bool incomeChanged = !sameAmount(before.in, after.in);
    const bool expenseChanged = !sameAmount(before.out, after.out);
    if (!before.summaryId || (!incomeChanged && !expenseChanged))
        return;
    const auto summary = findSummaryLine(file, *before.summaryId);
    // An imported summary is grouped again from its rows when the window closes with OK.
    if (!summary || summary->relate != Line::notImported)
        return;
    const Sums sums = sumsOf(rowsOf(file, *before.summaryId));
    // Only the side that was changed is summed, and the summary line keeps its own modification date.
    if (incomeChanged)
        file.exec(u"UPDATE pekova SET [in] = ? WHERE id = ?"_s, sums.income(), summary->ref.id);
    if (expenseChanged)
        file.exec(u"UPDATE pekova SET [out] = ? WHERE id = ?"_s, sums.expense(), summary->ref.id);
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
