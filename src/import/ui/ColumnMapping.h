#pragma once

#include "core/Services.h"
#include "import/ImportDefinition.h"

class QWidget;

namespace pekova {

class DataFile;

/// Lets the user map the definition's fields to the columns of a workbook. False when cancelled, and the definition
/// is then as it was. Throws Failure when the workbook cannot be read.
bool mapImportColumns(QWidget* parent, Services services, const QString& workbookPath, ImportDefinition& definition);

/// Lets the user choose a bank's workbook and map its columns, starting from the file's stored layout. Gives the
/// layout that was stored, whose `fileName` is the workbook's path; nothing when cancelled.
std::optional<ImportDefinition> mapBankColumns(QWidget* parent, Services services, DataFile& file);

} // namespace pekova
