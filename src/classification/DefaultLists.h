#pragma once

#include "classification/Mapping.h"
#include "core/Services.h"

namespace pekova {

// A file's kinds, categories and types against those of the template, which are this computer's default, or of
// another file. Each change is all or nothing, and throws Failure when it cannot be made.

bool isSyncedWithDefault(const DataFile& file);
void setSyncedWithDefault(DataFile& file, bool isSynced);

/// Down to the last colour.
bool haveSameLists(const DataFile& one, const DataFile& other);

/// For the first load of a ledger that is open for writing: when the file is bound to the default lists and differs
/// from them, the user chooses which side follows the other.
void syncWithTemplate(DataFile& file, ClassificationDialogs& dialogs, Services services);

/// Each maps the file's lines onto the other lists and takes those lists, unless they are the same or the user
/// cancels. An import also deletes the pairing rules.
void restoreDefaultLists(DataFile& file, ClassificationDialogs& dialogs, Services services);
void importLists(DataFile& file, const DataFile& source, ClassificationDialogs& dialogs, Prompts& prompts);

/// Replaces the pairing rules by those of a file that has the same lists. False when the user was told why not.
bool importAutoPairRules(DataFile& file, const DataFile& source, Prompts& prompts);

} // namespace pekova
