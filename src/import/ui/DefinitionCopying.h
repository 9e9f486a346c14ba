#pragma once

#include "core/Services.h"

#include <optional>
#include <vector>

class QWidget;

namespace pekova {

class DataFile;

/// Lets the user choose another data file, and which of its definitions of the source to copy. Gives the numbers of the
/// copies, none when OK was given without a choice; nothing when the user stopped before OK. Throws Failure.
std::optional<std::vector<int>> copyDefinitionsFromFile(QWidget* parent, Services services, DataFile& file,
                                                        int appTypeNum);

} // namespace pekova
