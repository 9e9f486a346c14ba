#pragma once

#include <QString>

#include <optional>

namespace pekova {

/// Where a balance stands against its account's credit.
enum class BalanceZone { NotNegative, WithinCredit, WithinPeriodCredit, BeyondCredit };

/// Credits are positive amounts, and a balance that lies exactly on one is still within it.
BalanceZone balanceZone(double balance, double credit, std::optional<double> periodCredit = {});
/// A deficit, or the room left under the credit, is told only by its sign.
BalanceZone deficitZone(double amount);

/// As 0xRRGGBB: green, black, purple or red.
quint32 balanceRgb(BalanceZone zone);
/// The same, but black in place of green, as in the grid of a single file.
quint32 gridBalanceRgb(BalanceZone zone);
QString balanceColorName(BalanceZone zone);
/// The CSS classes of a report's cells.
QString balanceCellClass(BalanceZone zone);
QString deficitCellClass(double amount);

} // namespace pekova
