#pragma once

#include "core/Prompts.h"
#include "core/Settings.h"
#include "platform/Clock.h"

namespace pekova {

/// What rules and windows need from their surroundings. Passed and kept by value.
struct Services {
    Prompts& prompts;
    const Clock& clock;
    Settings& settings;
};

} // namespace pekova
