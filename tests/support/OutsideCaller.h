#pragma once

#include "platform/ChildProgram.h"

#include <optional>

namespace pekova::test {

/// Runs one of our programs as the outside programs that use it do: the argument MESSAGEHANDLE becomes the handle of a
/// mailbox of the caller's, and the caller waits for the program's end. Gives the last text that the program sent
/// there.
std::optional<QString> askProgram(ChildProgram program);

} // namespace pekova::test
