#pragma once

namespace pekova {

class ClassificationDialogs;
class DataFile;
class LedgerSession;

enum class Transfer { Move, Copy };

/// Writes the marked lines and the current one into another file's ledger. Both files change, or neither. It speaks to
/// the user itself and does not throw.
void moveOrCopyRows(LedgerSession& session, DataFile& target, Transfer transfer, ClassificationDialogs& dialogs);

} // namespace pekova
