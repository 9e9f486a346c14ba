#pragma once

#include <QColor>

#include <optional>

namespace pekova {

class LedgerSession;

// Commands on the marked lines and the current one.

/// Deletes the marked lines, or else the current one, after the questions that they call for.
void deleteLines(LedgerSession& session);
/// The same for every shown line.
void deleteAllLines(LedgerSession& session);
/// Whether the current line takes part when imported transactions are matched; tells the user the new state.
void toggleImportMatching(LedgerSession& session);
/// Makes the current line's date the reset date. It does nothing where the reset line is not shown.
void setIpusClicked(LedgerSession& session);

enum class OwnColour { Text, Background };

/// The colour that the marked lines share, or else the current line's.
std::optional<QColor> currentOwnColour(const LedgerSession& session, OwnColour which);
/// For the marked lines and the current one.
void setOwnColour(LedgerSession& session, OwnColour which, QColor colour);
void clearOwnColours(LedgerSession& session);

} // namespace pekova
