#pragma once

#include "reports/Periods.h"
#include "reports/groups/GroupLists.h"
#include "reports/groups/OpenGroup.h"

#include <QTemporaryDir>

namespace pekova {

/// The lines of a group in one data file, which goes with this object. A report window's working file stands in the
/// work folder under the titles of its files, where a file of that name that was there before gives way to it; any
/// other lies in a folder of its own.
///
/// For the account k, `pekova<k>` holds its lines in the view's currency and `Credits<k>` its credit periods. `pekova`
/// joins the former, and `NonConvertedpekova` holds the same lines in their own currencies. A line's `zee` is its k and
/// `FileSource` its file. No amount has passed its account's factor: readers take that from `mergedBanks`.
class MergedFile {
public:
    /// Is called again and again while the files are merged, so that a window can show that it works.
    using Step = std::function<void()>;

    /// A line is converted at the rate of the last day of its period. Throws Failure.
    MergedFile(
        Services services, GroupView view, PeriodType ratePeriod = PeriodType::Day, const Step& step = [] {});
    /// The working file of a report window, of the files of a group that is open already.
    MergedFile(
        Services services, const OpenGroup& group, PeriodType ratePeriod = PeriodType::Day, const Step& step = [] {});
    ~MergedFile();
    MergedFile(const MergedFile&) = delete;
    MergedFile& operator=(const MergedFile&) = delete;

    /// Reads the group's files again; file() stays the same connection. Throws Failure.
    void rebuild(const Step& step = [] {});
    /// Reads the group's files again, and converts the lines at the rates of the last days of those periods.
    void rebuild(
        PeriodType ratePeriod, const Step& step = [] {});

    /// Brings the lines that were read last to the rates of the last days of those periods, and the kinds and types
    /// to what the files hold now: what the bank report hands on is what its page shows. Throws Failure.
    void update(
        PeriodType ratePeriod, const Step& step = [] {});

    DataFile& file() const { return *file_; }
    const MergedAccounts& merged() const { return merged_; }
    const GroupLists& lists() const { return lists_; }

    /// Writes the lines, the lists and the combined credit as an ordinary data file. Throws Failure.
    void saveAsDataFile(const QString& path) const;
    /// A copy for a read-only ledger or a report, which may outlive this process, named after the files followed by
    /// `ending`. It replaces the last copy of that name.
    QString saveLastingCopy(const QString& ending = u" - פקובה מאוחד.qdlx"_s) const;

private:
    void create(const QString& path, const OpenGroup& group, const Step& step);
    void fill(const OpenGroup& group, const Step& step);
    void copyAccount(size_t account, const Step& step);
    /// While the account's file is known as `source`.
    void copyLists(size_t account);
    void convertAgain(size_t account, const Step& step);
    void convertLines(const QString& table, Currency from, const Step& step);

    Services services_;
    GroupView view_;
    PeriodType ratePeriod_;
    std::optional<QTemporaryDir> folder_;
    std::unique_ptr<DataFile> file_;
    MergedAccounts merged_;
    GroupLists lists_;
};

} // namespace pekova
