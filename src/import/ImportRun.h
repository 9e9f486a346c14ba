#pragma once

#include "core/Services.h"
#include "import/Review.h"
#include "platform/ChildProgram.h"

namespace pekova {

inline const QString importNotCompleted = u"היבוא לא הושלם בהצלחה"_s;

struct ImportRequest {
    int appTypeNum = 0;
    /// The one definition to import once; 0 for all that are in use.
    int singleUseFileNum = 0;
    /// Nobody watches: there is no conversion, review or closing message, and a status says how it ended.
    bool isUnattended = false;
    bool ignoreOldResetLine = false;
    /// The program that converts the source's files first, when the source asks for that; Trovix when empty.
    std::optional<ChildProgram> converter;
};

struct ImportResult {
    /// Only Imported has changed the file. Stopped can be tried again, once the user has put things right.
    enum class Ending { Imported, Cancelled, Stopped, Failed };

    Ending ending = Ending::Cancelled;
    /// For the program that runs the imports of many files; empty when there is nothing to tell it.
    QString status;
};

/// What a run shows while it works.
class ImportDisplay {
public:
    virtual ~ImportDisplay() = default;

    virtual void showFile(const QString& text, int percentOfFiles) = 0;
    virtual void showActivity(const QString& text) = 0;
    virtual void showRowProgress(int percent) = 0;
    /// Lets the user decide about each row. False cancels the import.
    virtual bool review(std::vector<ReviewRow>& rows, QDate resetDate) = 0;
};

/// Imports a source's workbooks, whole or not at all. It speaks to the user itself and does not throw.
ImportResult runImport(Services services, DataFile& file, const ImportRequest& request, ImportDisplay& display);

} // namespace pekova
