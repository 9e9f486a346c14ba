#pragma once

#include "core/Services.h"

namespace pekova {

/// An outside program in which the user keeps the link to an accounting package.
enum class Bridge { Caspit, Rivhit, EzMatch };

/// Runs the bridge program from the program folder, waits for its end and, if asked, shares its settings file.
/// Throws Failure, having shared nothing, when the program failed.
void runBridgeProgram(Bridge bridge, const QString& programFolder, bool shareSettings, Services services);

} // namespace pekova
