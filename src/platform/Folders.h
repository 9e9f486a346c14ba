#pragma once

#include "platform/Literals.h"

/// The folders that the programs use. Each is created when it is asked for, and has no separator at its end.
namespace pekova::folders {

/// Holds the running executable. Nothing is written there.
QString program();
QString settings();
/// The template, the rate store and whatever else the programs keep for the user.
QString userData();
/// Sockets and markers; private to the user.
QString runtime();
/// Private to this process, and removed when it ends.
QString work();
/// Not created here: it exists only once something was logged.
QString logs();
/// The user's own documents, which outlive the session: for what the user keeps and gave no folder of its own.
QString documents();
/// Whether a file there goes at logout or when this process ends: the runtime folder and the work folder.
bool isPassing(const QString& path);

} // namespace pekova::folders

namespace pekova {

/// The absolute path without links, also of a file that does not exist yet.
QString canonicalPath(const QString& path);
bool isSameFile(const QString& a, const QString& b);
/// A path as a message or a list shows it: embedded left to right, so that the Hebrew around it cannot turn its slashes
/// to the other end, and its folders keep their order when some of them have Hebrew names. Paths that are stored or
/// handed to programs stay as they are.
QString shownPath(const QString& path);
/// The text without the embedding of shownPath, for a file that takes it as it stands.
QString withoutShownPaths(QString text);

QString getUserName();
QString getComputerName();

} // namespace pekova
