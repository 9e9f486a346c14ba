#include "core/Renumbering.h"

#include "core/DataFile.h"

#include <map>

namespace pekova {
namespace {

constexpr int categoryStep = 1000;
constexpr int undefinedExpenseCategory = undefinedExpenseNumber - 1;
constexpr int undefinedIncomeCategory = undefinedIncomeNumber - 1;
constexpr int incomeInOut = 1;

/// New numbers by old ones.
using Numbers = std::map<qint64, qint64>;

struct Place {
    QString table;
    QString column;
};

const std::vector<Place> categoryPlaces = {{"typesCategories", "CategoryNum"}, {"types", "CategoryNum"}};
const std::vector<Place> typePlaces = {
    {"types", "TypeNum"}, {"pekova", "TypeNum"}, {"pekovaH", "TypeNum"}, {"ConstantLines", "TypeNum"}};

template <typename Item>
std::vector<Item> joined(std::vector<Item> first, const std::vector<Item>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// In one statement for each place, since a new number may be another entry's old one.
void replaceNumbers(DataFile& file, const Numbers& numbers, const std::vector<Place>& places)
{
    file.exec(u"CREATE TEMP TABLE renumbering (oldNum INTEGER PRIMARY KEY, newNum INTEGER)"_s);
    for (const auto& [oldNum, newNum] : numbers)
        file.exec(u"INSERT INTO renumbering VALUES (?, ?)"_s, oldNum, newNum);
    for (const auto& [table, column] : places)
        file.exec(u"UPDATE %1 SET %2 = newNum FROM renumbering WHERE %2 = oldNum"_s.arg(table, column));
    file.exec(u"DROP TABLE renumbering"_s);
}

void numberCategories(const DataFile& file, Numbers& categories)
{
    qint64 lastExpense = undefinedExpenseCategory;
    qint64 lastIncome = undefinedIncomeCategory;
    for (auto row = file.query(u"SELECT CategoryNum, InOut FROM typesCategories ORDER BY CategoryNum"_s); row.next();)
        if (!categories.contains(row.integer(0)))
            categories[row.integer(0)] = (row.integer(1) == incomeInOut ? lastIncome : lastExpense) += categoryStep;
}

void numberTypes(const DataFile& file, Numbers& types)
{
    // The first place of these two categories is the undefined type's, wherever that type stood.
    Numbers lastInCategory = {{undefinedExpenseCategory, undefinedExpenseNumber},
                              {undefinedIncomeCategory, undefinedIncomeNumber}};
    for (auto row = file.query(u"SELECT TypeNum, CategoryNum FROM types ORDER BY TypeNum"_s); row.next();)
        if (const qint64 category = row.integer(1); !types.contains(row.integer(0)))
            types[row.integer(0)] = ++lastInCategory.try_emplace(category, category).first->second;
}

/// The formula is SQL in which %1 is the column.
void widen(DataFile& file, const Place& place, const QString& formula)
{
    file.exec(u"UPDATE %1 SET %2 = %3 WHERE %2 BETWEEN 1000 AND 9999"_s.arg(place.table, place.column,
                                                                            formula.arg(place.column)));
}

} // namespace

void renumberInSequence(DataFile& file)
{
    Numbers categories;
    Numbers types;
    for (const auto& [name, number] :
         {std::pair{"הוצאות לא מוגדר", undefinedExpenseNumber}, std::pair{"הכנסות לא מוגדר", undefinedIncomeNumber}})
        if (auto row = file.query(u"SELECT TypeNum, CategoryNum FROM types WHERE TypeName = ?"_s, name); row.next()) {
            types[row.integer(0)] = number;
            categories[row.integer(1)] = number - 1;
        }

    numberCategories(file, categories);
    replaceNumbers(file, categories, categoryPlaces);
    numberTypes(file, types);
    replaceNumbers(file, types, joined(typePlaces, {{"HHHFiles", "TypeNumIn"}, {"HHHFiles", "TypeNumOut"}}));
}

void widenToSixDigits(DataFile& file)
{
    // Expenses began at 1000 and incomes at 5000.
    for (const Place& place : categoryPlaces)
        widen(file, place, u"iif(%1 >= 5000, 500000 + (%1 - 5000) * 10, 100000 + (%1 - 1000) * 10)"_s);

    const QString income = u"500000 + (%1 / 100 - 50) * 1000 + %1 % 100"_s;
    const QString expense = u"100000 + (%1 / 100 - 10) * 1000 + %1 % 100"_s;
    for (const Place& place : joined(typePlaces, {{"pekova_summary_details", "TypeNum"}}))
        widen(file, place, u"iif(%1 >= 5000, "_s + income + u", "_s + expense + u')');
    for (const QString& table : {u"HHHFiles"_s, u"MappingFiles"_s}) {
        widen(file, {table, u"TypeNumIn"_s}, income);
        widen(file, {table, u"TypeNumOut"_s}, expense);
    }
}

} // namespace pekova
