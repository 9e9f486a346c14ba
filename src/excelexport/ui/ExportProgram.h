#pragma once

#include "core/Services.h"

#include <QStringList>

namespace pekova {

/// How a run of pekovaDat ended.
struct ExportProgramEnd {
    /// False when the job failed or was given up.
    bool succeeded = true;
    /// A workbook that was saved and that nothing here could show. The caller tells the user, since this program
    /// has no window that the user is looking at.
    QString unshownWorkbook;
    /// Why the job failed, which the caller tells the user for the same reason.
    QString failure;

    int exitCode() const;
    /// What the caller is to tell.
    QString output() const { return failure.isEmpty() ? unshownWorkbook : failure; }
};

/// One run of pekovaDat: a verb and its arguments. An unknown verb only shows the ring a moment.
ExportProgramEnd runExportProgram(const QStringList& arguments, Services services);

} // namespace pekova
