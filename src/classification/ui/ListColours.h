#pragma once

#include "classification/Kind.h"

#include <QColor>

namespace pekova {

/// The background of a kind or a type wherever they are listed: its side's colour.
constexpr QColor entryColour(Side side)
{
    return side == Side::Income ? QColor(208, 255, 208) : QColor(255, 206, 206);
}

/// The heading of a side's list, in its side's full colour.
constexpr QColor sideColour(Side side)
{
    return side == Side::Income ? QColor(0, 255, 0) : QColor(255, 0, 0);
}

/// A category row, in a stronger shade of its side's colour.
constexpr QColor categoryColour(Side side)
{
    return side == Side::Income ? QColor(160, 255, 160) : QColor(255, 161, 161);
}

} // namespace pekova
