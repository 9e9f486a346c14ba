#include "classification/Mapping.h"

#include "core/Prompts.h"
#include "platform/Trace.h"

#include <algorithm>

namespace pekova {

namespace {

std::vector<KindMatch> kindMatches(const std::set<Kind>& used, const Classification& local,
                                   const Classification& target)
{
    std::vector<KindMatch> matches;
    for (const KindRecord& kind : local.kinds) {
        if (used.contains(kind.id) && !target.hasKind(kind.id))
            matches.push_back({kind, {}});
    }
    return matches;
}

/// The first record in the lists' order that fits.
template <typename Record, typename Fits>
std::optional<int> numberOfFitting(const std::vector<Record>& records, Fits fits)
{
    const auto found = std::ranges::find_if(records, fits);
    return found == records.end() ? std::nullopt : std::optional(found->num);
}

/// A category of the same name whose number begins with the same digit, and in it a type of the same name: the
/// local one as its file stores it against the target's as shown, so a name that holds an apostrophe pairs with none.
TypeMatch matchByNames(const TypeCategory& category, const TypeRecord& type, const Classification& target)
{
    TypeMatch match{category, type, {}, {}};
    match.targetCategory = targetCategoryNamed(category.name, category.num, target);
    match.targetType = numberOfFitting(target.types, [&](const TypeRecord& each) {
        return each.categoryNum == match.targetCategory && each.name == type.storedName;
    });
    return match;
}

std::vector<TypeMatch> typeMatches(const std::set<int>& used, const Classification& local, const Classification& target)
{
    std::vector<TypeMatch> matches;
    for (const TypeRecord& type : local.types) {
        if (!used.contains(type.num))
            continue;
        // The lists hold no type without its category.
        const TypeMatch match = matchByNames(*local.findCategory(type.categoryNum), type, target);
        if (match.targetCategory != type.categoryNum || match.targetType != type.num)
            matches.push_back(match);
    }
    return matches;
}

std::nullopt_t reportCancelled(Prompts& prompts)
{
    prompts.inform(u"תהליך הסינכרון בוטל, לא יתבצעו שום שינויים בקובץ הפקובה"_s);
    return std::nullopt;
}

} // namespace

std::optional<int> targetCategoryNamed(const QString& name, int localCategory, const Classification& target)
{
    const QChar digit = QString::number(localCategory).front();
    return numberOfFitting(target.categories, [&](const TypeCategory& each) {
        return each.name == name && QString::number(each.num).front() == digit;
    });
}

Kind Mapping::kindFor(Kind kind) const
{
    const auto found = kinds.find(kind);
    return found == kinds.end() ? kind : found->second;
}

int Mapping::typeFor(int typeNum) const
{
    const auto found = types.find(typeNum);
    return found == types.end() ? typeNum : found->second;
}

std::optional<Mapping> askMapping(MappingMode mode, const UsedClassification& used, const Classification& local,
                                  const Classification& target, ClassificationDialogs& dialogs, Prompts& prompts,
                                  bool isMergedView)
{
    const Trace trace("askMapping");
    Mapping mapping;

    if (auto kinds = kindMatches(used.kinds, local, target); !kinds.empty()) {
        if (!dialogs.matchKinds(mode, kinds, target))
            return reportCancelled(prompts);
        prompts.inform(u"ההתאמות ישמרו בסוף התהליך"_s);
        for (const KindMatch& match : kinds)
            mapping.kinds[match.local.id] = match.target.value();
    }

    // Without a title of its own.
    if (!isMergedView)
        reportMissingTypes(target, prompts, {}, u" "_s);
    if (auto types = typeMatches(used.types, local, target); !types.empty()) {
        if (!dialogs.matchTypes(mode, types, target))
            return reportCancelled(prompts);
        for (const TypeMatch& match : types)
            mapping.types[match.local.num] = match.targetType.value();
    }
    return mapping;
}

} // namespace pekova
