#pragma once

#include "core/Services.h"
#include "mainwindow/CommandLine.h"
#include "platform/ChildProgram.h"

namespace pekova {

/// The bank report, or the default group's treasurer report, in place of the opening window, which then comes back.
/// `pekova` is this program: it opens the merged lines as a ledger, and the opening window.
void runBankReportProcess(Services services, const CommandLine& command,
                          const ChildProgram& pekova = ChildProgram::ours(u"Pekova"_s));

/// Whether a command line for a period report asks for the treasurer's.
bool isTreasurerCommand(const CommandLine& command);
/// The treasurer report of the files that a merged file names. It then answers whoever waits for it.
void runTreasurerProcess(Services services, const CommandLine& command);

} // namespace pekova
