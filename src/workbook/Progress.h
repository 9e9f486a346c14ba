#pragma once

#include "core/Amounts.h"

#include <functional>

namespace pekova {

/// Is told how many percent of a long piece of work are done. It may throw, to give the work up.
using Progress = std::function<void(int percent)>;

inline void noProgress(int) {}

inline int percentOf(qint64 done, qint64 total)
{
    return int(roundHalfEven(double(done) / double(total) * 100));
}

/// Rounded as percentOf, but 100 only once the whole is done, and never beyond it.
inline int percentSoFar(qint64 done, qint64 total)
{
    return done >= total ? 100 : std::min(percentOf(done, total), 99);
}

} // namespace pekova
