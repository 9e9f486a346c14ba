#pragma once

#include "platform/IniFile.h"

namespace pekova {

/// The user's settings: pekova.ini and the folder that holds it.
class Settings : public IniFile {
public:
    /// The settings of the user who runs this process. Creates their folder.
    Settings();

    /// The path of another file in the settings folder.
    QString pathOf(const QString& fileName) const;

    int number(const QString& section, const QString& key, int fallback) const;
    /// Any value but "0" is on.
    bool flag(const QString& section, const QString& key, bool fallback) const;
    void setFlag(const QString& section, const QString& key, bool on);
};

} // namespace pekova
