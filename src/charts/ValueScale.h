#pragma once

namespace pekova {

/// A value axis: eight equal, round steps.
struct ValueScale {
    static constexpr int intervals = 8;

    double minimum = 0;
    double step = 10000;

    static ValueScale covering(double lowest, double highest);

    double maximum() const { return minimum + intervals * step; }
    bool contains(double value) const { return minimum <= value && value <= maximum(); }
};

} // namespace pekova
