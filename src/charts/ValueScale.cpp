#include "charts/ValueScale.h"

#include <cmath>

namespace pekova {

namespace {

double roundStep(double rough)
{
    double tenth = 0.1;
    for (double unit = 10; unit <= rough; unit *= 10)
        tenth = unit / 10;
    for (const double tenths : {12, 15, 20, 50}) {
        if (rough <= tenths * tenth)
            return std::round(tenths * tenth);
    }
    return 100 * tenth;
}

} // namespace

ValueScale ValueScale::covering(double lowest, double highest)
{
    ValueScale scale;
    // One interval is kept spare, because the axis starts below the lowest value.
    if (highest > lowest && std::isfinite(highest - lowest))
        scale.step = roundStep((highest - lowest) / (intervals - 1));
    scale.minimum = std::floor(lowest / scale.step) * scale.step;
    return scale;
}

} // namespace pekova
