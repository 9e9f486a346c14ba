#pragma once

#include "import/ImportRun.h"
#include "import/ImportSources.h"

#include <functional>

class QWidget;

namespace pekova {

// Each window is modal, and throws Failure only when it cannot be opened.

/// The run window of a source. An unattended request starts by itself.
ImportResult showImportRun(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                           ImportRequest request = {});

/// The editor of a source's definitions. True when the ledger must be read again. `defaultChanged` runs as soon as the
/// user ticks or clears the box that makes this source the default one.
bool editImportDefinitions(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                           const std::function<void()>& defaultChanged = {});

/// The rows that every import skips.
void showIgnoreAlways(QWidget* parent, Services services, DataFile& file);

} // namespace pekova
