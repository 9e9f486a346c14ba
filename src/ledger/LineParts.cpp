#include "ledger/LineParts.h"

#include "ledger/LineStore.h"

#include <algorithm>

namespace pekova {

namespace {

/// Below so many ids, a part's thread and connection would cost more than it saves.
constexpr qint64 idsReadInParts = 20'000;
constexpr int partCount = 4;

} // namespace

std::vector<IdRange> idRanges(const DataFile& file)
{
    Statement bounds = file.query(u"SELECT min(id), max(id) FROM "_s + tableName(LineTable::Ledger));
    bounds.next();
    const qint64 firstId = bounds.integer(0);
    const qint64 lastId = bounds.integer(1);
    if (lastId < idsReadInParts)
        return {IdRange{}};
    // Equal spans of ids hold about as many lines, since ids are given in turn.
    std::vector<IdRange> ranges(partCount);
    for (int part = 1; part < partCount; ++part) {
        const qint64 bound = firstId + (lastId - firstId) * part / partCount;
        ranges[part - 1].last = bound;
        ranges[part].first = bound + 1;
    }
    return ranges;
}

bool anyPart(const DataFile& file, const std::function<bool(const DataFile&, IdRange)>& check)
{
    const std::vector<IdRange> ranges = idRanges(file);
    if (ranges.size() > 1 && !file.isInTransaction()) {
        if (const auto found = readInParts(file.path(), ranges, check))
            return std::ranges::count(*found, true) > 0;
    }
    return check(file, {});
}

} // namespace pekova
