#pragma once

#include "core/Services.h"

#include <QStringList>

namespace pekova {

/// How a run of pekovaDat ended.
struct ExportProgramEnd {
    /// False when the job failed, which the user was told, or was given up.
    bool succeeded = true;
    /// A workbook that was saved and that nothing here could show. The caller tells the user, since this program
    /// has no window that the user is looking at.
    QString unshownWorkbook;

    int exitCode() const;
};

/// One run of pekovaDat: a verb and its arguments. An unknown verb does nothing.
ExportProgramEnd runExportProgram(const QStringList& arguments, Services services);

} // namespace pekova
