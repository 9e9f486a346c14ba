#pragma once

#include "core/Services.h"

#include <QStringList>

namespace pekova {

/// One run of pekovaDat: a verb and its arguments. An unknown verb does nothing. False when the job failed, which the
/// user was told, or was given up.
bool runExportProgram(const QStringList& arguments, Services services);

} // namespace pekova
