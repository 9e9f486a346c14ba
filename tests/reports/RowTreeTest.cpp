#include "reports/RowTree.h"

#include "classification/Classification.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

TEST(RowTreeTest, AnItemsSwatchFollowsItsKindsNumberOrItsTypesPlaceCountedInExpenseTypes)
{
    Classification lists;
    // Kind numbers with a gap: each kind keeps the colour of its own number.
    for (const char* id : {"+0", "+1", "+4", "-0", "-4"})
        lists.kinds.push_back({Kind::parse(QString::fromLatin1(id)).value(), u"סיווג"_s});
    lists.categories = {{100000, u"שונות"_s}, {500000, u"הכנסות"_s, Side::Income}};
    lists.types = {{100001, u"הוצאה"_s, 100000},
                   {100002, u"עמלה"_s, 100000},
                   {500001, u"מכירה"_s, 500000, Side::Income},
                   {500002, u"שירות"_s, 500000, Side::Income},
                   {500003, u"ריבית"_s, 500000, Side::Income}};

    const RowTree kinds = RowTree::of(Breakdown::Kinds, lists);
    std::vector<QColor> kindColours;
    for (const ReportItem& item : kinds.items)
        kindColours.push_back(item.colour);
    EXPECT_THAT(kindColours,
                testing::ElementsAre(sliceColor(0), sliceColor(4), sliceColor(0), sliceColor(1), sliceColor(4)));

    const RowTree types = RowTree::of(Breakdown::Types, lists);
    std::vector<QColor> typeColours;
    std::vector<QColor> sliceColours;
    for (const ReportItem& item : types.items) {
        typeColours.push_back(item.colour);
        sliceColours.push_back(item.sliceColour);
    }
    // Two expense types: the third income type starts the palette again, but its slice takes the third colour, as
    // each pie takes the palette by the places of its side's types.
    EXPECT_THAT(typeColours,
                testing::ElementsAre(sliceColor(0), sliceColor(1), sliceColor(0), sliceColor(1), sliceColor(0)));
    EXPECT_THAT(sliceColours,
                testing::ElementsAre(sliceColor(0), sliceColor(1), sliceColor(0), sliceColor(1), sliceColor(2)));
    for (const ReportItem& item : kinds.items)
        EXPECT_EQ(item.sliceColour, item.colour);
}

} // namespace
} // namespace pekova::test
