#include "ledger/Ledger.h"

#include "core/FileDefaults.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

namespace pekova {

Ledger readLedger(const DataFile& file, std::vector<Line> lines)
{
    return {.lines = std::move(lines),
            .classification = Classification::load(file),
            .autoPairing = AutoPairing::load(file),
            .credit = CreditLines::load(file),
            .resetDate = readResetDate(file),
            .coloringRules = fileDefault<QString>(file, u"ColoringRules"_s).value_or(QString())};
}

Ledger readLedger(const DataFile& file)
{
    return readLedger(file, readSortedLines(file));
}

std::vector<Line> readSortedLines(const DataFile& file)
{
    std::vector<Line> lines = readLines(file, LineTable::Ledger);
    sortCanonically(lines);
    return lines;
}

void applyAutoPair(const Ledger& ledger, Line& line)
{
    const Side side = line.kind ? line.kind->side : Side::Expense;
    const Pairing pairing = ledger.autoPairing.pairingFor(line.detail, line.comment, side, ledger.classification);
    if (pairing.kind)
        line.kind = pairing.kind;
    line.typeNum = pairing.typeNum.value_or(line.typeNum);
}

} // namespace pekova
