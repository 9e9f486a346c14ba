#pragma once

#include "printing/PrintTable.h"
#include "reports/DateRange.h"

namespace pekova {

class MergedFile;

enum class KindColumn { Codes, Names };

/// Every line of the range with the running balance of the whole group, and a row of totals after each day. It has no
/// rows when the range has no lines. The caller gives it its page setup and its time.
PrintTable dailyDetailTable(const MergedFile& group, DateRange range, KindColumn kinds);

} // namespace pekova
