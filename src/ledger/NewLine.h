#pragma once

#include "ledger/Line.h"

namespace pekova {

struct Classification;
class Prompts;

/// A line as it starts in the grid.
Line blankLine(LineTable table, QDate today);
/// Only what the user sees is copied: the copy is no budget, no summary and part of neither.
Line duplicateOf(const Line& line, QDate today);

/// Gives a dated line the kind and the type that it lacks, or that its amounts turned. False, with a message, when
/// its kind cannot stand; the line then keeps what was turned, for the user to correct.
bool completeNewLine(Line& line, const Classification& classification, Prompts& prompts);
bool asksToDropUndatedLine(Prompts& prompts);

/// The side of its amount; without one, that of its kind.
Side sideOfLine(const Line& line);

QString unknownKindMessage();

} // namespace pekova
