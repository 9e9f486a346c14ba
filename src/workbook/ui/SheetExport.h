#pragma once

#include "core/Services.h"
#include "widgets/ProgressRing.h"
#include "workbook/ExportJob.h"
#include "workbook/Progress.h"

#include <QProcess>

class QWidget;

namespace pekova {

struct ChildProgram;

/// Whether the user has pekovaDat write the workbooks.
bool usePekovaLoaderForExcel(const Settings& settings);

/// Whether the export can begin: pekovaDat is there, or the old output can be replaced. Otherwise the user was told.
/// Only an export that has questions of its own needs to ask this first.
bool mayExportTo(const QString& outputPath, Services services);

/// The whole of an export: saves the job's workbook and opens it, here or through pekovaDat, under a ring that Esc
/// cancels. It speaks to the user itself and does not throw. False when nothing was saved or handed over.
bool exportSheet(QWidget* window, Services services, ExportJob job);
/// The same, for a job that takes long to describe, shown in the window's own display where there is one.
bool exportSheet(QWidget* window, Services services, const std::function<ExportJob(const Progress&)>& describe,
                 const ProgressDisplay& display = {});

/// Whether the desktop is known to have no program that shows workbooks. Only one that answers, and names none, is.
bool desktopLacksSpreadsheet();

/// The same question, asked of a program of the desktop's own as it is made, so that the answer comes while the caller
/// goes on with its work.
class SpreadsheetQuery {
public:
    SpreadsheetQuery();
    ~SpreadsheetQuery();
    SpreadsheetQuery(const SpreadsheetQuery&) = delete;
    SpreadsheetQuery& operator=(const SpreadsheetQuery&) = delete;

    bool desktopLacksSpreadsheet();

private:
    QProcess query_;
};

/// pekovaDat's exit code when it failed. Its output then says why, and the program that waits for it tells the user.
constexpr int exportFailedExitCode = 1;
/// When it saved nothing and there is nothing to tell, as when the user would not close the old workbook.
constexpr int exportGivenUpExitCode = 2;
/// When it saved the workbook and nothing could show it; its output is then the path, and the program that waits for
/// it tells the user.
constexpr int workbookNotShownExitCode = 3;

/// Starts pekovaDat on a job that was handed over to it, and goes on. When it ends, tells the user where the workbook
/// lies when nothing could show it, or that it was not saved when the program failed, crashed or was killed: the old
/// workbook is then as it was.
void startExportProgram(const ChildProgram& program, const QString& outputPath, Prompts& prompts);
/// Waits, taking no input, for the export programs that this process started, so that a job handed over is never
/// replaced before its program has read it.
void awaitExportPrograms();

struct SavedWorkbook {
    QString path;
    /// When it was to be opened and nothing here can show it: the user does not know yet that it was saved, nor where.
    bool mustTellWhere = false;
};

/// Saves the workbook in this process, and opens it. A sheet too large for .xls gets the extension .xlsx.
/// Empty when the user would not close the old output. Throws Failure, when it cannot be stored, which leaves that file
/// as it was.
std::optional<SavedWorkbook> saveAndShowWorkbook(ExportJob job, Services services, const Progress& progress);

/// What the user is told of a workbook that nothing could show.
QString whereWorkbookIs(const QString& path);

} // namespace pekova
