#pragma once

#include "workbook/SheetScript.h"

#include <QStringList>

namespace pekova {

/// The script as the statements that the array file carries, such as "outws.Rows(1).Font.Bold = True".
QStringList toScriptLines(const SheetScript& script);

/// Statements are matched against the known operations and never evaluated. Throws Failure for any other.
SheetScript parseScriptLines(const QStringList& lines);

} // namespace pekova
