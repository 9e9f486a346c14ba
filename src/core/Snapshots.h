#pragma once

#include "platform/Literals.h"

namespace pekova {

class DataFile;

/// Copies a table of lines to savedPekova, and the summary details to savedPekova_Summary_details, ids included.
void saveCopyOfPekovaTable(DataFile& file, const QString& table = u"pekova"_s);
/// Puts the rows of that copy back. Ids that were given out since are not given again.
void restoreCopyOfPekovaTable(DataFile& file, const QString& table = u"pekova"_s);
void dropCopyOfPekovaTable(DataFile& file);

/// Copies the ledger to tempPekova, as it is when a reconciliation begins.
void createTempTable(DataFile& file);
void dropTempTable(DataFile& file);

} // namespace pekova
