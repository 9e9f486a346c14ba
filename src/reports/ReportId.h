#pragma once

namespace pekova {

/// The report that a full merged ledger asks of the merged report that opened it. It travels as its decimal digits.
enum class ReportId { Month = 7430945, Week = 2430945, Day = 3430945, Treasurer = 5430945 };

} // namespace pekova
