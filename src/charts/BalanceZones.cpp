#include "charts/BalanceZones.h"

#include <algorithm>
#include <cmath>

namespace pekova {

ChartZone chartZoneOf(double balance, ChartCredit credit)
{
    if (balance < -(credit.dated != 0 ? credit.dated : credit.main))
        return ChartZone::BeyondCredit;
    if (balance < -credit.main)
        return ChartZone::WithinDatedCredit;
    return balance > 0 ? ChartZone::AboveZero : ChartZone::WithinCredit;
}

std::vector<ZonePiece> splitByZones(double fromBalance, ChartCredit fromCredit, double toBalance, ChartCredit toCredit)
{
    // A dated credit counts for a segment only when it is valid on the segment's first day.
    if (fromCredit.dated == 0)
        toCredit.dated = 0;

    // Rising across the main credit from below it, the line is red only until it reaches the dated credit's level on
    // the first day, and purple from there to the main credit, wherever the dated credit has moved to by the next.
    if (0 <= fromCredit.main && fromCredit.main <= fromCredit.dated && fromCredit.dated != 0 &&
        fromBalance < -fromCredit.main && toBalance > -toCredit.main) {
        std::vector<ZonePiece> pieces;
        if (fromBalance < -fromCredit.dated)
            pieces.push_back({(fromBalance + fromCredit.dated) / (fromBalance - toBalance), ChartZone::BeyondCredit});
        const double before = fromBalance + fromCredit.main;
        pieces.push_back({before / (before - (toBalance + toCredit.main)), ChartZone::WithinDatedCredit});
        if (toBalance > 0)
            pieces.push_back({fromBalance / (fromBalance - toBalance), ChartZone::WithinCredit});
        pieces.push_back({1, toBalance > 0 ? ChartZone::AboveZero : ChartZone::WithinCredit});
        return pieces;
    }

    std::vector<double> cuts{1};
    for (const auto& [fromLimit, toLimit] :
         {std::pair{0.0, 0.0}, {fromCredit.main, toCredit.main}, {fromCredit.dated, toCredit.dated}}) {
        const double before = fromBalance + fromLimit;
        const double after = toBalance + toLimit;
        if (before * after < 0)
            cuts.push_back(before / (before - after));
    }
    std::ranges::sort(cuts);
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<ZonePiece> pieces;
    for (const double end : cuts) {
        const double middle = std::lerp(pieces.empty() ? 0 : pieces.back().end, end, 0.5);
        const ChartZone zone = chartZoneOf(
            std::lerp(fromBalance, toBalance, middle),
            {std::lerp(fromCredit.main, toCredit.main, middle), std::lerp(fromCredit.dated, toCredit.dated, middle)});
        if (!pieces.empty() && pieces.back().zone == zone)
            pieces.back().end = end;
        else
            pieces.push_back({end, zone});
    }
    return pieces;
}

} // namespace pekova
