#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"

namespace pekova {

// A process that shows one report and no ledger, and then answers whoever waits for it. Both throw Failure.

void runPeriodReportProcess(Services services, const CommandLine& command);
void runCompareProcess(Services services, const CommandLine& command);

} // namespace pekova
