#pragma once

#include "platform/Literals.h"

namespace pekova {

class DataFile;
class Prompts;

/// A salted Argon2id hash, as text. Throws Failure.
QString hashPassword(const QString& password);
/// The stored value is a hash or, in older files, the password itself.
bool passwordMatches(const QString& stored, const QString& typed);

/// The stored value; the empty text when the file has no password.
QString readFilePassword(const DataFile& file);
/// The empty text removes the password.
void setFilePassword(DataFile& file, const QString& password);

/// Asks until the user types the file's password. True at once when it has none; false when the user gives up.
bool getPassword(const DataFile& file, const QString& displayName, Prompts& prompts);

} // namespace pekova
