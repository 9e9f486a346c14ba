#pragma once

namespace pekova {

class DataFile;

/// The format of the files whose extension is .qdl.
inline constexpr int oldestSchemaVersion = 23;

/// Brings a file of version 23 or later to the current schema, whole or not at all. A file that is current, or newer,
/// only gets the tables and columns that it lacks.
void upgradeSchema(DataFile& file);

} // namespace pekova
