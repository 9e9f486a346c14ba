#include "ledger/ColoringRules.h"

#include <algorithm>

namespace pekova {

QString coloringRuleCaption(ColoringRule rule)
{
    switch (rule) {
    case ColoringRule::Special:
        return u"לפי מאפיינים מיוחדים"_s;
    case ColoringRule::OwnColours:
        return u"לפי צבע עצמי"_s;
    case ColoringRule::ByKind:
        return u"לפי סיווג"_s;
    case ColoringRule::ByType:
        return u"לפי סוג"_s;
    case ColoringRule::Alternating:
        break;
    }
    return u"לסירוגין"_s;
}

ColoringRules parseColoringRules(QStringView letters)
{
    ColoringRules rules;
    for (const QChar letter : letters) {
        const auto rule = static_cast<ColoringRule>(letter.toLatin1());
        if (std::ranges::count(allColoringRules, rule) && !std::ranges::count(rules, rule))
            rules.push_back(rule);
    }
    return rules;
}

QString coloringRuleLetters(const ColoringRules& rules)
{
    QString letters;
    for (const auto rule : rules)
        letters += QLatin1Char(static_cast<char>(rule));
    return letters;
}

} // namespace pekova
