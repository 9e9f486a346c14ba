#include "classification/TypesDraft.h"

#include "core/DataFile.h"

namespace pekova {

namespace {

constexpr int categoryStep = 1000;
/// A file with a higher number is refused when it is opened.
constexpr int highestNumber = 600000;
/// The first category of each half, and its undefined type.
constexpr int protectedRows = 2;

bool fitsSide(Side side, int number)
{
    return sideOfType(number) == side && number <= highestNumber;
}

} // namespace

std::optional<int> TypesDraft::addCategory(Side side)
{
    auto& entries = half(side);
    const int first = side == Side::Income ? firstIncomeType : firstExpenseType;
    const int number = entries.empty() ? first : (entries.back().number / categoryStep + 1) * categoryStep;
    if (!fitsSide(side, number))
        return {};
    ListEntry& added = entries.emplace_back(newEntry(side, number));
    added.isCategory = true;
    added.isAdded = true;
    return int(entries.size()) - 1;
}

std::optional<int> TypesDraft::addType(Side side, int row)
{
    auto& entries = half(side);
    if (entries.empty())
        return {};
    const int place = endOfCategory(side, std::clamp(row, 0, int(entries.size()) - 1));
    const int number = entry(side, place - 1)->number + 1;
    if (!fitsSide(side, number) || number % categoryStep == 0)
        return {};
    entries.insert(entries.begin() + place, newEntry(side, number))->isAdded = true;
    return place;
}

QString TypesDraft::codeOf(Side, const ListEntry& entry) const
{
    return QString::number(entry.number);
}

Refusal TypesDraft::renameRefusal(int row) const
{
    if (row >= protectedRows)
        return {};
    return row == 0 ? u"זוהי קטגוריה מיוחדת שאינה ניתנת לעריכה"_s : u"זהו סוג מיוחד שאינו ניתן לעריכה"_s;
}

Refusal TypesDraft::remove(Side side, int row, const DataFile& file)
{
    if (row < protectedRows)
        return u"לא ניתן למחוק קטגוריה / סוג ברירת מחדל"_s;
    const ListEntry* chosen = entry(side, row);
    if (!chosen)
        return u"נבחרה שורה ריקה, בחר שורה בה ישנם סוג או קטגוריה"_s;

    const int number = chosen->number;
    const int end = chosen->isCategory ? endOfCategory(side, row) : row + 1;
    if (!chosen->isCategory && isUsedBetween(file, Classifier::Type, number, number))
        return u"לא ניתן למחוק סוג הנמצא בשימוש בקובץ הפקובה"_s;
    if (end > row + 1 && isUsedBetween(file, Classifier::Type, number + 1, number + categoryStep - 1))
        return u"לא ניתן למחוק קטגוריה הנמצאת בשימוש בקובץ הפקובה"_s;

    for (int each = row; each < end; ++each)
        dropRulesOf(QString::number(entry(side, each)->number));
    half(side).erase(half(side).begin() + row, half(side).begin() + end);
    return {};
}

int TypesDraft::endOfCategory(Side side, int row) const
{
    const auto& entries = half(side);
    return int(std::ranges::find_if(entries.begin() + row + 1, entries.end(), &ListEntry::isCategory) -
               entries.begin());
}

void TypesDraft::fill(const Classification& lists)
{
    for (const TypeCategory& category : lists.categories) {
        auto& entries = half(category.side);
        entries.push_back({.number = category.num, .name = category.name, .isCategory = true});
        for (const TypeRecord& type : lists.types) {
            if (type.categoryNum == category.num)
                entries.push_back({type.num, type.name, type.foreColor, type.backColor});
        }
    }
}

void TypesDraft::writeRows(DataFile& file) const
{
    file.exec(u"DELETE FROM typesCategories"_s);
    file.exec(u"DELETE FROM types"_s);
    for (const Side side : sides) {
        int category = 0;
        for (const ListEntry& row : half(side)) {
            if (row.isCategory) {
                category = row.number;
                file.exec(u"INSERT INTO typesCategories (CategoryNum, CategoryName, InOut) VALUES (?, ?, ?)"_s,
                          category, storedName(row), side == Side::Income ? incomeInOut : expenseInOut);
            } else {
                file.exec(
                    u"INSERT INTO types (TypeNum, TypeName, CategoryNum, foreColor, backColor) VALUES (?, ?, ?, ?, ?)"_s,
                    row.number, storedName(row), category, row.foreColor, row.backColor);
            }
        }
    }
}

} // namespace pekova
