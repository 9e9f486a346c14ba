#include "reports/RowTree.h"

#include "classification/Classification.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

TEST(RowTreeTest, AnItemsSwatchFollowsItsKindsNumberOrItsTypesPlaceCountedInExpenseTypesAndItsSliceItsPlaceInItsSide)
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
    // A pie takes the colours in the order of its side's items.
    std::vector<QColor> kindSlices;
    for (const ReportItem& item : kinds.items)
        kindSlices.push_back(item.sliceColour);
    EXPECT_THAT(kindSlices,
                testing::ElementsAre(sliceColor(0), sliceColor(1), sliceColor(0), sliceColor(1), sliceColor(2)));

    const RowTree types = RowTree::of(Breakdown::Types, lists);
    std::vector<QColor> typeColours;
    for (const ReportItem& item : types.items)
        typeColours.push_back(item.colour);
    // Two expense types: the third income type starts the palette again.
    EXPECT_THAT(typeColours,
                testing::ElementsAre(sliceColor(0), sliceColor(1), sliceColor(0), sliceColor(1), sliceColor(0)));
    std::vector<QColor> typeSlices;
    for (const ReportItem& item : types.items)
        typeSlices.push_back(item.sliceColour);
    EXPECT_THAT(typeSlices,
                testing::ElementsAre(sliceColor(0), sliceColor(1), sliceColor(0), sliceColor(1), sliceColor(2)));
}

} // namespace
} // namespace pekova::test
