#include "ledger/LineParts.h"

#include "ledger/LineStore.h"

#include <algorithm>
#include <thread>

namespace pekova {

namespace {

/// Below so many ids, a part's thread and connection would cost more than it saves.
constexpr qint64 idsReadInParts = 20'000;

/// The checks and the lines of a first load are read side by side, each in this many parts, which leaves a processor
/// or two to the rest of the program. Beyond eight parts they mostly wait for one another.
int partCount()
{
    return std::clamp(int(std::thread::hardware_concurrency()) - 2, 2, 8);
}

/// Equal spans of ids, which hold about as many lines where the lines fill their span.
std::vector<IdRange> equalSpans(qint64 firstId, qint64 lastId)
{
    const int count = partCount();
    std::vector<IdRange> ranges(count);
    for (int part = 1; part < count; ++part) {
        // In 128 bits, since a file written by another tool may hold ids anywhere in the 64 bits' range.
        const auto bound = qint64(firstId + (__int128(lastId) - firstId) * part / count);
        ranges[part - 1].last = bound;
        ranges[part].first = bound + 1;
    }
    return ranges;
}

/// Ids are given in turn, but the id of a deleted line is never given again, and every import deletes the lines that
/// it replaces: spans of ids that no line has open up, and equal spans would leave a few parts all the work. Where the
/// lines fill less of their span, each bound is the id of the line at its place, found in one pass over the ids.
std::vector<IdRange> rangesOf(const DataFile& file, qint64 firstId, qint64 lastId, qint64 lines)
{
    constexpr int filledTenths = 9;
    if (lines * 10 >= (__int128(lastId) - firstId + 1) * filledTenths)
        return equalSpans(firstId, lastId);
    const int count = int(std::clamp<qint64>(lines, 1, partCount()));
    std::vector<IdRange> ranges(count);
    Statement next = file.prepare(
        u"SELECT id FROM %1 WHERE id >= ? ORDER BY id LIMIT 1 OFFSET ?"_s.arg(tableName(LineTable::Ledger)));
    qint64 from = firstId;
    for (int part = 1; part < count; ++part) {
        // The last line of this part, counted on from the first one after the part before.
        const bool found = next.bind(from, lines * part / count - lines * (part - 1) / count - 1).next();
        // Where lines were deleted meanwhile, what remains is the last part's.
        if (!found || next.integer(0) == std::numeric_limits<qint64>::max()) {
            ranges.resize(part);
            break;
        }
        ranges[part - 1].last = next.integer(0);
        ranges[part].first = from = next.integer(0) + 1;
    }
    return ranges;
}

} // namespace

std::unique_ptr<DataFile> openForOnePass(const QString& path)
{
    auto file = std::make_unique<DataFile>(path, DataFile::Access::ReadOnly);
    // A reading that passes once over the file keeps no page for long.
    file->exec(u"PRAGMA cache_size = -2048"_s);
    return file;
}

std::vector<IdRange> idRanges(const DataFile& file)
{
    // Apart, each bound is read from the end of the table's tree; together, they would take a pass over every line.
    // A count takes none either.
    const QString table = tableName(LineTable::Ledger);
    Statement bounds = file.query(
        u"SELECT (SELECT min(id) FROM %1), (SELECT max(id) FROM %1), (SELECT count(*) FROM %1)"_s.arg(table));
    bounds.next();
    const qint64 lastId = bounds.integer(1);
    return lastId < idsReadInParts ? std::vector{IdRange{}}
                                   : rangesOf(file, bounds.integer(0), lastId, bounds.integer(2));
}

std::vector<IdRange> idRangesBetween(const DataFile& file, qint64 firstId, qint64 lastId)
{
    if (lastId - firstId < idsReadInParts)
        return {IdRange{}};
    const auto lines = file.value<qint64>(
        u"SELECT count(*) FROM %1 WHERE id BETWEEN ? AND ?"_s.arg(tableName(LineTable::Ledger)), firstId, lastId);
    return rangesOf(file, firstId, lastId, lines.value_or(0));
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
