#pragma once

#include "platform/Literals.h"

namespace pekova {

/// A new, empty file with a name of its own. It is removed when this goes, unless it was moved away.
class ScratchFile {
public:
    /// Its name begins with that of `owner`, the file that it is to become or to stand for, if there is one, so that
    /// what a crash leaves can be found. Throws Failure.
    explicit ScratchFile(const QString& folder, const QString& owner = {});
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

/// Removes what a crash left of the scratch files that stood for this file. Only for one who holds the file's lock.
void removeScratchFilesOf(const QString& owner);
/// Removes the folder's scratch files that nothing has written for a day, which a crash left. Their names do not
/// tell who wrote them, and it may be another computer that shares the folder; but no file takes that long to write,
/// and a writer that stalled for that long finds its scratch file gone and says that it could not write.
void removeStaleScratchFiles(const QString& folder);

} // namespace pekova
