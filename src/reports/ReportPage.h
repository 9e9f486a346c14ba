#pragma once

#include "core/Html.h"

#include <QSize>

namespace pekova {

struct ReportTable;

/// The title and the table, whose headings and row names stay in view while the sums scroll.
Html reportBody(const ReportTable& table);

/// The page around that body, which lies in the element with this id.
QString reportPage(const ReportTable& table);
inline const QString reportBodyId = u"divscr"_s;

/// A chart on paper stands at this size, beside the other, on a sheet of their own.
inline constexpr QSize printedChartSize{421, 204};

/// The table cut into sheets of a few columns each, without links, and then the pictures (data: addresses), each drawn
/// at `printedChartSize`.
QString reportPrintPage(const ReportTable& table, const QStringList& pictures);

/// The whole table without links, as a file that any browser shows.
QString reportFilePage(const ReportTable& table);

} // namespace pekova
