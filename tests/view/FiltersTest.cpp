#include "support/SessionTest.h"
#include "view/FilterSentence.h"
#include "view/LedgerFilters.h"

namespace pekova::test {
namespace {

class FiltersTest : public SessionTest {
protected:
    FiltersTest()
    {
        file.addType(101001, "דלק");
        file.addKind("-2", "ספקים");
        file.addResetLine("31/12/2025", 1000, "a");
        file.add({.date = "05/01/2026",
                  .amount = -100,
                  .detail = "b Fuel north",
                  .kind = "-2",
                  .typeNum = 101001,
                  .confirm = "017",
                  .more = {{"refDate", day("01/01/2026")}, {"comment", "late"}}});
        file.add({.date = "07/01/2026",
                  .amount = 100,
                  .detail = "c",
                  .confirm = "A5",
                  .more = {{"relate", -1}, {"ConstantLineNum", 1}}});
        file.add({.date = "10/01/2026",
                  .amount = -(0.1 + 0.2),
                  .detail = "d fuel south",
                  .confirm = "5.5",
                  .more = {{"ConstantLineNum", 12}}});
        file.add({.date = "03/02/2026", .amount = 0, .detail = "e", .confirm = "4"});
        open();
        filters.emplace(*session);
    }

    /// The first letter of each shown line's details.
    QString shown() const
    {
        QString letters;
        for (const QString& detail : texts(Column::Details).split(u'|'))
            letters += detail.left(1);
        return letters;
    }

