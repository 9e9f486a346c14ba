#pragma once

#include "core/Services.h"
#include "drilldown/PopupQuery.h"

class QWidget;

namespace pekova {

/// Asks what dates a line that has no reference date. Empty when the user cancels.
std::optional<ReportDate> askReferenceFallback(QWidget* parent, Prompts& prompts);

} // namespace pekova
