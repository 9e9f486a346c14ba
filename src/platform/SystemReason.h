#pragma once

#include "platform/Literals.h"

#include <cerrno>

namespace pekova {

/// Why the system refused a file operation, in words for the user. Takes the error number that the refusal left.
QString systemReason(int error = errno);

} // namespace pekova
