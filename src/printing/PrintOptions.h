#pragma once

namespace pekova {

class Settings;

/// The user's four printing switches. Every print goes through the one preview, which both prints and saves a PDF,
/// so the first two are only kept.
struct PrintOptions {
    bool win7Print = false;
    bool printToPdf = false;
    bool mustPrintCharts = true;
    bool mustPrintBGColors = true;

    static PrintOptions load(const Settings& settings);
    void save(Settings& settings) const;
};

} // namespace pekova
