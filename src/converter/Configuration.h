#pragma once

#include "converter/JobFile.h"
#include "core/Services.h"

namespace pekova {

/// The title of the conversion program's complaints.
inline const QString errorTitle = u"שגיאה"_s;

/// Shows the text with the exclamation icon and that title.
void complain(Prompts& prompts, const QString& text);
/// The same under the same title, in a plain box, for what the converter merely notes about its settings.
void notePlainly(Prompts& prompts, const QString& text);
/// The title bar of the converter's word on its report commands and backups: empty, not the program's name.
inline const QString untitled = u" "_s;
/// Shows the text with the icon under that title bar.
void tellUntitled(Prompts& prompts, const QString& text, Message::Icon icon);

/// A settings file of the user, and its copy in the data folder that several computers share.
struct SharedFile {
    QString local;
    QString shared;

    bool hasSharedFolder() const;
    /// Copies the local file over the shared one.
    void publish() const;
};

SharedFile sharedFile(const Settings& settings, const QString& localName, const QString& sharedName);
SharedFile odbcBackupFile(const Settings& settings);

/// The conversion program's settings as the user meets them: both copies of trovix.ini, and the questions about them.
class Configuration {
public:
    explicit Configuration(Services services);

    const QString& localPath() const { return file_.local; }
    /// The sync option as of the last start, save or revert.
    bool keepsSharedCopy() const { return keepsSharedCopy_; }
    void setKeepsSharedCopy(bool on) { keepsSharedCopy_ = on; }

    /// Offers the shared copy where it differs from the local one.
    void offerSharedCopy();
    /// Empty when there is no file, or one of an unknown form.
    std::optional<JobList> loadConfiguration();
    void save(const JobList& list);

private:
    void askToSync(const QString& question);
    void settleTargetFolder(QString& folder);

    Services services_;
    SharedFile file_;
    bool keepsSharedCopy_ = false;
};

} // namespace pekova
