#pragma once

#include "banksync/BankRow.h"
#include "ledger/Line.h"

#include <optional>

namespace pekova {

/// Why the marked lines and bank rows, each in the order of their marking, cannot be one link; empty when they can.
/// A balancing line may be of either side.
std::optional<QString> linkRefusal(const std::vector<Line>& lines, const BankRows& rows,
                                   std::optional<LineRef> balancingLine);

} // namespace pekova
