#include "ledger/Ledger.h"

#include "core/DataFile.h"
#include "core/FileDefaults.h"
#include "ledger/LineParts.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"

#include <chrono>
#include <future>

namespace pekova {
namespace {

/// How often a window that waits for the parts hears of it: well within a turn of its ring.
constexpr int stepMilliseconds = 20;

/// Each part is read and sorted on a thread of its own. Empty when a part failed, or a change reached the file while
/// they were read.
std::optional<std::vector<Line>> readSortedInParts(const DataFile& file, const std::vector<IdRange>& ranges,
                                                   const std::function<void()>& step)
{
    auto reading = std::async(std::launch::async, [path = file.path(), &ranges] {
        return readInParts<std::vector<Line>>(path, ranges, [](const DataFile& part, IdRange ids) {
            std::vector<Line> lines = readLines(part, LineTable::Ledger, inIdRange, {ids.first, ids.last});
            sortCanonically(lines);
            return lines;
        });
    });
    // Meanwhile the memory of the merged lines is made ready, which would otherwise hold up the merge.
    std::vector<Line> room;
    const size_t count = file.value<size_t>(u"SELECT count(*) FROM "_s + tableName(LineTable::Ledger)).value_or(0);
    room.reserve(count + spareLines);
    room.resize(count);
    // The window that waits shows that it does.
    while (step && reading.wait_for(std::chrono::milliseconds(stepMilliseconds)) != std::future_status::ready)
        step();
    auto sorted = reading.get();
    if (!sorted)
        return std::nullopt;
    return mergeCanonically(std::move(*sorted), std::move(room));
}

} // namespace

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

std::vector<Line> readSortedLines(const DataFile& file, const std::function<void()>& step)
{
    // Other connections see only what is stored.
    if (const std::vector<IdRange> ranges = idRanges(file); ranges.size() > 1 && !file.isInTransaction()) {
        if (auto lines = readSortedInParts(file, ranges, step))
            return std::move(*lines);
    }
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
