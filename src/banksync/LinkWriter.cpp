#include "banksync/LinkWriter.h"

#include "classification/Classification.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "core/Schema.h"
#include "ledger/LineDeletion.h"
#include "platform/Clock.h"
#include "platform/Failure.h"

namespace pekova {

namespace {

QString orBlank(const QString& text)
{
    return text.trimmed().isEmpty() ? u" "_s : text.trimmed();
}

} // namespace

Line LinkWriter::stored(LineRef line) const
{
    if (auto found = store_.find(line))
        return *found;
    throw Failure(u"השורה אינה קיימת עוד בקובץ"_s);
}

Line LinkWriter::plainLine(QDate date, double amount, const QString& detail) const
{
    const Side side = amount < 0 ? Side::Expense : Side::Income;
    return {.kind = Kind{side, 0},
            .date = date,
            .origDate = date,
            .confirm = u" "_s,
            .detail = orBlank(detail),
            .comment = u" "_s,
            .memo = noColourMemo,
            .in = roundAmount(std::max(amount, 0.0)),
            .out = roundAmount(std::max(-amount, 0.0)),
            .typeNum = lists_.undefinedType(side)};
}

LineRef LinkWriter::addLine(const BankRow& row, Texts texts)
{
    Line line = plainLine(row.date, -std::abs(row.out), row.description);
    line.confirm = orBlank(row.confirm);
    if (texts == Texts::AsWritten) {
        const auto asWritten = [](const QString& text) { return text.isEmpty() ? u" "_s : text; };
        line.confirm = asWritten(row.confirm);
        line.detail = asWritten(row.description);
    }
    line.in = row.in;
    line.out = row.out;
    return store_.insert(line);
}

void LinkWriter::change(const Line& before, const Line& after)
{
    store_.update(before, after);
    if (before.linkTzefiId > 0 && !sameAmount(amountOf(before), amountOf(after)))
        budget_.addToRemainder(before.linkTzefiId, amountOf(before) - amountOf(after));
    if (!before.isSummary || !before.summaryId)
        return;

    file_.exec(u"UPDATE pekova_summary_details SET [date] = ?, modifDate = ? WHERE summaryid = ?"_s, after.date,
               clock_.today(), before.summaryId);
    if (const double difference = (after.in - after.out) - (before.in - before.out); toAgorot(difference) != 0) {
        Line detail = plainLine(*after.date, difference, u"שורת איזון יתרה לשורת סיכום"_s);
        detail.ref.table = LineTable::SummaryDetails;
        detail.relate = Line::imported;
        detail.summaryId = before.summaryId;
        detail.fileNum = before.fileNum;
        detail.appTypeNum = before.appTypeNum;
        // The balancing row is written without a comment and without a memo: both stay Null.
        file_.exec(u"UPDATE pekova_summary_details SET comment = NULL, memo = NULL WHERE id = ?"_s,
                   store_.insert(detail).id);
    }
}

void LinkWriter::setDate(LineRef line, QDate date)
{
    const Line before = stored(line);
    Line after = before;
    after.date = date;
    change(before, after);
}

void LinkWriter::postpone(LineRef ref, QDate date, QDate comingResetDate)
{
    const Line line = stored(ref);
    const QString passed =
        u" AND %1 <= ? AND kind IN (SELECT id FROM category WHERE NOT ifnull(isOpenInvoice, 0))"_s.arg(
            dayOf(u"[date]"_s));
    file_.exec(u"UPDATE pekova SET relate = 0 WHERE id = ?"_s + passed, ref.id, comingResetDate);
    if (line.isSummary)
        file_.exec(u"UPDATE pekova_summary_details SET relate = 0 WHERE summaryid = ?"_s + passed, line.summaryId,
                   comingResetDate);
    setDate(ref, date);
}

RowLink LinkWriter::link(const std::vector<LineRef>& lines, const std::vector<int>& rows, const BankRows& bank)
{
    RowLink link{lines, rows, {}};
    for (const LineRef ref : lines) {
        if (const Line line = stored(ref); line.budgetId != 0)
            link.budgets.push_back(release(line));
        const Line before = stored(ref);
        Line after = before;
        after.date = bank[rows.front()].date;
        if (lines.size() == 1) {
            after.in = after.out = 0;
            after.inAsStored = after.outAsStored = std::nullopt;
            for (const int row : rows) {
                after.in = roundAmount(after.in + bank[row].in);
                after.out = roundAmount(after.out + bank[row].out);
            }
            // As the bank's grid shows it.
            if (rows.size() == 1 && before.confirm.trimmed().isEmpty())
                after.confirm = bank[rows.front()].confirm;
        }
        change(before, after);
    }
    return link;
}

ReleasedBudget LinkWriter::release(const Line& budgetLine)
{
    ReleasedBudget released{budgetLine, {}, budget_.subtractedFrom(budgetLine.budgetId)};
    for (const LineTable table : {LineTable::Ledger, LineTable::History, LineTable::SummaryDetails}) {
        for (const Line& line : readLines(file_, table, u"LinkTzefiID = ?"_s, {budgetLine.budgetId}))
            released.subtractedLines.push_back(line.ref);
    }
    budget_.unmark(budgetLine.ref);
    return released;
}

void LinkWriter::restore(const ReleasedBudget& released)
{
    const Line& budget = released.line;
    file_.exec(
        u"UPDATE pekova SET IndTzefi = ?, relate = ?, IndAutoSelect = ?, TzefiID = ?, realtzefi = ? WHERE id = ?"_s,
        budget.isBudget, budget.relate, budget.isAutoSubtManual, budget.budgetId, budget.realtzefi, budget.ref.id);
    for (const LineRef line : released.subtractedLines) {
        file_.exec(u"UPDATE %1 SET LinkTzefiID = ? WHERE id = ? AND LinkTzefiID = -1"_s.arg(tableName(line.table)),
                   budget.budgetId, line.id);
    }
    // Its lines may have been changed or deleted while they had no budget.
    budget_.addToRemainder(budget.budgetId, released.subtracted - budget_.subtractedFrom(budget.budgetId));
}

void LinkWriter::cancel(const RowLink& link)
{
    for (const LineRef ref : link.lines) {
        const auto current = store_.find(ref);
        if (!current)
            continue;
        const auto original = store_.find({LineTable::Temporary, ref.id});
        if (!original) {
            deleteStoredLines(file_, clock_, std::span(&*current, 1));
            continue;
        }
        Line after = *current;
        after.in = original->in;
        after.out = original->out;
        after.inAsStored = original->inAsStored;
        after.outAsStored = original->outAsStored;
        after.confirm = original->confirm;
        after.date = original->date;
        change(*current, after);
    }
    for (const ReleasedBudget& released : link.budgets)
        restore(released);
}

} // namespace pekova
