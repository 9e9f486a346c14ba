#pragma once

class QWidget;

namespace pekova {

class LedgerSession;

/// Asks for the target file and for move or copy, and takes the session's chosen lines there.
void moveOrCopyLines(QWidget* parent, LedgerSession& session);

} // namespace pekova
