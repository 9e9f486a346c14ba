#pragma once

#include "core/Services.h"

class QWidget;

namespace pekova {

class DataFile;

/// Lets the user choose another data file, and which of its definitions of the source to copy. Gives the number of the
/// first copy; nothing when none was made. Throws Failure.
std::optional<int> copyDefinitionsFromFile(QWidget* parent, Services services, DataFile& file, int appTypeNum);

} // namespace pekova
