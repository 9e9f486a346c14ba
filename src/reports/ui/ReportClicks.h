#pragma once

#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "reports/ReportFile.h"

class QWidget;

namespace pekova {

// What a click on a sum leads to. Both say whether the file was changed.

/// `refreshed` is called whenever the drill-down window has read its lines again.
bool drillDown(QWidget* owner, Services services, const ReportFile& source, const ReportLines& query,
               const std::function<void()>& refreshed);

bool addLineTo(QWidget* owner, Services services, const ReportFile& source);

} // namespace pekova
