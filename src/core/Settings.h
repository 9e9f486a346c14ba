#pragma once

#include "core/Dates.h"
#include "platform/IniFile.h"

namespace pekova {

/// The user's settings: pekova.ini and the folder that holds it.
class Settings : public IniFile {
public:
    /// The settings of the user who runs this process. Creates their folder.
    Settings();

    /// The path of another file in the settings folder.
    QString pathOf(const QString& fileName) const;
    /// An installation may bring first settings beside its programs: moves such a file here, unless the user has one.
    void adoptInstalled(const QString& fileName) const;

    /// The folder of data files: the one that the user chose, or the user's own folder of the program.
    QString dataFolder() const;
    bool wantsTraceLog() const;

    int number(const QString& section, const QString& key, int fallback) const;
    /// On when the value begins with "1".
    bool flag(const QString& section, const QString& key, bool fallback) const;
    void setFlag(const QString& section, const QString& key, bool on);

    /// The day last picked in a calendar of this process, on which the next one opens when its field is empty. It
    /// is not written to the file.
    OptionalDate calendarDay;
    /// The printer last chosen for the rotated bank report in this process, which its next print proposes. It is not
    /// written to the file.
    QString reportPrinter;
    /// The credit period that the credit editor of this process last stored, on whose row its next opening starts. It
    /// is not written to the file.
    std::optional<qint64> creditPeriodShown;
    /// Whether the update's fallback runs before a download in this process, where the process was told so when it
    /// started, in place of the file's setting; the setting stored next ends it.
    std::optional<bool> useBrivant;
    /// The last text of the date boxes of this process that share one (DateBoxOptions), against which the next change
    /// of any of them writes or takes back its slashes. It is not written to the file.
    QString lastDateText;
};

} // namespace pekova
