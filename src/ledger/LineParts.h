#pragma once

#include "core/DataFile.h"

#include <future>
#include <limits>

namespace pekova {

/// The lines of a table whose ids lie between two bounds: a part that a thread reads or checks beside the others.
struct IdRange {
    qint64 first = std::numeric_limits<qint64>::min();
    qint64 last = std::numeric_limits<qint64>::max();

    /// Of the parts, the one that also takes what holds no lines, such as the lists and the file's settings.
    bool holdsTheRest() const { return first == std::numeric_limits<qint64>::min(); }
};

/// The SQL condition of a line in the range, on the values ?1 and ?2, which take `first` and `last`.
inline const QString inIdRange = u"id BETWEEN ?1 AND ?2"_s;

/// Opens the file for reading on a connection of its own that passes once over it, and so keeps few of its pages.
std::unique_ptr<DataFile> openForOnePass(const QString& path);

/// Ranges that together take every id, with about as many of the ledger's lines each. A small ledger is one range,
/// since threads and connections of their own would cost it more than they save.
std::vector<IdRange> idRanges(const DataFile& file);
/// The same for lines whose ids lie between the two, such as those that one import wrote.
std::vector<IdRange> idRangesBetween(const DataFile& file, qint64 firstId, qint64 lastId);

/// What `read` gives for each range, each read on a connection and a thread of its own, in one transaction. Empty
/// when a part failed, or a change reached the file while they were read, so that they did not all read one state.
template <typename Result>
std::optional<std::vector<Result>> readInParts(const QString& path, const std::vector<IdRange>& ranges,
                                               const std::function<Result(const DataFile&, IdRange)>& read)
{
    struct Part {
        std::unique_ptr<DataFile> file;
        qint64 version = 0;
        Result result;
    };
    std::vector<std::future<Part>> reading;
    for (const IdRange range : ranges) {
        reading.push_back(std::async(std::launch::async, [&path, &read, range] {
            auto file = openForOnePass(path);
            file->exec(u"BEGIN"_s);
            const qint64 version = file->dataVersion();
            Result result = read(*file, range);
            file->exec(u"COMMIT"_s);
            return Part{std::move(file), version, std::move(result)};
        }));
    }
    std::vector<Part> parts;
    bool failed = false;
    for (std::future<Part>& part : reading) {
        try {
            parts.push_back(part.get());
        } catch (const std::exception&) {
            failed = true;
        }
    }
    std::vector<Result> results;
    for (Part& part : parts) {
        if (part.file->dataVersion() != part.version)
            failed = true;
        results.push_back(std::move(part.result));
    }
    if (failed)
        return std::nullopt;
    return results;
}

/// Whether `check` finds something in any range of the file's lines, the ranges checked side by side. A file that
/// has a change under way is checked on its own connection, which alone sees that change.
bool anyPart(const DataFile& file, const std::function<bool(const DataFile&, IdRange)>& check);

} // namespace pekova
