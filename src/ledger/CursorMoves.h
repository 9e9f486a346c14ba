#pragma once

#include "ledger/LedgerSession.h"

namespace pekova {

/// Forward is leftwards on the screen. Every move passes over hidden columns and rows without a line.
enum class Move {
    Up,
    Down,
    /// An arrow: every shown column, and on to the neighbouring line at a row's end.
    Forward,
    Back,
    /// Tab and Enter: like Forward, but past the balance.
    NextCell,
    /// Out of an editor: from the date straight to the next column that can be typed in.
    EditorForward,
    EditorBack,
    RowStart,
    RowEnd,
    FirstLine,
    LastLine
};

/// Where the move takes the cursor; its own cell when there is nowhere to go.
Cell targetOf(const LedgerSession& session, Move move);
/// Leaves the cell and makes the move. False when a refusal kept the cursor.
bool moveCursor(LedgerSession& session, Move move);
/// The same for a number of rows, negative upwards.
bool moveCursorBy(LedgerSession& session, int rows);
/// The row that a line number or a date names, or the cursor's own when no line is shown; empty when the text is
/// neither.
std::optional<int> rowForGoTo(const LedgerSession& session, const QString& text);

} // namespace pekova
