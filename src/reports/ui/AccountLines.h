#pragma once

#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "entry/TargetFile.h"

class QWidget;

namespace pekova {

struct MergedAccounts;

/// Drills down into the file of one account of a group, in the group's terms. True when the file was changed.
bool showAccountLines(QWidget* owner, Services services, const OwnFile& own, const MergedAccounts& merged,
                      size_t account, ReportLines query);

} // namespace pekova
