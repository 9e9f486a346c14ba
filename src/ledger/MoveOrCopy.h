#pragma once

#include <memory>

namespace pekova {

class ClassificationDialogs;
class DataFile;
class LedgerSession;
class OpenFile;

enum class Transfer { Move, Copy };

/// Writes the marked lines and the current one into another file's ledger. Both files change, or neither, even after a
/// crash; while the session's file holds a savepoint open, the target's lines wait for it, and `opened` stays open
/// with its lock. It speaks to the user itself and does not throw.
void moveOrCopyRows(LedgerSession& session, DataFile& target, Transfer transfer, ClassificationDialogs& dialogs,
                    std::shared_ptr<OpenFile> opened = {});

} // namespace pekova
