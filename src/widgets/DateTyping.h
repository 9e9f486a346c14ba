#pragma once

#include <QString>

namespace pekova {

/// Whether the text, with the character put in at the caret, can still become a dd/mm/yy date. Only digits are
/// judged, and only up to eight characters.
bool validateDateKeystroke(const QString& text, int caret, QChar typed);

} // namespace pekova
