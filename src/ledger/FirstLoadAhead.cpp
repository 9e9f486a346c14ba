#include "ledger/FirstLoadAhead.h"

#include "core/DataFile.h"
#include "ledger/Ledger.h"
#include "ledger/LineStore.h"
#include "ledger/Repairs.h"
#include "ledger/ResetLine.h"

namespace pekova {

namespace {

/// In the order of FirstCheck.
const std::array<std::function<bool(const DataFile&, IdRange)>, 6>& firstChecks()
{
    static const std::array<std::function<bool(const DataFile&, IdRange)>, 6> checks{
        hasInvalidNumbers,
        needsRepairs,
        [](const DataFile& file, IdRange ids) { return hasBadLines(file, LineTable::Ledger, ids); },
        [](const DataFile& file, IdRange ids) { return hasBadLines(file, LineTable::History, ids); },
        hasBlankReferences,
        hasNewLineMarks};
    return checks;
}

/// What each check finds in the ranges of the file's lines.
std::vector<bool> checkInParts(const DataFile& file)
{
    const auto checkRange = [](const DataFile& part, IdRange ids) {
        std::vector<bool> found;
        for (const auto& check : firstChecks())
            found.push_back(check(part, ids));
        return found;
    };
    const std::vector<IdRange> ranges = idRanges(file);
    std::optional<std::vector<std::vector<bool>>> parts;
    if (ranges.size() > 1)
        parts = readInParts<std::vector<bool>>(file.path(), ranges, checkRange);
    if (!parts)
        return checkRange(file, {});
    std::vector<bool> found(firstChecks().size(), false);
    for (const std::vector<bool>& part : *parts) {
        for (size_t check = 0; check < found.size(); ++check)
            found[check] = found[check] || part[check];
    }
    return found;
}

} // namespace

CopyAsOpened::CopyAsOpened(const QString& path, const QString& copy)
    : copy_(copy), watch_(openForOnePass(path)), version_(watch_->dataVersion())
{}

CopyAsOpened::~CopyAsOpened() = default;

bool CopyAsOpened::isLike(const DataFile& file) const
{
    return !file.isInTransaction() && watch_->dataVersion() == version_;
}

FirstLoadAhead::FirstLoadAhead(const QString& path, const QString& copy)
    : copy(path, copy), checks(this->copy, checkInParts), lacksResetLine(this->copy, pekova::lacksResetLine),
      withoutLines(this->copy, [](const DataFile& file) { return readLedger(file, {}); }),
      lines(this->copy, [](const DataFile& file) { return readSortedLines(file); }),
      resetMarks(this->copy, readResetMarks)
{}

bool FirstLoadAhead::finds(FirstCheck check, const DataFile& file)
{
    if (!copy.isLike(file))
        return anyPart(file, firstChecks()[size_t(check)]);
    if (!found_)
        found_ = checks.take(file);
    return (*found_)[size_t(check)];
}

} // namespace pekova
