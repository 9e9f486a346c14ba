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
