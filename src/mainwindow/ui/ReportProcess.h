#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"
#include "platform/ChildProgram.h"

namespace pekova {

// A process that shows one report and no ledger, and then answers whoever waits for it. Both throw Failure.

/// `pekova` is this program, which opens the treasurer report of a group's period.
void runPeriodReportProcess(Services services, const CommandLine& command,
                            const ChildProgram& pekova = ChildProgram::ours(u"Pekova"_s));
void runCompareProcess(Services services, const CommandLine& command);

} // namespace pekova
