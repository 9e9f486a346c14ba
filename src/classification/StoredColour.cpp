#include "classification/StoredColour.h"

namespace pekova {

std::optional<QColor> fromStoredColour(int stored)
{
    if (stored < 0)
        return {};
    return QColor(stored & 0xff, stored >> 8 & 0xff, stored >> 16 & 0xff);
}

int toStoredColour(QColor colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

} // namespace pekova