    std::optional<LedgerFilters> filters;
};

TEST_F(FiltersTest, EachFilterPassesItsLinesAndSaysSo)
{
    struct Case {
        Filter filter;
        FilterCriteria criteria;
        QString lines;
        QString sentence;
    };
    const QDate fifth = day("05/01/2026");
    const std::vector<Case> cases{
        {Filter::Kind, {.kinds = std::set{Kind{Side::Expense, 2}}}, "b", "תנועות בסיווג -2 ספקים"},
        {Filter::Kind, {.kinds = std::set<Kind>()}, "", "תנועות בסיווגים שונים"},
        {Filter::Type, {.types = {101001}}, "b", "תנועות מסוג דלק"},
        {Filter::Weekday, {.weekdays = Weekdays("1000010")}, "bd", "תנועות"},
        {Filter::Date, {.dates = {{Filter::Date, {{}, fifth}}}}, "ab", "תנועות עד תאריך 05/01/2026"},
        {Filter::Date, {.dates = {{Filter::Date, {fifth, fifth}}}}, "b", "תנועות עם תאריך 05/01/2026"},
        {Filter::RefDate,
         {.dates = {{Filter::RefDate, {fifth.addYears(-99), fifth}}}},
         "b",
         "תנועות בין תאריך אסמכתא 05/01/1927 לתאריך אסמכתא 05/01/2026"},
        {Filter::Confirm, {.confirm = {.numbers = {5}}}, "bd", "תנועות עם '' בשדה האסמכתא"},
        {Filter::Confirm, {.confirm = {{{"a או 17", "4"}}}}, "bce", "תנועות עם 'a או 17' או '4' בשדה האסמכתא"},
        {Filter::Details, {.details = {.lacking = "FUEL"}}, "ace", "תנועות עם '' בשדה הפרטים"},
        {Filter::Details, {.details = {.lacking = "fuel או north"}}, "acde", "תנועות עם '' בשדה הפרטים"},
        {Filter::Comment, {.comment = {{"", "", "LAT"}}}, "b", "תנועות"},
        {Filter::Comment, {}, "", "תנועות"},
        {Filter::Sum, {.sum = {{100, 100}}}, "bc", "תנועות עם סכום 100.00"},
        {Filter::Sum, {.sum = {{{}, 100}, Side::Income}}, "ce", "הכנסות עד לסכום 100.00"},
        {Filter::Sum, {.sum = {{0.3, 0.3}, Side::Expense}}, "d", "הוצאות עם סכום 0.30"},
        {Filter::Constant, {.constants = {12}}, "d", "תנועות קבועות"},
        {Filter::Imported, {}, "c", "תנועות מיובאות"}};
    for (const Case& each : cases) {
        filters->criteria() = each.criteria;
        filters->switchOn(each.filter);
        EXPECT_EQ(shown(), each.lines) << each.sentence.toStdString();
        EXPECT_EQ(filterSentence(*filters), each.sentence);
        filters->switchOff(each.filter);
        EXPECT_EQ(shown(), "abcde");
    }
}

TEST_F(FiltersTest, ALineThatStoresTheMarkOfOlderFilesForNoReferenceDateFailsADateFilterAsALineWithoutOneDoes)
{
    file.exec("UPDATE pekova SET refDate = '2000-01-01' WHERE detail = 'c'");
    file.exec("UPDATE pekova SET refDate = '2000-01-02' WHERE detail LIKE 'd%'");
    open();
    filters.emplace(*session);

    filters->criteria() = {.dates = {{Filter::RefDate, {day("01/01/2000"), day("31/12/2000")}}}};
    filters->switchOn(Filter::RefDate);
    EXPECT_EQ(shown(), "d");
}

TEST_F(FiltersTest, AToggleAsksOnlyForCriteriaItCannotGoOnWith)
{
    struct Case {
        Filter filter;
        FilterCriteria criteria;
        /// Whether the toggle switches the filter on by itself, or the dialog must ask.
        bool switchesOn;
    };
    const DateRange january{day("01/01/2026"), day("31/01/2026")};
    const std::vector<Case> cases{{Filter::Kind, {}, false},
                                  {Filter::Kind, {.kinds = std::set<Kind>()}, true},
                                  {Filter::Weekday, {}, false},
                                  {Filter::Weekday, {.weekdays = Weekdays()}, true},
                                  {Filter::Type, {.types = {101001}}, false},
                                  {Filter::Confirm, {.confirm = {.numbers = {5, 5}}}, false},
                                  {Filter::Confirm, {.confirm = {{{"", "A"}}}}, false},
                                  {Filter::Confirm, {.confirm = {{{"A"}}}}, true},
                                  {Filter::Details, {.details = {.lacking = "x"}}, false},
                                  {Filter::Details, {.details = {{"fuel"}}}, true},
                                  {Filter::Comment, {.comment = {{"", "late"}}}, false},
                                  {Filter::Comment, {.comment = {{"late"}}}, true},
                                  {Filter::Sum, {}, false},
                                  {Filter::Sum, {.sum = {{{}, 100}}}, true},
                                  {Filter::RefDate, {}, false},
                                  {Filter::RefDate, {.dates = {{Filter::RefDate, january}}}, true},
                                  {Filter::Constant, {}, false},
                                  {Filter::Constant, {.constants = {1}}, true},
                                  {Filter::Imported, {}, true}};
    for (const Case& each : cases) {
        filters->criteria() = each.criteria;
        EXPECT_EQ(filters->toggle(each.filter), each.switchesOn) << int(each.filter);
        EXPECT_EQ(filters->isOn(each.filter), each.switchesOn) << int(each.filter);
        if (each.switchesOn) {
            EXPECT_TRUE(filters->toggle(each.filter));
            EXPECT_FALSE(filters->isAnyFilterOn());
        }
    }

    // A filter that is on always goes off, and the date of the lines starts with the future at the first press.
    filters->criteria() = {.types = {101001}};
    filters->switchOn(Filter::Type);
    EXPECT_TRUE(filters->toggle(Filter::Type));
    EXPECT_FALSE(filters->isOn(Filter::Type));
    EXPECT_TRUE(filters->toggle(Filter::Date));
    EXPECT_EQ(shown(), "bcde");
    EXPECT_EQ(filters->criteria().datesOf(Filter::Date), (DateRange{day("01/01/2026"), {}}));
}

TEST_F(FiltersTest, FilteringByACellAlwaysKeepsItsLine)
{
    filters->criteria().details.lacking = "zzz";
    const std::vector<std::tuple<int, Column, QString>> cases{
        {1, Column::Kind, "b"},    {1, Column::RefDate, "b"}, {3, Column::Weekday, "d"}, {1, Column::Confirm, "b"},
        {2, Column::Confirm, "c"}, {3, Column::Confirm, "d"}, {1, Column::Details, "b"}, {1, Column::Out, "b"},
        {2, Column::In, "c"},      {1, Column::Type, "b"},    {1, Column::Comment, "b"}};
    for (const auto& [row, column, lines] : cases) {
        filters->filterByCell(Line(*session->rows().lineAt(row)), column);
        EXPECT_EQ(shown(), lines) << columnKey(column).toStdString();
        filters->switchOff(*filterOfColumn(column));
    }
}

TEST_F(FiltersTest, AFilterWithNothingToFindStaysOffButCanAlwaysGoOff)
{
    prompts.expect("אין שורות תקציב בפקובה");
    filters->toggle(Filter::Budget);
    EXPECT_FALSE(filters->isAnyFilterOn());

    filters->toggle(Filter::Imported);
    session->change([&] { file.exec("DELETE FROM pekova WHERE relate = -1"); });
    filters->toggle(Filter::Imported);
    EXPECT_EQ(shown(), "abde");
}

TEST_F(FiltersTest, AHiddenColumnTakesItsFilterAndTheLastFilterTakesTheSort)
{
    filters->filterByCell(Line(*session->rows().lineAt(1)), Column::Comment);
    session->sortLines({Column::Out, true});
    ColumnLayout columns = session->columns();
    columns.setShown(Column::Comment, false);
    session->setColumns(columns);
    EXPECT_FALSE(filters->isAnyFilterOn());
    EXPECT_TRUE(session->isNaturalView());
}

TEST_F(FiltersTest, SubTotalsFollowTheFiltersUntilNoLineIsLeft)
{
    filters->toggle(Filter::Date);
    filters->showSubTotals({Column::Date, Grouping::Period::Monthly, true});
    EXPECT_EQ(texts(Column::Details), "סה\"כ ל: 01/2026|סה\"כ ל: 02/2026|סה\"כ: ");
    EXPECT_EQ(filterSentence(*filters), "סיכומי ביניים חודשיים לפי תאריך עבור תנועות החל מתאריך 01/01/2026");

    filters->showSubTotals({Column::Kind});
    filters->filterByCell(session->rows().lines()[1], Column::Type);
    EXPECT_EQ(texts(Column::Details), "b Fuel north|סה\"כ ל: (2-) ספקים|סה\"כ: ");
    filters->switchOn(Filter::Imported);
    EXPECT_FALSE(filters->isSubTotalsMode());
}

} // namespace
} // namespace pekova::test
