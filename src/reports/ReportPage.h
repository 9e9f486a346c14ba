#pragma once

#include "core/Html.h"

namespace pekova {

struct ReportTable;

/// The title and the table, whose headings and row names stay in view while the sums scroll.
Html reportBody(const ReportTable& table);

/// The page around that body, which lies in the element with this id.
QString reportPage(const ReportTable& table);
inline const QString reportBodyId = u"divscr"_s;

/// The table cut into sheets of a few columns each, without links, and then the pictures (data: addresses).
QString reportPrintPage(const ReportTable& table, const QStringList& pictures);

/// The whole table without links, as a file that any browser shows.
QString reportFilePage(const ReportTable& table);

} // namespace pekova
