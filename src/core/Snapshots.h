#pragma once

#include "platform/Literals.h"

namespace pekova {

class DataFile;

/// Removes the copies of the lines and summary details (savedPekova, savedPekova_Summary_details) that older files may
/// hold.
void dropCopyOfPekovaTable(DataFile& file);

/// Copies the ledger to tempPekova, as it is when a reconciliation begins.
void createTempTable(DataFile& file);
void dropTempTable(DataFile& file);

} // namespace pekova
