#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"

namespace pekova {

/// The life of a process that shows one drill-down window, and then answers the mailbox of its command line. Throws
/// Failure when the file cannot be opened.
void runPopupProcess(Services services, const CommandLine& command);

} // namespace pekova
