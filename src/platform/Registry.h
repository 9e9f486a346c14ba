#pragma once

#include "platform/Literals.h"

#include <optional>

namespace pekova {

// Values shared with outside programs. They live in registry.ini of the settings folder, one section to a key.

/// The name of a key's unnamed value.
inline const QString unnamedValue = u"@"_s;

/// Nothing when the key does not exist; the empty text when only the value does not.
std::optional<QString> regGetString(const QString& key, const QString& name);
/// Replaces a value that exists, and never creates one: whoever owns the key does. False when the key does not exist.
bool regSetString(const QString& key, const QString& name, const QString& value);

} // namespace pekova
