#pragma once

#include "core/OpenFile.h"
#include "core/Services.h"
#include "drilldown/PopupQuery.h"
#include "entry/TargetFile.h"

class QWidget;

namespace pekova {

struct MergedAccounts;

/// Drills down into the file of one account of a group, in the group's terms, opened in `mode`. True when the file
/// was changed. `refreshed` is called whenever the window has read its lines again after a change.
bool showAccountLines(QWidget* owner, Services services, const OwnFile& own, const MergedAccounts& merged,
                      size_t account, ReportLines query, const std::function<void()>& refreshed = {},
                      OpenFile::Mode mode = OpenFile::Mode::WriteIfFree);

} // namespace pekova
