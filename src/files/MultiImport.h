#pragma once

#include "core/Services.h"

namespace pekova {

// The outside program that runs the imports of all the user's files. Both tell the user when it cannot be started.

/// Whether the program could be started.
bool showMultiImportSettings(Services services);
/// Runs it when the user asked for that and it has not run today.
void runDailyMultiImport(Services services);

} // namespace pekova
