#include "import/ImportedLines.h"

#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "import/DefinitionStore.h"
#include "import/ImportedBudgets.h"
#include "import/Staging.h"
#include "ledger/Budget.h"
#include "ledger/LineInserter.h"
#include "ledger/LineParts.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"
#include "platform/Clock.h"
#include "platform/Trace.h"

namespace pekova {
namespace {

using enum LineTable;

const QString selection = u"relate <> 0 AND apptypenum = ? AND filenum = ? AND %1 > ? AND "_s.arg(dayOf(u"[date]"_s));
const QString singleLines = u"NOT is_summary"_s;
const QString summaryLines = u"is_summary"_s;

/// Names a summary line among those of its definition.
using GroupKey = std::tuple<OptionalDate, Side, QString>;

/// Details are told apart as they are stored, without regard to case, as the file's text columns compare.
QString detailKey(const QString& detail)
{
    return detail.toCaseFolded();
}

/// A summary by date takes the definition's detail, a blank when it has none.
QString dateSummaryDetail(const ImportSide& side)
{
    return side.summaryDetail.leftJustified(1);
}

GroupKey keyOf(const Line& summary)
{
    return {summary.date, summary.kind.value_or(Kind()).side, detailKey(summary.detail)};
}

struct Group {
    Line summary;
    std::vector<Line*> rows;
    /// The summary that this one is written in place of.
    std::optional<LineRef> replaces;
};

void sumUp(Group& group)
{
    qint64 in = 0;
    qint64 out = 0;
    for (const Line* row : group.rows) {
        in += toAgorot(row->in);
        out += toAgorot(row->out);
    }
    group.summary.in = fromAgorot(in);
    group.summary.out = fromAgorot(out);
}

void append(std::vector<Line>& lines, std::vector<Line> more)
{
    std::ranges::move(more, std::back_inserter(lines));
}

} // namespace

QDate getResetLineDate(const DataFile& file)
{
    return readResetDate(file).value_or(earliestImportDate);
}

ImportedLines::ImportedLines(DataFile& file, const Clock& clock, ImportDefinition definition)
    : ImportedLines(file, clock, std::move(definition), getResetLineDate(file))
{}

ImportedLines::ImportedLines(DataFile& file, const Clock& clock, ImportDefinition definition, QDate resetDate)
    : file_(file), clock_(clock), definition_(std::move(definition)), resetDate_(resetDate)
{}

std::vector<Line> ImportedLines::readFrom(LineTable table, const QString& condition) const
{
    return readLines(file_, table, selection + condition, {definition_.appTypeNum, definition_.fileNum, resetDate_});
}

void ImportedLines::change(LineTable table, const QString& statement, const QString& condition)
{
    file_.exec(statement.arg(tableName(table)) + u" WHERE "_s + selection + condition, definition_.appTypeNum,
               definition_.fileNum, resetDate_);
}

std::vector<Line> ImportedLines::read() const
{
    std::vector<Line> lines;
    // What is stored, other connections read too: lines that span many ids are read in parts side by side, in the
    // order of their ids.
    const QVariantList values{definition_.appTypeNum, definition_.fileNum, resetDate_};
    Statement bounds = file_.prepare(u"SELECT min(id), max(id) FROM pekova WHERE "_s + selection + singleLines);
    for (const QVariant& value : values)
        bounds.append(value);
    bounds.next();
    const std::vector<IdRange> ranges = idRangesBetween(file_, bounds.integer(0), bounds.integer(1));
    std::optional<std::vector<std::vector<Line>>> parts;
    if (ranges.size() > 1 && !file_.isInTransaction()) {
        const QString inPart = selection + singleLines + u" AND id BETWEEN ?4 AND ?5"_s;
        parts = readInParts<std::vector<Line>>(file_.path(), ranges, [&](const DataFile& part, IdRange ids) {
            return readLines(part, Ledger, inPart, values + QVariantList{ids.first, ids.last});
        });
    }
    if (parts) {
        for (std::vector<Line>& part : *parts)
            append(lines, std::move(part));
    } else {
        lines = readFrom(Ledger, singleLines);
    }
    append(lines, readFrom(SummaryDetails, everyLine));
    return lines;
}

void ImportedLines::remove()
{
    const Trace trace("deleteRemainingImportedRows");
    Savepoint whole(file_);
    ImportedBudgets budgets(file_, clock_, resetDate_);
    // One pass over the ledger finds both: giving budgets back changes only their amounts.
    const std::vector<Line> ledger = readFrom(Ledger, u"(LinkTzefiID > 0 OR (IndTzefi AND TzefiID > 0))"_s);
    for (const Line& line : ledger) {
        if (line.linkTzefiId > 0)
            budgets.restore(line);
    }
    for (const Line& line : readFrom(SummaryDetails, u"LinkTzefiID > 0"_s))
        budgets.restore(line);
    budgets.save();
    for (const Line& budget : ledger) {
        if (budget.isBudget && budget.budgetId > 0)
            Budget(file_, clock_).releaseLinesOf(budget.budgetId);
    }
    for (const LineTable table : {Ledger, SummaryDetails})
        change(table, u"DELETE FROM %1"_s, everyLine);
    whole.commit();
}

void ImportedLines::add(std::vector<Line> lines)
{
    const Trace trace("applyImportToLedger");
    Savepoint whole(file_);
    std::erase_if(lines, [&](const Line& line) { return line.date <= resetDate_; });
    if (!std::ranges::is_sorted(lines, {}, &Line::date))
        std::ranges::stable_sort(lines, {}, &Line::date);
    ImportedBudgets budgets(file_, clock_, resetDate_);
    for (Line& line : lines)
        budgets.reduce(line, definition_);
    budgets.save();
    write(std::move(lines), {}, Summaries::TakeKinds);
    whole.commit();
}

void ImportedLines::convertToOrdinary()
{
    Savepoint whole(file_);
    LineInserter ledger(file_, Ledger);
    for (Line& row : readFrom(SummaryDetails, everyLine)) {
        row.summaryId.reset();
        ledger.insert(row);
    }
    change(SummaryDetails, u"DELETE FROM %1"_s, everyLine);
    change(Ledger, u"DELETE FROM %1"_s, summaryLines);
    change(Ledger, u"UPDATE %1 SET relate = 0"_s, everyLine);
    whole.commit();
}

void ImportedLines::detach()
{
    Savepoint whole(file_);
    // Also those that the definition brought before it was used once, whatever their date.
    for (const LineTable table : {Ledger, SummaryDetails})
        file_.exec(u"UPDATE %1 SET relate = NULL, filenum = NULL, apptypenum = NULL "
                   "WHERE relate = ? AND apptypenum = ? AND filenum = ?"_s.arg(tableName(table)),
                   Line::imported, definition_.appTypeNum, definition_.fileNum);
    whole.commit();
}

void ImportedLines::reapply()
{
    const Trace trace("reapplyImportDefinition");
    Savepoint whole(file_);
    std::vector<Line> joining = readFrom(Ledger, singleLines);
    // A line that became a budget would stop being one behind a summary.
    std::erase_if(joining, [&](const Line& line) { return line.isBudget || !isGrouped(line); });
    for (const Line& line : joining)
        LineStore(file_, clock_).remove(line.ref);
    regroup(std::move(joining), Summaries::TakeKinds);
    whole.commit();
}

std::map<LineRef, LineRef> ImportedLines::regroupDetails()
{
    Savepoint whole(file_);
    auto replaced = regroup({}, Summaries::KeepKinds);
    whole.commit();
    return replaced;
}

std::map<LineRef, LineRef> ImportedLines::regroup(std::vector<Line> rows, Summaries summaries)
{
    append(rows, readFrom(SummaryDetails, everyLine));
    change(SummaryDetails, u"DELETE FROM %1"_s, everyLine);
    return write(std::move(rows), readFrom(Ledger, summaryLines), summaries);
}

bool ImportedLines::isGrouped(const Line& line) const
{
    return definition_.side(sideOfAmount(line)).isGrouped();
}

Line ImportedLines::summaryFor(const Line& row) const
{
    const ImportSide& side = definition_.side(sideOfAmount(row));
    Line summary = importedLine(definition_, sideOfAmount(row), clock_.today());
    // A side that is not imported may have no kind, and yet the user can move a row to it.
    if (!summary.kind)
        summary.kind = row.kind;
    summary.isSummary = true;
    summary.date = summary.origDate = row.date;
    summary.confirm = u"[ + ]"_s;
    summary.detail = side.groupsByDetail ? row.detail : dateSummaryDetail(side);
    return summary;
}

std::map<LineRef, LineRef> ImportedLines::write(std::vector<Line> rows, const std::vector<Line>& existing,
                                                Summaries summaries)
{
    LineInserter ledger(file_, Ledger);
    std::map<GroupKey, Group> groups;
    std::vector<Line> singles;
    for (Line& row : rows) {
        row.summaryId.reset();
        if (!isGrouped(row)) {
            singles.push_back(std::move(row));
            continue;
        }
        const Line summary = summaryFor(row);
        groups.try_emplace(keyOf(summary), Group{summary}).first->second.rows.push_back(&row);
    }
    ledger.insertAll(singles);

    LineStore store(file_, clock_);
    for (const Line& old : existing) {
        GroupKey key = keyOf(old);
        // A summary by date is still its day's when the user has renamed it.
        const ImportSide& side = definition_.side(std::get<Side>(key));
        if (summaries == Summaries::KeepKinds && !side.groupsByDetail)
            std::get<QString>(key) = detailKey(dateSummaryDetail(side));
        const auto found = groups.find(key);
        if (found == groups.end() || found->second.summary.summaryId || found->second.replaces || !old.summaryId) {
            store.remove(old.ref);
            continue;
        }
        Group& group = found->second;
        const Line fresh = std::exchange(group.summary, old);
        if (summaries == Summaries::TakeKinds)
            std::tie(group.summary.kind, group.summary.typeNum) = std::tie(fresh.kind, fresh.typeNum);
        sumUp(group);
        if (summaries == Summaries::KeepKinds) {
            // Its rows are imported again, and so is the summary, as a new line.
            store.remove(old.ref);
            group.summary.summaryId.reset();
            group.replaces = old.ref;
        } else if (group.summary != old) {
            store.update(old, group.summary);
        }
    }

    Statement numberSummary = file_.prepare(u"UPDATE pekova SET summaryid = id WHERE id = ?"_s);
    std::vector<Line> details;
    std::map<LineRef, LineRef> replaced;
    for (auto& [key, group] : groups) {
        if (!group.summary.summaryId) {
            sumUp(group);
            group.summary.summaryId = ledger.insert(group.summary);
            numberSummary.bind(group.summary.summaryId).run();
            if (group.replaces)
                replaced[*group.replaces] = {Ledger, *group.summary.summaryId};
        }
        for (Line* row : group.rows) {
            row->summaryId = group.summary.summaryId;
            details.push_back(std::move(*row));
        }
    }
    LineInserter(file_, SummaryDetails).insertAll(details);
    return replaced;
}

std::map<LineRef, LineRef> regroupImportedSummaries(DataFile& file, const Clock& clock)
{
    std::map<LineRef, LineRef> replaced;
    const QString sql = u"SELECT AppTypeNum, FileNum FROM HHHFiles WHERE bUsed AND NOT IndSingleUse "
                        "AND (IndGroupIn OR IndGroupOut OR IndDetailIn OR IndDetailOut)"_s;
    for (Statement row = file.query(sql); row.next();) {
        const auto definition = loadImportDefinition(file, int(row.integer(0)), int(row.integer(1)));
        replaced.merge(ImportedLines(file, clock, definition.value()).regroupDetails());
    }
    return replaced;
}

} // namespace pekova
