#pragma once

#include "core/Services.h"
#include "workbook/ExportJob.h"
#include "workbook/Progress.h"

class QWidget;

namespace pekova {

/// Whether the user has pekovaDat write the workbooks.
bool usePekovaLoaderForExcel(const Settings& settings);

/// Whether the export can begin: pekovaDat is there, or the old output can be replaced. Otherwise the user was told.
/// Only an export that has questions of its own needs to ask this first.
bool mayExportTo(const QString& outputPath, Services services);

/// The whole of an export: saves the job's workbook and opens it, here or through pekovaDat, under a ring that Esc
/// cancels. It speaks to the user itself and does not throw. False when nothing was saved or handed over.
bool exportSheet(QWidget* window, Services services, ExportJob job);
/// The same, for a job that takes long to describe.
bool exportSheet(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe);

/// Saves the workbook in this process, and opens it. A sheet too large for .xls gets the extension .xlsx.
/// False when the user would not close the old output. Throws Failure, which leaves that file as it was.
bool saveAndShowWorkbook(ExportJob job, Services services, const Progress& progress);

} // namespace pekova
