#pragma once

#include "import/ImportRun.h"
#include "import/ImportSources.h"

class QWidget;

namespace pekova {

// Each window is modal, and throws Failure only when it cannot be opened.

/// The run window of a source. An unattended request starts by itself.
ImportResult showImportRun(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                           ImportRequest request = {});

/// The editor of a source's definitions. True when the ledger must be read again.
bool editImportDefinitions(QWidget* parent, Services services, DataFile& file, const ImportSource& source);

/// The rows that every import skips.
void showIgnoreAlways(QWidget* parent, Services services, DataFile& file);

} // namespace pekova
