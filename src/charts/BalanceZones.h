#pragma once

#include <vector>

namespace pekova {

/// The credit on one day, as positive amounts.
struct ChartCredit {
    /// The file's main credit, or the combined credit of a merged total.
    double main = 0;
    /// The credit that is valid on the day; 0 when there is none, as in a merged total.
    double dated = 0;
};

enum class ChartZone { AboveZero, WithinCredit, WithinDatedCredit, BeyondCredit };

/// A balance that lies on a credit line is still within it.
ChartZone chartZoneOf(double balance, ChartCredit credit);

/// A piece of a segment, which ends at a fraction of the segment's length.
struct ZonePiece {
    double end = 1;
    ChartZone zone = ChartZone::AboveZero;
};

/// Cuts the segment between two days where it crosses zero and the credit lines, which may slope.
std::vector<ZonePiece> splitByZones(double fromBalance, ChartCredit fromCredit, double toBalance, ChartCredit toCredit);

} // namespace pekova
