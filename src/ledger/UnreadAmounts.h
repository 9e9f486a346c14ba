#pragma once

#include "ledger/Line.h"

namespace pekova {

class DataFile;
class Prompts;

/// What is stored where the amount of that side is no number; empty where it is one.
inline const std::optional<QVariant>& amountAsStored(const Line& line, Side side)
{
    return side == Side::Income ? line.inAsStored : line.outAsStored;
}
/// An amount as a line shows it: to the agora, or what is stored where that is no number.
QString amountText(const Line& line, Side side);

bool hasUnreadAmount(const Line& line);
/// The lines that hold an amount that is no number.
qsizetype countUnreadAmounts(const std::vector<Line>& lines);

/// The SQL condition of a line whose income or expense is stored as no number (a text that writes none, or Null). Sums
/// count such an amount as 0, as totalAmount() does.
inline const QString hasUnreadAmountCondition = u"(amountOf([in]) ISNULL OR amountOf([out]) ISNULL)"_s;

/// The lines of the file's ledger that hold an amount that is no number.
qsizetype countUnreadAmounts(const DataFile& file);

/// Says once how many lines hold an amount that is no number, and that it counts as 0 and stays as it is; says nothing
/// for none.
void tellOfUnreadAmounts(Prompts& prompts, qsizetype lines);

} // namespace pekova
