#pragma once

#include <QString>

#include <vector>

namespace pekova {

struct ImportSource;

struct RibbonItem {
    enum class Kind {
        Button,
        /// Runs "<id>_top" and, from its arrow, "<id>_bottom".
        ColourButton,
        /// Runs "set<id>Filter" and, from its switch, "toggle<id>Filter".
        Filter,
        /// A drop-down list whose choices are commands, of which one is checked.
        List
    };

    QString id;
    QString caption;
    QString glyph;
    Kind kind = Kind::Button;
    std::vector<RibbonItem> choices;
    /// A button 50 pixels wide, where the stylesheet's would not leave room.
    bool isNarrow = false;
};

struct RibbonGroup {
    QString caption;
    std::vector<RibbonItem> items;
    /// Only for a group whose caption changes.
    QString id;
};

struct RibbonTab {
    QString id;
    QString caption;
    std::vector<RibbonGroup> groups;
};

/// The tabs after the file tab, for a ribbon of that width. Everything is in reading order, from the right.
std::vector<RibbonTab> ribbonLayout(int width);

QString importCommandId(const ImportSource& source);
QString importOptionsCommandId(const ImportSource& source);

} // namespace pekova
