#include "ledger/FirstLoadAhead.h"

#include "core/DataFile.h"
#include "ledger/Ledger.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"

namespace pekova {
namespace {

/// Each reads every so many lines of the copy, on a connection and a thread of its own, and sorts them.
constexpr int linePartCount = 2;

/// Changes whenever another connection has stored a change in the file.
qint64 versionOf(const DataFile& file)
{
    return file.value<qint64>(u"PRAGMA data_version"_s).value();
}

std::vector<Line> readLinesInParts(const QString& path)
{
    std::vector<std::future<std::vector<Line>>> parts;
    for (int part = 0; part < linePartCount; ++part) {
        parts.push_back(std::async(std::launch::async, [path, part] {
            std::vector<Line> lines =
                readLines(*openCopy(path), LineTable::Ledger, u"id % %1 = ?"_s.arg(linePartCount), {part});
            sortCanonically(lines);
            return lines;
        }));
    }
    std::vector<std::vector<Line>> sorted;
    for (std::future<std::vector<Line>>& part : parts)
        sorted.push_back(part.get());
    return mergeCanonically(std::move(sorted));
}

} // namespace

std::unique_ptr<DataFile> openCopy(const QString& path)
{
    auto file = std::make_unique<DataFile>(path, DataFile::Access::ReadOnly);
    // A reading that passes once over the file keeps no page for long.
    file->exec(u"PRAGMA cache_size = -2048"_s);
    return file;
}

CopyAsOpened::CopyAsOpened(const QString& path, const QString& copy)
    : copy_(copy), watch_(openCopy(path)), version_(versionOf(*watch_))
{}

CopyAsOpened::~CopyAsOpened() = default;

bool CopyAsOpened::isLike(const DataFile& file) const
{
    return !file.isInTransaction() && versionOf(*watch_) == version_;
}

FirstLoadAhead::FirstLoadAhead(const QString& path, const QString& copy)
    : copy(path, copy), invalidNumbers(this->copy, hasInvalidNumbers), needsRepairs(this->copy, pekova::needsRepairs),
      badLines(this->copy, [](const DataFile& file) { return hasBadLines(file, LineTable::Ledger); }),
      badHistoryLines(this->copy, [](const DataFile& file) { return hasBadLines(file, LineTable::History); }),
      lines(this->copy, readSortedLines, readLinesInParts)
{}

} // namespace pekova
