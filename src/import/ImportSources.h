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
/// The user's choice. A number up to 100 that no source has is a source without a name or definitions of its own; a
/// setting that is no such number gives the first source.
ImportSource defaultImportSource(const Settings& settings);

} // namespace pekova
