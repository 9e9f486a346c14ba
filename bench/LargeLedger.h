#pragma once

#include "core/Dates.h"

namespace pekova::bench {

/// Writes a data file whose lines spread evenly from nine years before today to one year after it, over the template's
/// kinds and types and some hundreds of suppliers and customers. The reset line is the last line of a month ago.
/// The same variant always gives the same amounts.
void writeLargeLedger(const QString& path, int lines, int variant, QDate today);

} // namespace pekova::bench
