#pragma once

#include "classification/Classification.h"
#include "ledger/Line.h"
#include "ledger/ResetLine.h"

#include <memory>

namespace pekova {

class Clock;
class OpenFile;

/// Back-quotes for apostrophes, and one blank for an empty text.
Line withStoredTexts(Line line);
/// A missing kind or type becomes the undefined one of the side.
Line withDefaults(Line line, Side side, const Classification& lists);
/// Why a kind cannot go with an amount of that side; empty when it can.
QString whyKindMisfits(Kind kind, Side side);

/// The file that a window shows and another file differ in which auto-pairing rule wins.
enum class PairingOf { OwnFile, OtherFile };

/// Marks the last line of history again, and ends the budgets up to it.
void refindResetLine(DataFile& file, BudgetEnding ending = BudgetEnding::Whole);

/// Writes a line, classified by the file's auto-pairing rules, and keeps the reset line right.
LineRef addLineFromDialog(DataFile& file, const Clock& clock, Line line, PairingOf pairing);

/// Writes the expense to one file and the income to the other in one transaction: both or neither, even after a
/// crash. When either file holds a savepoint open, the transfer is kept or undone with it, and the other file stays
/// open until then, as `sourceOpened` or `targetOpened` holds it.
void writeTransfer(const Clock& clock, DataFile& source, const Line& expense, DataFile& target, const Line& income,
                   std::shared_ptr<OpenFile> sourceOpened = {}, std::shared_ptr<OpenFile> targetOpened = {});

} // namespace pekova
