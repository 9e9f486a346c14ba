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

/// Equal spans of ids hold about as many lines, since ids are given in turn.
std::vector<IdRange> rangesOf(qint64 firstId, qint64 lastId)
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
    const QString table = tableName(LineTable::Ledger);
    Statement bounds = file.query(u"SELECT (SELECT min(id) FROM %1), (SELECT max(id) FROM %1)"_s.arg(table));
    bounds.next();
    const qint64 lastId = bounds.integer(1);
    return lastId < idsReadInParts ? std::vector{IdRange{}} : rangesOf(bounds.integer(0), lastId);
}

std::vector<IdRange> idRangesBetween(qint64 firstId, qint64 lastId)
{
    return lastId - firstId < idsReadInParts ? std::vector{IdRange{}} : rangesOf(firstId, lastId);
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
