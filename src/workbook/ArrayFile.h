#pragma once

#include "workbook/ExportJob.h"
#include "workbook/Progress.h"

namespace pekova {

/// ExcelArray.dat, which carries one export to pekovaDat. It lies in a folder that is private to the user.
QString arrayFilePath();

/// The kind is not in the file: it travels as the verb.
void writeArrayFile(const QString& path, const ExportJob& job, const Progress& progress = noProgress);

/// Cell texts are taken as typed input, and only a report's can be formulas. Throws Failure, which names the file.
ExportJob readArrayFile(const QString& path, ExportKind kind, const Progress& progress = noProgress);

} // namespace pekova
