#pragma once

#include <QString>

namespace pekova {

/// Turns a text that a bank stored in the order of its display into reading order: its runs of Hebrew letters, of
/// numbers and of anything else come back last first.
QString splitStr(const QString& text);

} // namespace pekova
