#pragma once

#include "core/Services.h"

namespace pekova {

/// What every process does first: takes over the settings files of the program's folder on a user's first start, and
/// writes the settings that must exist.
void prepareSettings(Settings& settings, const QString& programFolder);
/// Makes the data and backup folders, where they were never set, among the user's documents.
void createFirstFolders(Settings& settings);

/// Whether a switch of the section "misc" is on, which is when its value begins with 1.
bool isSwitchedOn(const Settings& settings, const QString& key);
/// Whether the date under that key of "misc" is today's.
bool wasDoneToday(Services services, const QString& key);
void markDoneToday(Services services, const QString& key);

enum class FolderProblem { None, NoBackupFolder, NoDataFolder, BadName };

bool isValidFolderName(const QString& folder);
FolderProblem checkFolders(const Settings& settings);
QString describe(FolderProblem problem);

} // namespace pekova
