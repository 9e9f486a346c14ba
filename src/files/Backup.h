#pragma once

#include "core/Services.h"

namespace pekova {

enum class BackupReason { Daily, BeforeUpdate };

/// Zips the data folder, with a copy of the settings, into the backup folder; a daily backup only once a day. Old
/// backups go, and the day is noted, only when the new one is safely there. Throws Failure otherwise.
/// `progress` is called again and again while it works.
void backupQdlIni(
    Services services, BackupReason reason, const std::function<void()>& progress = [] {});

} // namespace pekova
