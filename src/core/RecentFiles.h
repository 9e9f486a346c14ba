#pragma once

#include "core/Settings.h"

namespace pekova {

/// The three slots of recent data files, the oldest first. An empty slot is the empty text.
QStringList loadRecentFiles(const Settings& settings);
/// Fills the first empty slot, or drops the oldest file. A file that is listed keeps its place.
void pushRecentFile(Settings& settings, const QString& path);
void clearRecentFiles(Settings& settings);

} // namespace pekova
