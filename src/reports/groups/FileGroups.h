#pragma once

#include <QString>

#include <vector>

namespace pekova {

class Prompts;
class Settings;

struct GroupFile {
    QString path;
    /// See accounts/Conversion.h. It is not stored.
    double factor = 0;
};

/// Data files that are reported together.
struct FileGroup {
    QString name;
    std::vector<GroupFile> files;
    /// Empty when the group has no password.
    QString passwordHash;
};

/// The user's groups, which are kept in merge.ini. The first is the default one.
struct FileGroups {
    std::vector<FileGroup> groups;
    /// Reports over a group carry its name.
    bool useGroupName = false;

    /// Tells the user of every file that no longer exists, and drops it.
    static FileGroups readIni(const Settings& settings, Prompts& prompts);
    /// Throws Failure, which leaves the old file.
    void save(const Settings& settings) const;
};

} // namespace pekova
