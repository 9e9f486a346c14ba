#include "ledger/FirstLoadAhead.h"

#include "core/DataFile.h"
#include "ledger/Ledger.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"

namespace pekova {

std::unique_ptr<DataFile> openCopy(const QString& path)
{
    auto file = std::make_unique<DataFile>(path, DataFile::Access::ReadOnly);
    // A reading that passes once over the file keeps no page for long.
    file->exec(u"PRAGMA cache_size = -2048"_s);
    return file;
}

CopyAsOpened::CopyAsOpened(const QString& path, const QString& copy)
    : copy_(copy), watch_(openCopy(path)), version_(watch_->dataVersion())
{}

CopyAsOpened::~CopyAsOpened() = default;

bool CopyAsOpened::isLike(const DataFile& file) const
{
    return !file.isInTransaction() && watch_->dataVersion() == version_;
}

FirstLoadAhead::FirstLoadAhead(const QString& path, const QString& copy)
    : copy(path, copy), invalidNumbers(this->copy, hasInvalidNumbers), needsRepairs(this->copy, pekova::needsRepairs),
      badLines(this->copy, [](const DataFile& file) { return hasBadLines(file, LineTable::Ledger); }),
      badHistoryLines(this->copy, [](const DataFile& file) { return hasBadLines(file, LineTable::History); }),
      lines(this->copy, readSortedLines)
{}

} // namespace pekova
