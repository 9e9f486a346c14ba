#include "ListsTest.h"

#include "classification/AutoPairing.h"
#include "classification/KindsDraft.h"
#include "classification/TypesDraft.h"

namespace pekova::test {
namespace {

using RulesTest = ListsTest;

TEST_F(RulesTest, KindsRunInNumberOrderWithIncomesFirstAndMissingTypesAreNamed)
{
    file.addKind("-10", "עשר");
    file.addKind("+10", "עשר");
    file.addType(102002, "צ'קים");
    const auto lists = Classification::load(file);

    EXPECT_EQ(lists.kinds[8].id.shown() + lists.kinds[9].id.shown() + lists.kinds[10].id.shown(), "8+10+0-");
    EXPECT_TRUE(lists.hasKind({Side::Expense, 10}));
    EXPECT_FALSE(lists.hasKind({Side::Expense, 9}));
    EXPECT_EQ(lists.typeText(102002, true), "משרד: צ`קים");
    EXPECT_EQ(lists.typeText(101500, false), "[not found]");
    EXPECT_EQ(lists.typeText(-1, true), "הכנסות כלליות: [not found]");
}

TEST_F(RulesTest, AMissingTypeStandsUnderACategoryByTheFirstDigitOfItsNumber)
{
    const auto lists = Classification::load(file);
    for (const auto& [typeNum, category] : std::vector<std::pair<int, QString>>{{101500, "הוצאות כלליות"},
                                                                                {1, "הוצאות כלליות"},
                                                                                {299999, "הכנסות כלליות"},
                                                                                {460000, "הכנסות כלליות"},
                                                                                {-1, "הכנסות כלליות"},
                                                                                {600001, "הכנסות כלליות"}})
        EXPECT_EQ(lists.typeText(typeNum, true), category + ": [not found]") << typeNum;
}

TEST_F(RulesTest, TheUndefinedTypeIsTheLastOfItsNameAndItsSidesFirstWhenNoneCarriesIt)
{
    auto lists = Classification::load(file);
    EXPECT_EQ(lists.undefinedType(Side::Expense), 100001);
    EXPECT_EQ(lists.undefinedType(Side::Income), 500001);

    file.addType(101003, " הוצאות לא מוגדר ");
    file.exec("UPDATE types SET TypeName = 'ללא' WHERE TypeNum = 500001");
    lists = Classification::load(file);
    EXPECT_EQ(lists.undefinedType(Side::Expense), 101003);
    EXPECT_EQ(lists.undefinedType(Side::Income), 500001);
}

TEST_F(RulesTest, TheWholeFileTakesTheLastRuleInAnyCaseAndOneLineTheFirstExactOne)
{
    addRule(file, "Fuel", "-2", "101001");
    addRule(file, "Fuel", "-3", "199999");
    addRule(file, "Post", "-40", "102001");
    for (const char* detail : {"FUEL", "Post", "Fuel 2"})
        file.add({.date = "01/02/2026", .amount = -5, .detail = detail, .more = {{"modifDate", "2020-01-01"}}});
    file.add({.date = "01/02/2026", .amount = -5, .more = {{"comment", "Post"}}, .table = "pekova_summary_details"});

    setFileDefault(file, "AutoPairMethod", "_details");
    applyAutoPairs(file);
    EXPECT_EQ(classified(), "-0|100001 -0|100001 -0|100001");

    setFileDefault(file, "AutoPairMethod", "details");
    applyAutoPairs(file);
    EXPECT_EQ(classified(), "-3|101001 -0|102001 -0|100001");
    EXPECT_EQ(classified("pekova_summary_details"), "-0|100001");
    EXPECT_EQ(rows("SELECT DISTINCT modifDate FROM pekova"), "2020-01-01");
    EXPECT_EQ(AutoPairing::pairingInFile(file, "fuel", "", Side::Expense).kind, Kind::parse(u"-3"));

    const auto pairing = AutoPairing::load(file);
    const auto lists = Classification::load(file);
    EXPECT_EQ(pairing.pairingFor("Fuel", "", Side::Expense, lists).kind, Kind::parse(u"-2"));
    EXPECT_FALSE(pairing.pairingFor("FUEL", "", Side::Expense, lists).kind);
    EXPECT_FALSE(pairing.pairingFor("Post", "", Side::Expense, lists).kind);

    setFileDefault(file, "AutoPairMethod", "comments");
    applyAutoPairs(file);
    EXPECT_EQ(classified("pekova_summary_details"), "-0|102001");
}

TEST_F(RulesTest, NewNumbersStayInsideTheirSideAndTheirThousand)
{
    file.addType(499999, "אחרון");
    file.addType(599001, "כמעט אחרון");
    TypesDraft draft;
    draft.load(Classification::load(file));

    EXPECT_FALSE(draft.addCategory(Side::Expense));
    EXPECT_FALSE(draft.addType(Side::Expense, 99));
    EXPECT_EQ(draft.entry(Side::Income, draft.addCategory(Side::Income).value())->number, 600000);
    EXPECT_FALSE(draft.addType(Side::Income, 99));
    EXPECT_FALSE(draft.addCategory(Side::Income));

    file.addType(101999, "סוף הקטגוריה");
    draft.load(Classification::load(file));
    EXPECT_FALSE(draft.addType(Side::Expense, 2));
}

TEST_F(RulesTest, ACategoryIsInUseThroughAnyOfItsTypesAndTakesTheirRulesAlong)
{
    file.addType(101150, "נדיר");
    file.add({.date = "01/02/2020", .amount = -5, .typeNum = 101150, .table = "pekovaH"});
    addRule(file, "דואר", "", "102001");
    addRule(file, "פז", "", "101001");
    TypesDraft draft;
    draft.load(Classification::load(file));

    EXPECT_EQ(draft.remove(Side::Expense, 1, file), "לא ניתן למחוק קטגוריה / סוג ברירת מחדל");
    EXPECT_EQ(draft.remove(Side::Income, 2, file), "נבחרה שורה ריקה, בחר שורה בה ישנם סוג או קטגוריה");
    EXPECT_EQ(draft.remove(Side::Expense, 2, file), "לא ניתן למחוק קטגוריה הנמצאת בשימוש בקובץ הפקובה");
    EXPECT_EQ(draft.remove(Side::Expense, 5, file), "לא ניתן למחוק סוג הנמצא בשימוש בקובץ הפקובה");
    EXPECT_FALSE(draft.remove(Side::Expense, 6, file));
    EXPECT_EQ(file.count("autoPair"), 2);

    draft.saveTo(file);
    EXPECT_EQ(rules(), "פז|0||101001");
    EXPECT_EQ(rows("SELECT CategoryNum, InOut FROM typesCategories ORDER BY 1"), "100000|2 101000|2 500000|1");
}

TEST_F(RulesTest, WhatMakesLinesKeepsItsKindsAndTypesFromDeletion)
{
    // A deleted number comes back with the next entry added, and what still names it would take that one.
    file.addKind("+9", "נוסף");
    file.addKind("-9", "נוסף");
    const struct {
        const char* table;
        QVariantMap values;
        bool isKind;
        int row;
        const char* refusal;
    } users[] = {
        {"ConstantLines", {{"kind", "-9"}}, true, 9, "לא ניתן למחוק סיווג הנמצא בשימוש בקובץ הפקובה"},
        {"HHHFiles", {{"TzefiKindIn", "+9"}}, true, 9, "לא ניתן למחוק סיווג הנמצא בשימוש בקובץ הפקובה"},
        {"ConstantLines", {{"TypeNum", 102001}}, false, 6, "לא ניתן למחוק סוג הנמצא בשימוש בקובץ הפקובה"},
        {"HHHFiles", {{"TypeNumOut", 101002}}, false, 2, "לא ניתן למחוק קטגוריה הנמצאת בשימוש בקובץ הפקובה"},
    };
    for (const auto& [table, values, isKind, row, refusal] : users) {
        file.addRow(table, values);
        KindsDraft kinds;
        TypesDraft types;
        ListDraft& draft = isKind ? static_cast<ListDraft&>(kinds) : types;
        draft.load(Classification::load(file));
        EXPECT_EQ(draft.remove(Side::Expense, row, file), refusal) << table;

        file.exec(u"DELETE FROM %1"_s.arg(table));
        EXPECT_FALSE(draft.remove(Side::Expense, row, file)) << table;
    }
}

} // namespace
} // namespace pekova::test
