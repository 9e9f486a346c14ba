// The command line with which one process of the main program starts another.

#include "FuzzInput.h"

#include "mainwindow/CommandLine.h"
#include "platform/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pekova;
    try {
        const CommandLine command = processCommandLine(QString::fromUtf8(fuzz::bytesOf(data, size)));
        fuzz::require(command.callerHandle.isEmpty() || command.callerHandle.size() >= 8,
                      "a caller's handle has eight hex digits");
    } catch (const Failure&) {
    }
    return 0;
}
