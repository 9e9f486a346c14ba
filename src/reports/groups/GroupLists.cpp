#include "reports/groups/GroupLists.h"

#include "classification/Classification.h"
#include "core/Texts.h"
#include "platform/Trace.h"
#include "reports/groups/OpenGroup.h"

#include <algorithm>

namespace pekova {
namespace {

bool haveSameKinds(const Classification& first, const Classification& second)
{
    return std::ranges::equal(first.kinds, second.kinds,
                              [](const auto& a, const auto& b) { return a.id == b.id && a.name == b.name; });
}

bool haveSameTypes(const Classification& first, const Classification& second)
{
    return std::ranges::equal(first.categories, second.categories, {}, &TypeCategory::name, &TypeCategory::name) &&
           std::ranges::equal(first.types, second.types, [](const TypeRecord& a, const TypeRecord& b) {
               return a.num == b.num && fixQuotes(a.name) == fixQuotes(b.name) && a.categoryNum == b.categoryNum &&
                      a.side == b.side;
           });
}

} // namespace

GroupLists GroupLists::compare(const OpenGroup& group)
{
    std::vector<Classification> lists;
    for (size_t account = 0; account < group.files.size(); ++account)
        lists.push_back(Classification::load(group.file(account)));
    return compare(lists);
}

GroupLists GroupLists::compare(const std::vector<Classification>& lists)
{
    GroupLists result;
    {
        const Trace trace("selectKindList");
        for (size_t account = 0; account < lists.size(); ++account) {
            const Classification& own = lists[account];
            trace.write(u"kinds of file %1: %2"_s.arg(account).arg(own.kinds.size()));
            const Classification& chosen = lists[result.kindsSource];
            if (own.kinds.size() != chosen.kinds.size())
                result.kinds = Kinds::OfOtherLengths;
            else if (result.kinds == Kinds::Same && !haveSameKinds(own, chosen))
                result.kinds = Kinds::OfOtherNames;
            if (own.kinds.size() > chosen.kinds.size())
                result.kindsSource = account;
        }
    }
    const Trace trace("areTypesIdentical");
    for (size_t account = 0; account < lists.size(); ++account)
        trace.write(u"types of file %1: %2"_s.arg(account).arg(lists[account].types.size()));
    result.areTypesIdentical =
        std::ranges::all_of(lists, [&](const Classification& own) { return haveSameTypes(own, lists.front()); });
    return result;
}

void GroupLists::tellDifferences(Prompts& prompts) const
{
    if (kinds == Kinds::OfOtherLengths)
        prompts.warn(u"הסיווגים בקבצים אינם זהים, ולכן יבוצע סיכום לפי רשימת הסיווגים הגדולה ביותר"_s);
    if (kinds == Kinds::OfOtherNames)
        prompts.warn(u"הסיווגים בקבצים אינם זהים, ולכן יבוצע סיכום לפי רשימת הסיווגים הראשונה"_s);
    if (!areTypesIdentical)
        prompts.warn(u"הסוגים בקבצים אינם זהים, ולכן לא יוצג סיכום לפי סוגים"_s);
}

} // namespace pekova
