#pragma once

#include <QString>

#include <span>

namespace pekova {

class Settings;

/// A program whose files can be imported.
struct ImportSource {
    int appTypeNum;
    /// What the ids of its commands call it.
    QString key;
    QString name;
};

/// By their numbers, from 1.
std::span<const ImportSource> importSources();
/// The user's choice, unless the settings name no source.
const ImportSource* chosenImportSource(const Settings& settings);
/// The user's choice; the first source when the settings name none.
const ImportSource& defaultImportSource(const Settings& settings);

} // namespace pekova
