#include "entry/NewLines.h"

#include "classification/AutoPairing.h"
#include "core/DataFile.h"
#include "core/Texts.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

namespace pekova {
namespace {

LineRef insertNew(LineStore& store, Line line)
{
    line.origDate = line.date;
    return store.insert(withStoredTexts(std::move(line)));
}

/// A transfer's line carries a running balance of 0, not an empty one.
void zeroBalances(DataFile& host, const QString& schema, LineRef line)
{
    host.exec(u"UPDATE %1 SET total = 0, [like-total] = 0 WHERE id = ?"_s.arg(tableIn(schema, line.table)), line.id);
}

} // namespace

Line withStoredTexts(Line line)
{
    for (QString* text : {&line.confirm, &line.detail, &line.comment, &line.memo})
        *text = text->isEmpty() ? u" "_s : fixQuotes(*text);
    return line;
}

Line withDefaults(Line line, Side side, const Classification& lists)
{
    if (!line.kind)
        line.kind = Kind{side, 0};
    if (line.typeNum == Line::noType)
        line.typeNum = lists.undefinedType(side);
    return line;
}

QString whyKindMisfits(Kind kind, Side side)
{
    if (kind.side == side)
        return {};
    return kind.isIncome() ? u"סיווג חיובי אינו יכול להשתייך להוצאה"_s : u"סיווג שלילי אינו יכול להשתייך להכנסה"_s;
}

void refindResetLine(DataFile& file, BudgetEnding ending)
{
    // A file without a reset line has no history to end.
    if (const OptionalDate resetDate = readResetDate(file))
        updateIpus(file, *resetDate, LineTable::Ledger, ending);
}

LineRef addLineFromDialog(DataFile& file, const Clock& clock, Line line, PairingOf pairing)
{
    const Side side = line.kind.value().side;
    const Pairing rule =
        pairing == PairingOf::OwnFile
            ? AutoPairing::load(file).pairingFor(line.detail, line.comment, side, Classification::load(file))
            : AutoPairing::pairingInFile(file, line.detail, line.comment, side);
    line.kind = rule.kind.value_or(*line.kind);
    line.typeNum = rule.typeNum.value_or(line.typeNum);

    Savepoint change(file);
    LineStore store(file, clock);
    const LineRef added = insertNew(store, line);
    // Whatever its date, a new line finds the reset mark anew and ends the budgets of history. Another file's budgets
    // of history only lose their flags: their remainders and the links to them stay.
    refindResetLine(file, pairing == PairingOf::OwnFile ? BudgetEnding::Whole : BudgetEnding::FlagsOnly);
    change.commit();
    return added;
}

void writeTransfer(const Clock& clock, DataFile& source, const Line& expense, DataFile& target, const Line& income,
                   std::shared_ptr<OpenFile> sourceOpened, std::shared_ptr<OpenFile> targetOpened)
{
    // A file that holds a savepoint open takes the other in, so that the transfer shares that savepoint's fate.
    const bool targetHolds = target.isInTransaction() && !source.isInTransaction();
    DataFile& host = targetHolds ? target : source;
    const Attachment other(host, (targetHolds ? source : target).path(),
                           std::move(targetHolds ? sourceOpened : targetOpened));
    LineStore inHost(host, clock);
    LineStore inOther(other, clock);
    Savepoint change(host);
    const LineRef expenseLine = insertNew(targetHolds ? inOther : inHost, expense);
    const LineRef incomeLine = insertNew(targetHolds ? inHost : inOther, income);
    zeroBalances(host, targetHolds ? other.schema() : QString(), expenseLine);
    zeroBalances(host, targetHolds ? QString() : other.schema(), incomeLine);
    change.commit();
}

} // namespace pekova
