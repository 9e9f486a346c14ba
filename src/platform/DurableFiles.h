#pragma once

#include "platform/Literals.h"

/// Whole files replaced so that a power cut leaves the old file or the new one, never a name without its bytes: the new
/// file reaches the disk before it takes the name, and the name reaches it before the replacement returns.
namespace pekova {

/// One step of the replacements below that a power cut could undo, unless a sync has made it last.
struct DiskStep {
    enum class Kind { Write, SyncFile, Rename, SyncFolder };
    Kind kind;
    /// The file written or synced.
    int descriptor = -1;
    /// The folder synced, or the file's new name.
    QString path;
    qint64 offset = 0;
    qint64 size = 0;
};
/// Is told of each step just before it is taken. The programs watch nothing; the durability tests stand in for the
/// disk here, as they do under SQLite.
using DiskWatcher = void (*)(const DiskStep&);
void watchDisk(DiskWatcher watcher);

/// Writes the whole content into an open file, from where it stands. False when not all of it could be written.
bool writeWhole(int descriptor, const QByteArray& content);
/// Throws Failure, which names `shownAs`.
void syncFile(const QString& path, const QString& shownAs);
void syncFolder(const QString& folder);
/// Moves a file over another in one step. Throws Failure.
void moveOver(const QString& from, const QString& to);
/// Gives the file a name that nothing has yet. False when something has it, or the move failed; throws Failure when the
/// file cannot be synced.
bool moveToNewName(const QString& from, const QString& to);

} // namespace pekova
