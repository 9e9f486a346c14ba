#pragma once

#include "classification/Kind.h"
#include "widgets/Theme.h"

namespace pekova {

/// The background of a kind or a type wherever they are listed.
constexpr QColor entryColour(Side side)
{
    return side == Side::Income ? theme::incomeSoft : theme::expenseSoft;
}

constexpr QColor categoryColour(Side side)
{
    return side == Side::Income ? QColor(0xb9, 0xe5, 0xc6) : QColor(0xf6, 0xc3, 0xbe);
}

} // namespace pekova
