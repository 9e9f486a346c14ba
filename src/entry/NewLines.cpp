#include "entry/NewLines.h"

#include "classification/AutoPairing.h"
#include "core/DataFile.h"
#include "core/Texts.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

namespace pekova {
namespace {

LineRef insertNew(DataFile& file, const Clock& clock, Line line)
{
    line.origDate = line.date;
    return LineStore(file, clock).insert(withStoredTexts(std::move(line)));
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
    const OptionalDate resetDate = readResetDate(file);
    const LineRef added = insertNew(file, clock, line);
    if (resetDate && line.date <= resetDate)
        updateIpus(file, *resetDate);
    change.commit();
    return added;
}

void writeTransfer(const Clock& clock, DataFile& source, const Line& expense, DataFile& target, const Line& income)
{
    Savepoint sourceChange(source);
    Savepoint targetChange(target);
    const LineRef written = insertNew(source, clock, expense);
    insertNew(target, clock, income);
    sourceChange.commit();
    try {
        targetChange.commit();
    } catch (...) {
        LineStore(source, clock).remove(written);
        throw;
    }
}

} // namespace pekova
