#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"

namespace pekova {

/// Plays the command line's role to its end, and gives the exit code. Throws Failure.
int runRole(Services services, const CommandLine& command);

} // namespace pekova
