#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"

namespace pekova {

/// The life of a process that runs one import command: it shows that command's window alone, and answers whoever
/// started it. Throws Failure.
void runImportProcess(Services services, const CommandLine& command);

} // namespace pekova
