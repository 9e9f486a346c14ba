#pragma once

#include "import/Staging.h"

#include <functional>

namespace pekova {

class DataFile;

// A row is known by its unique id where the definition maps one, and by its reference otherwise. Suppliers number
// their invoices alike, so their rows are known by their details as well.

bool hasRepeatedReferences(const StagedLines& staged);

/// For a definition of new references only: drops the rows that are always ignored, and gives a row that was imported
/// after the reset date what the user made of its line. `earlier` are the definition's lines (ImportedLines::read).
/// `showStatus` hears when rows are given their lines' edits, and when that is done.
void checkReferences(const DataFile& file, StagedLines& staged, const std::vector<Line>& earlier,
                     const std::function<void(const QString&)>& showStatus = {});

} // namespace pekova
