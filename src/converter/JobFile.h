#pragma once

#include "converter/Job.h"
#include "platform/IniFile.h"

#include <vector>

namespace pekova {

/// What the main window edits and trovix.ini keeps.
struct JobList {
    std::vector<Job> jobs;
    /// The highest job number handed out; the number of a removed job is not used again.
    int lastJobNumber = 1;
    QString targetFolder;
    bool runCommandLines = false;
    QStringList commandLines;
    /// A shared copy of the file is kept in the data folder.
    bool saveInPekovaimFolder = false;

    bool operator==(const JobList&) const = default;
};

/// trovix.ini, read in any of its five forms and written in the latest. The import reads its jobs here as well.
class JobFile {
public:
    static constexpr auto fileName = "trovix.ini";

    explicit JobFile(QString path) : ini_(std::move(path)) {}

    const QString& path() const { return ini_.path(); }
    /// False for a file written by a later version, which has no jobs that can be read.
    bool hasKnownForm() const;
    bool keepsSharedCopy() const;
    std::vector<Job> jobs() const;

    /// Reads everything. A file from before jobs had numbers gains its counter.
    JobList load();
    /// Throws Failure, having written nothing, when a job holds a comma that its line cannot carry.
    void save(const JobList& list);

private:
    IniFile ini_;
};

} // namespace pekova
