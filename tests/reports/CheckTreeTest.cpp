#include "reports/ui/CheckTree.h"
#include "classification/Classification.h"
#include "reports/ReportTable.h"
#include "support/Windows.h"
#include "widgets/TickList.h"

#include <QPushButton>

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

/// Each line of the list, indented by its depth, with a mark where it is ticked.
QStringList linesOf(const QAbstractItemModel& model, const QModelIndex& parent = {}, const QString& indent = {})
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex line = model.index(row, 0, parent);
        const bool isTicked = line.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        lines << indent + line.data().toString() + (isTicked ? u" ✓"_s : QString());
        lines << linesOf(model, line, indent + u"  "_s);
    }
    return lines;
}

TEST(CheckTreeTest, ACategoryWithoutTypesHasItsLineAmongTheOthers)
{
    Classification lists;
    lists.categories = {{100000, u"ריק"_s}, {101000, u"רכב"_s}, {200000, u"שכר"_s, Side::Income}};
    lists.types = {{101001, u"דלק"_s, 101000}, {200001, u"משכורת"_s, 200000, Side::Income}};
    const RowTree tree = RowTree::of(Breakdown::Types, lists);

    CheckTree list(CheckTree::Labels::WithCodes);
    list.setItems(Breakdown::Types, tree, {u"101001"_s});
    const auto& types = child<TickList>(list, "wbList0");
    EXPECT_THAT(linesOf(*types.model()),
                testing::ElementsAre("הוצאות ✓", "  ריק", "  רכב ✓", "    דלק ✓", "הכנסות", "  שכר", "    משכורת"));
    EXPECT_EQ(list.selection(Breakdown::Types), Selection{u"101001"_s});
}

TEST(CheckTreeTest, ASideStaysTickedForAnEmptyCategoryAfterACategoryClickButNotAfterAnItemClick)
{
    Classification lists;
    lists.categories = {{100000, u"ריק"_s}, {101000, u"רכב"_s}};
    lists.types = {{101001, u"דלק"_s, 101000}};
    CheckTree list(CheckTree::Labels::WithCodes);
    list.setItems(Breakdown::Types, RowTree::of(Breakdown::Types, lists), {u"101001"_s});
    auto& types = child<TickList>(list, "wbList0");
    const auto click = [&](const QString& id) {
        types.setCurrentIndex(types.indexOf(id));
        emit types.itemClicked(types.currentItem(), 0);
    };
    click(u"ctg100000"_s);
    EXPECT_THAT(linesOf(*types.model()), testing::ElementsAre("הוצאות ✓", "  ריק ✓", "  רכב ✓", "    דלק ✓"));
    click(u"101001"_s);
    EXPECT_THAT(linesOf(*types.model()), testing::ElementsAre("הוצאות", "  ריק ✓", "  רכב", "    דלק"));
    click(u"101001"_s);
    EXPECT_THAT(linesOf(*types.model()), testing::ElementsAre("הוצאות ✓", "  ריק ✓", "  רכב ✓", "    דלק ✓"));
}

TEST(CheckTreeTest, ClickingTheBreakdownOnShowKeepsItOnShow)
{
    Classification lists;
    lists.categories = {{101000, u"רכב"_s}};
    lists.types = {{101001, u"דלק"_s, 101000}};
    CheckTree list(CheckTree::Labels::WithCodes);
    list.setItems(Breakdown::Types, RowTree::of(Breakdown::Types, lists), {});
    int changes = 0;
    QObject::connect(&list, &CheckTree::breakdownChanged, [&] { ++changes; });
    auto& types = child<QPushButton>(list, "optKindsOrTypes0");
    // Released, the button would leave export and print on the kinds while the types are on show.
    for (int click = 0; click < 2; ++click) {
        types.click();
        EXPECT_TRUE(types.isChecked());
        EXPECT_EQ(list.breakdown(), Breakdown::Types);
    }
    EXPECT_EQ(changes, 1);
}

