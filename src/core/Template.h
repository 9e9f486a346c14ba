#pragma once

#include "core/Dates.h"

namespace pekova {

class DataFile;

/// The path of empty.qdlx, from which new files are copied and which holds the default kinds and types.
/// It is generated when it is missing, with its one line on the given day. Throws Failure.
QString templatePath(QDate today);

/// Gives an empty database the schema, the settings, the default kinds and types, and no line.
void initialiseDataFile(DataFile& file);

} // namespace pekova
