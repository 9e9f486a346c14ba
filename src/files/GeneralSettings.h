#pragma once

#include "core/Services.h"

namespace pekova {

/// What every process does first: writes the settings that must exist, and tells outside programs where ours lie.
void prepareSettings(Settings& settings);
/// What every process of the main program writes as it ends: the log switch and its flags of "misc" as "1" or "0",
/// as they read.
void writeBackSettings(Settings& settings);
/// Makes the data and backup folders, where they were never set, among the user's documents.
void createFirstFolders(Settings& settings);

/// Whether the date under that key of "misc" is today's.
bool wasDoneToday(Services services, const QString& key);
void markDoneToday(Services services, const QString& key);

enum class FolderProblem { None, NoBackupFolder, NoDataFolder, BadName };

bool isValidFolderName(const QString& folder);
FolderProblem checkFolders(const Settings& settings);
QString describe(FolderProblem problem);

} // namespace pekova
