#pragma once

#include "classification/Classification.h"

class QWidget;

namespace pekova {

/// Lets the user click one of the kinds, with the current one marked. Empty when the window was closed instead.
std::optional<Kind> pickKind(QWidget* parent, const Classification& lists, std::optional<Kind> current);

} // namespace pekova
