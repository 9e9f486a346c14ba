#pragma once

#include "platform/Literals.h"

namespace pekova {

class DataFile;
class Prompts;

/// Throws Failure, naming the given path, when the database was cut short or is not a ledger, as when its defaults
/// have no row.
void checkIsDataFile(const DataFile& file, const QString& namedPath);
/// As the first row of `defaults` states it; 0 when it states none.
int getFileVersionNum(const DataFile& file);
/// Gives unused space back, all or nothing, and removes the copy that an interrupted compaction may have left beside
/// the file (its path with "1" after it). False, after telling the user, when that failed.
bool compactDataFile(DataFile& file, Prompts& prompts);

} // namespace pekova
