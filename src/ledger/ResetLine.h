#pragma once

#include "ledger/Line.h"

namespace pekova {

class DataFile;

/// The value of `zee` on the line at which the ledger last agreed with the bank.
inline const QString resetMarker = u"ZZZZZZZZZZ"_s;

/// The date of the marked line.
OptionalDate readResetDate(const DataFile& file);

/// Marks the last line on or before the date, and ends the budgets up to it. Gives the reset date, which is the
/// earliest line's when none is that early.
QDate updateIpus(DataFile& file, QDate resetDate, LineTable table = LineTable::Ledger);

} // namespace pekova
