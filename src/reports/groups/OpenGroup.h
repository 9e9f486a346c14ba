#pragma once

#include "accounts/MergedAccounts.h"
#include "core/OpenFile.h"
#include "core/Services.h"
#include "reports/groups/FileGroups.h"

namespace pekova {

/// Which files a report covers, and in what terms.
struct GroupView {
    std::vector<GroupFile> files;
    /// Without one, every file keeps its own currency.
    std::optional<Currency> currency;

    static GroupView of(const MergedAccounts& merged);
};

/// The files of a group that can be read, open for reading: their lines do not change. One of an older schema is
/// brought up to date first, and keeps its lock while the group is open.
struct OpenGroup {
    // One entry for each included file.
    std::vector<std::unique_ptr<OpenFile>> files;
    std::vector<size_t> positionsInGroup;
    MergedAccounts merged;

    /// A file that is missing, damaged, held by another program or too new is named to the user and left out. Throws
    /// Failure when none is left.
    static OpenGroup open(Services services, const GroupView& view);

    const DataFile& file(size_t account) const { return files.at(account)->file(); }
};

/// The accounts' names with the separator between them.
QString accountNames(const MergedAccounts& merged, const QString& separator);
/// The names joined by commas and cut to a length that leaves room in a file name: what the merged file and the
/// exported page are called by.
QString mergedTitles(const MergedAccounts& merged);

} // namespace pekova
