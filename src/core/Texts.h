#pragma once

#include "platform/Literals.h"

namespace pekova {

/// Every apostrophe becomes a back-quote, which is how data files store names and details.
QString fixQuotes(QString text);

/// The file's name without its folder and its last extension.
QString getFileTitle(const QString& path);
/// Without the characters that a file name may not hold on some computer that shares the folder.
QString cleanFileName(QString name);
/// Title and ending together, the title cut so that they fit the 255 bytes of a file name.
QString fittedFileName(QString title, const QString& ending);

/// "@S@" and the Windows-1255 code of each character. It hides nothing.
QString encodeCharCodes(const QString& text);
/// Throws Failure for a piece that is not a character's code.
QString decodeCharCodes(const QString& codes);

} // namespace pekova
