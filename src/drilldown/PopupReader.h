#pragma once

#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "ledger/Ledger.h"

namespace pekova {

/// Reads the lines of a query in the order of its role. A writable file is auto-paired first, what its lines lack is
/// mended, and the window goes to the line among them that was typed into a grid last. In a file that may not be
/// written the mending is refused, and `wasRefused` then set: the window counts as having changed the file.
Ledger readPopupLines(Services services, DataFile& file, const PopupQuery& query, bool& wasRefused);

std::optional<LineRef> findBalancingLine(const DataFile& file, const SyncLines& query);

/// The SQL for the date by which a line counts.
QString dateExpression(ReportDate column);

} // namespace pekova
