#include "classification/Classification.h"

#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Texts.h"

#include <algorithm>
#include <ranges>

namespace pekova {

namespace {

template <typename Record, typename Key>
const Record* findBy(const std::vector<Record>& records, Key Record::*field, Key key)
{
    const auto found = std::ranges::lower_bound(records, key, {}, field);
    return found == records.end() || (*found).*field != key ? nullptr : &*found;
}

} // namespace

std::optional<Side> sideOfType(int typeNum)
{
    if (typeNum < firstExpenseType)
        return {};
    return typeNum < firstIncomeType ? Side::Expense : Side::Income;
}

Classification Classification::load(const DataFile& file)
{
    Classification lists;
    Statement row =
        file.prepare(u"SELECT id, category, isOpenInvoice, isForecast, foreColor, backColor FROM category"_s);
    while (row.next()) {
        if (const auto kind = Kind::parse(row.text(0))) {
            lists.kinds.push_back({*kind, row.text(1), row.flag(2), row.flag(3), row.get<int>(4).value_or(noColour),
                                   row.get<int>(5).value_or(noColour)});
        }
    }
    std::ranges::sort(lists.kinds, {}, &KindRecord::id);

    row = file.prepare(u"SELECT CategoryNum, CategoryName, InOut FROM typesCategories ORDER BY CategoryNum"_s);
    while (row.next())
        lists.categories.push_back(
            {int(row.integer(0)), row.text(1), row.integer(2) == incomeInOut ? Side::Income : Side::Expense});

    row = file.prepare(u"SELECT TypeNum, TypeName, CategoryNum, foreColor, backColor FROM types ORDER BY TypeNum"_s);
    while (row.next()) {
        if (const TypeCategory* category = lists.findCategory(int(row.integer(2)))) {
            lists.types.push_back({int(row.integer(0)), fixQuotes(row.text(1)), category->num, category->side,
                                   row.get<int>(3).value_or(noColour), row.get<int>(4).value_or(noColour),
                                   row.text(1)});
        }
    }
    return lists;
}

const KindRecord* Classification::findKind(Kind kind) const
{
    return findBy(kinds, &KindRecord::id, kind);
}

const TypeRecord* Classification::findType(int typeNum) const
{
    return findBy(types, &TypeRecord::num, typeNum);
}

const TypeCategory* Classification::findCategory(int categoryNum) const
{
    return findBy(categories, &TypeCategory::num, categoryNum);
}

QString Classification::kindName(Kind kind) const
{
    const KindRecord* record = findKind(kind);
    return record ? record->name : QString();
}

QString Classification::typeText(int typeNum, bool withCategory) const
{
    const TypeRecord* type = findType(typeNum);
    const QString name = type ? type->name : u"[not found]"_s;
    if (!withCategory)
        return name;
    if (!type)
        type = standInType(typeNum);
    return type ? findCategory(type->categoryNum)->name + u": "_s + name : name;
}

const TypeRecord* Classification::standInType(int typeNum) const
{
    if (types.empty())
        return nullptr;
    // The lists' own order: expenses first, by category and then by number.
    const auto order = [](const TypeRecord& type) {
        return std::tuple(type.side != Side::Expense, type.categoryNum, type.num);
    };
    const TypeRecord& first = *std::ranges::min_element(types, {}, order);
    if (QString::number(typeNum).startsWith(u'1'))
        return &first;
    const TypeRecord* undefinedIncome = findType(firstIncomeType + 1);
    return undefinedIncome ? undefinedIncome : &first;
}

int Classification::undefinedType(Side side) const
{
    const bool isIncome = side == Side::Income;
    const QString name = isIncome ? u"הכנסות לא מוגדר"_s : u"הוצאות לא מוגדר"_s;
    // Of two types that carry the name, the later in the lists' order is the one.
    const auto found = std::ranges::find_if(types | std::views::reverse,
                                            [&](const TypeRecord& type) { return type.name.trimmed() == name; });
    return found != types.rend() ? found->num : (isIncome ? firstIncomeType : firstExpenseType) + 1;
}

void reportMissingTypes(const Classification& lists, Prompts& prompts, const QString& where, const QString& title)
{
    const auto report = [&](const QString& text) {
        prompts.show({.text = text + where, .icon = Message::Icon::Error, .title = title});
    };
    if (lists.categories.empty())
        report(u"error: no type categories"_s);
    if (lists.types.empty())
        report(u"error: no types"_s);
}

} // namespace pekova
