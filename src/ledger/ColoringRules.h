#pragma once

#include "platform/Literals.h"

#include <array>
#include <vector>

namespace pekova {

/// A source of a row's colours. The values are the letters that a data file stores.
enum class ColoringRule : char { Special = 's', OwnColours = 'o', ByKind = 'k', ByType = 't', Alternating = 'a' };

inline constexpr std::array allColoringRules{ColoringRule::Special, ColoringRule::OwnColours, ColoringRule::ByKind,
                                             ColoringRule::ByType, ColoringRule::Alternating};

/// The active rules, highest priority first.
using ColoringRules = std::vector<ColoringRule>;

QString coloringRuleCaption(ColoringRule rule);
/// Passes over unknown and repeated letters.
ColoringRules parseColoringRules(QStringView letters);
QString coloringRuleLetters(const ColoringRules& rules);

} // namespace pekova
