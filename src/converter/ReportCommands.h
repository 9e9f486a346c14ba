#pragma once

#include "converter/Job.h"
#include "platform/IniFile.h"

#include <vector>

namespace pekova {

/// The three folders from which every report command is built, each ending in a separator.
struct ReportFolders {
    QString generator;
    QString reports;
    QString exports;

    bool isComplete() const { return !generator.isEmpty() && !reports.isEmpty() && !exports.isEmpty(); }
};

/// Has the accounting package's report generator write one report of one company into a text file.
struct ReportCommand {
    /// "COMMAND" and a number; empty until the command is saved.
    QString key;
    QString company;
    QString report;
    QString description;
    QString commandLine;

    /// The program and its arguments. The stored line quotes nothing, so it is cut at its fixed pieces, not at blanks.
    QStringList words() const;
};

/// The report commands and their folders, kept in the section HASH of trovix.ini. Changes are written at once.
class ReportCommands {
public:
    static inline const QString foldersMissing = u"יש להגדיר את כל התיקיות לפני שמירה"_s;

    explicit ReportCommands(QString path) : ini_(std::move(path)) {}

    /// Writes the counter where the file has none yet.
    void keepCounter();

    ReportFolders folders() const;
    /// Stores the folders and rebuilds every command with them.
    void setFolders(const ReportFolders& folders);

    /// In the order of their numbers.
    std::vector<ReportCommand> all() const;
    std::optional<ReportCommand> find(const QString& key) const;
    /// Updates the command that has the key, or adds a new one, and gives it as stored. Throws Failure when refused.
    ReportCommand save(ReportCommand command);
    void remove(const QString& key);

    /// A job, without a number, that runs the command and converts the file that it writes.
    Job jobFor(const ReportCommand& command) const;

private:
    int lastIndex() const;

    IniFile ini_;
};

} // namespace pekova
