#pragma once

#include "core/Services.h"
#include "entry/TargetFile.h"

class QWidget;

namespace pekova {

/// Lets the user record one movement of money between two data files, of which one may be the caller's own. True when
/// it was written; both files are released by then.
bool showTransferDialog(QWidget* parent, Services services, const OwnFile& own = {});

} // namespace pekova
