#pragma once

#include "platform/Literals.h"

#include <QByteArray>

namespace pekova {

/// Windows-1255, or UTF-8 with its byte-order mark when a character would be lost.
QByteArray encodeText(const QString& text);
/// Reads both forms of encodeText, and UTF-8 without the mark.
QString decodeText(const QByteArray& bytes);

/// Throws Failure when the file cannot be read.
QByteArray readFile(const QString& path);
/// Writes beside the file and renames, so that a failure (thrown) leaves the old one, and a power cut the old one or
/// the new. What a crash leaves beside it is a scratch file of `owner` (see ScratchFile), the file itself unless given.
void replaceFile(const QString& path, const QByteArray& content, const QString& owner = {});

} // namespace pekova
