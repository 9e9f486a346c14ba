#pragma once

#include "platform/IniFile.h"

#include <optional>
#include <vector>

namespace pekova {

/// An ODBC data source, with the names that its backup file uses.
struct OdbcSource {
    QString name;
    /// "HKEY_LOCAL_MACHINE" is the system's odbc.ini; any other text is the user's.
    QString hkey;
    /// These two mean something only in a Windows registry, and are carried along.
    QString location;
    QString samDesired;

    QString description;
    QString server;
    QString driver;
    QString database;
    QString lastUser;

    /// Where the source belongs, for messages.
    QString path() const { return hkey + u'\\' + location + u'\\' + name; }
};

/// The data sources of this computer: the system's, then the user's.
std::vector<OdbcSource> installedOdbcSources();
/// The source with the values that its file holds now; nothing when the file no longer holds the source.
std::optional<OdbcSource> asInstalledNow(OdbcSource source);
bool isInstalled(const OdbcSource& source);
/// Creates the source, or overwrites its values and keeps its others. False when it could not be written.
bool install(const OdbcSource& source);

/// The backup file: one section for each source.
class OdbcBackup {
public:
    explicit OdbcBackup(QString path) : ini_(std::move(path)) {}

    std::vector<OdbcSource> sources() const;
    void store(const OdbcSource& source);

private:
    IniFile ini_;
};

} // namespace pekova
