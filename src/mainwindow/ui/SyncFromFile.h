#pragma once

#include "core/Services.h"

namespace pekova {

class MainWindow;
struct CommandLine;

/// Lets the user map a bank's workbook, here or in a second process, and reconciles with it. Throws Failure.
void syncFromFile(MainWindow& window);

/// That second process: it stores the mapping, tries it on the workbook and tells its caller whether to go on.
void runSyncFromFileProcess(Services services, const CommandLine& command);

} // namespace pekova
