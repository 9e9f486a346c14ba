#include "ledger/History.h"

#include "classification/Classification.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"
#include "platform/Trace.h"

namespace pekova {

namespace {

const QString travellingColumns =
    u"kind, [date], confirm, detail, [in], [out], TOTAL, [LIKE-TOTAL], zee, memo, relate, IndTzefi, TypeNum, "
    u"ConstantLineNum, appTypeNum, FileNum, TzefiID, LinkTzefiID, IndAutoSelect, origDate, refDate, modifDate, "
    u"comment, ownForeColor, ownBackColor, Is_Summary, SummaryID, RealTzefi"_s;

} // namespace

bool History::isEmpty() const
{
    return !file_.exists(u"SELECT 1 FROM pekovaH"_s);
}

void History::moveLinesBefore(QDate date)
{
    const Trace trace("moveToHistory");
    const auto balancing = findBalancingLine();
    if (!file_.exists(u"SELECT 1 FROM pekova WHERE [date] < ? AND id <> ?"_s, date,
                      balancing ? balancing->ref.id : 0)) {
        const bool foundBalancing = balancing && balancing->date < date;
        warn(u"אין בפקובה שורות עד תאריך זה"_s + (foundBalancing ? u" (מלבד שורת העברה מהיסטוריה)"_s : QString()),
             u"העברת שורות"_s);
        return;
    }
    Savepoint change(file_);
    const OptionalDate resetDate = readResetDate(file_);
    transfer(LineTable::Ledger, LineTable::History, u"[date] < ?"_s, date);
    // The old balancing line may have been the reset line.
    if (resetDate && !readResetDate(file_))
        updateIpus(file_, *resetDate);
    change.commit();
}

void History::restoreLinesFrom(QDate date)
{
    const Trace trace("restoreFromHistory");
    if (!file_.exists(u"SELECT 1 FROM pekovaH WHERE [date] >= ?"_s, date)) {
        warn(u"אין בהיסטוריה שורות מתאריך זה והלאה"_s, u"שחזור שורות"_s);
        return;
    }
    Savepoint change(file_);
    const OptionalDate resetDate = readResetDate(file_);
    transfer(LineTable::History, LineTable::Ledger, u"[date] >= ?"_s, date);
    if (resetDate)
        updateIpus(file_, *resetDate);
    change.commit();
}

std::optional<Line> History::findBalancingLine() const
{
    // Beside an empty history such a line came from another file, and is money like any other.
    const auto found = readLines(file_, LineTable::Ledger, u"detail = ?"_s, {historyBalanceDetail});
    if (found.empty() || isEmpty())
        return {};
    return std::ranges::min(found, comesBefore);
}

qint64 History::netOf(LineTable table, const QString& condition, QDate date) const
{
    qint64 total = 0;
    Statement row = file_.prepare(u"SELECT [in], [out] FROM %1 WHERE %2"_s.arg(tableName(table), condition));
    for (row.bind(date); row.next();)
        total += toAgorot(row.amount(0)) - toAgorot(row.amount(1));
    return total;
}

void History::transfer(LineTable from, LineTable to, const QString& condition, QDate date)
{
    // The new balancing line is the old one plus what travels, rather than the sum of the whole history: a history
    // that holds lines no balancing line stood for must not shift every balance of the ledger.
    qint64 total = 0;
    if (const auto balancing = findBalancingLine()) {
        total = toAgorot(balancing->in) - toAgorot(balancing->out);
        LineStore(file_, services_.clock).remove(balancing->ref);
    }
    const qint64 travelling = netOf(from, condition, date);
    total += to == LineTable::History ? travelling : -travelling;
    file_.exec(u"INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY id"_s.arg(tableName(to), travellingColumns,
                                                                                   tableName(from), condition),
               date);
    file_.exec(u"DELETE FROM %1 WHERE %2"_s.arg(tableName(from), condition), date);
    if (!isEmpty())
        addBalancingLine(date.addDays(-1), total);
}

void History::addBalancingLine(QDate date, qint64 total)
{
    const Side side = total >= 0 ? Side::Income : Side::Expense;
    Line line{.kind = Kind{side, 0},
              .date = date,
              .origDate = date,
              .confirm = u" "_s,
              .detail = historyBalanceDetail,
              .typeNum = Classification::load(file_).undefinedType(side)};
    (side == Side::Income ? line.in : line.out) = fromAgorot(std::abs(total));
    LineStore(file_, services_.clock).insert(line);
}

void History::warn(const QString& text, const QString& title) const
{
    services_.prompts.show({.text = text, .icon = Message::Icon::Warning, .title = title});
}

} // namespace pekova
