#pragma once

#include <QColor>

#include <optional>

namespace pekova {

/// Between a colour as a data file stores it, with red in the low byte and -1 for none, and a QColor.
std::optional<QColor> fromStoredColour(int stored);
int toStoredColour(QColor colour);

} // namespace pekova
