#pragma once

#include "core/Services.h"
#include "entry/TargetFile.h"

class QWidget;

namespace pekova {

/// Lets the user write one line into the file at `path`, which may be the caller's own. True when a line was added.
bool showAddLineDialog(QWidget* parent, Services services, const QString& path, const OwnFile& own = {});

} // namespace pekova
