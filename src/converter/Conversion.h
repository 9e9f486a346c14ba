#pragma once

#include "converter/Job.h"
#include "converter/RunDisplay.h"

#include <QDate>

namespace pekova {

/// Converts the job's source into a workbook at the target path. An empty source gives false, a notice and the
/// placeholder workbook. Anything else that goes wrong throws Failure and leaves the old output as it was.
bool convertSourceFile(const Job& job, const QString& target, QDate today, RunDisplay& display);

} // namespace pekova