TEST(CheckTreeTest, TheExpensesHeadEveryListButOneOfTheIncomesAloneAndTheIncomesComeWithTheirFirstLine)
{
    Classification lists;
    lists.categories = {{200000, u"שכר"_s, Side::Income}};
    lists.types = {{200001, u"משכורת"_s, 200000, Side::Income}};
    lists.kinds = {{Kind::parse(u"+1"_s).value(), u"מכירות"_s}};
    CheckTree list(CheckTree::Labels::WithCodes);
    for (const Breakdown breakdown : breakdowns)
        list.setItems(breakdown, RowTree::of(breakdown, lists), {u"200001"_s, u"+1"_s});
    EXPECT_THAT(linesOf(*child<TickList>(list, "wbList0").model()),
                testing::ElementsAre("הוצאות", "הכנסות ✓", "  שכר ✓", "    משכורת ✓"));
    EXPECT_THAT(linesOf(*child<TickList>(list, "wbList1").model()),
                testing::ElementsAre("הוצאות", "הכנסות ✓", "  (1+) מכירות ✓"));
    EXPECT_TRUE(child<QWidget>(list, "optKindsOrTypes0").isEnabled());

    // A list of the incomes alone has no heading of the expenses.
    CheckTree incomes(CheckTree::Labels::WithCodes);
    incomes.keepSide(Side::Income);
    incomes.setItems(Breakdown::Kinds, RowTree::of(Breakdown::Kinds, lists), {u"+1"_s});
    EXPECT_THAT(linesOf(*child<TickList>(incomes, "wbList1").model()),
                testing::ElementsAre("הכנסות ✓", "  (1+) מכירות ✓"));

    // Without categories there are no types to choose.
    list.setItems(Breakdown::Types, RowTree::of(Breakdown::Types, Classification{}), {});
    EXPECT_FALSE(child<QWidget>(list, "optKindsOrTypes0").isEnabled());
}

TEST(CheckTreeTest, ASideWhoseTickedItemsCancelOutStartsWithItsTotalHiddenUntilTheNextClick)
{
    Classification lists;
    lists.kinds = {{Kind::parse(u"-1"_s).value(), u"שכירות"_s},
                   {Kind::parse(u"-2"_s).value(), u"החזר"_s},
                   {Kind::parse(u"+1"_s).value(), u"מכירות"_s}};
    const RowTree tree = RowTree::of(Breakdown::Kinds, lists);
    ItemSums sums = tree.zeroSums(2);
    sums[0] = {100, 0};
    sums[1] = {0, -100};
    sums[2] = {50, 0};
    const Selection used = tree.usedItems(sums);
    const Selection starting = used + tree.zeroTotals(sums, used);
    const auto rowNames = [&](const Selection& selection) {
        QStringList names;
        for (const ReportRow& row : sumRows(tree, sums, selection))
            names << row.item.name;
        return names;
    };

    CheckTree list(CheckTree::Labels::Names);
    list.setItems(Breakdown::Kinds, tree, starting);
    auto& kinds = child<TickList>(list, "wbList1");
    EXPECT_THAT(linesOf(*kinds.model()),
                testing::ElementsAre("הוצאות", "  שכירות ✓", "  החזר ✓", "הכנסות ✓", "  מכירות ✓"));
    EXPECT_THAT(rowNames(list.selection(Breakdown::Kinds)),
                testing::ElementsAre("שכירות", "החזר", "מכירות", "סך הכל הכנסות"));
    // Their months still count in the surplus.
    const std::vector<ReportRow> rows = sumRows(tree, sums, starting);
    EXPECT_EQ(surplusOf(rows, 0), -50);
    EXPECT_EQ(surplusOf(rows, 1), 100);
    // Kept as it is when the report is read again without a new selection.
    list.setItems(Breakdown::Kinds, tree, list.selection(Breakdown::Kinds));
    EXPECT_EQ(list.selection(Breakdown::Kinds), starting);

    // From a click on, the side is ticked while any of its items is.
    kinds.setTicked(u"-2"_s, false);
    EXPECT_THAT(linesOf(*kinds.model()),
                testing::ElementsAre("הוצאות ✓", "  שכירות ✓", "  החזר", "הכנסות ✓", "  מכירות ✓"));
    EXPECT_THAT(rowNames(list.selection(Breakdown::Kinds)),
                testing::ElementsAre("שכירות", "סך הכל הוצאות", "מכירות", "סך הכל הכנסות"));
    kinds.setTicked(u"-2"_s, true);
    EXPECT_THAT(rowNames(list.selection(Breakdown::Kinds)),
                testing::ElementsAre("שכירות", "החזר", "סך הכל הוצאות", "מכירות", "סך הכל הכנסות"));
}

} // namespace
} // namespace pekova::test
