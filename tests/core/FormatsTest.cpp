#include "core/Amounts.h"
#include "support/TestServices.h"

namespace pekova::test {

TEST(Amounts, AreShownToTheAgoraWithoutDrift)
{
    const std::pair<double, QString> cases[] = {
        {1234.5, "1,234.50"}, {-1234.5, "1,234.50-"}, {0.5, "0.50"},    {0.3 - 0.1 - 0.2, "0.00"},
        {2.675, "2.68"},      {1.005, "1.01"},        {-0.001, "0.00"}, {999999.995, "1,000,000.00"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(formatSum(amount), text);
}

TEST(Amounts, InWholeShekelsKeepTheMinusOfARefundOnlyWhereAsked)
{
    const std::tuple<double, QString, QString> cases[] = {
        {-1234.4, "1,234-", "1,234-"}, {-0.3, "0", "0-"},  {-0.5, "1-", "1-"},
        {0.3 - 0.1 - 0.2, "0", "0"},   {-0.004, "0", "0"}, {2.5, "3", "3"},
    };
    for (const auto& [amount, plain, signed_] : cases) {
        EXPECT_EQ(formatWholeSum(amount), plain) << amount;
        EXPECT_EQ(formatWholeSumWithSign(amount), signed_) << amount;
    }
}

TEST(Amounts, AreReadWholeWithGroupsOfThreeAndASignOnEitherSide)
{
    EXPECT_EQ(parseAmount(u" 1,234.50- "), -1234.5);
    EXPECT_EQ(parseAmount(u"-.5"), -0.5);
    EXPECT_EQ(parseAmount(u"1,234,567"), 1234567);
    EXPECT_EQ(parseAmount(u"1234.505"), 1234.505);
    for (const QString bad : {"", "-", "-5-", "1.2.3", "1.2,3", "1e5", "nan", "12a", "99999999999999999999", "12,50",
                              "1,2345", ",123", "1.234,50", "1.234.567", "12.345abc", "1,234,5", "1,234.5,0"})
        EXPECT_EQ(parseAmount(bad), std::nullopt) << bad.toStdString();
}

TEST(Dates, AreReadDayFirstWithACenturyWindow)
{
    EXPECT_EQ(formatDate(parseDate(u"5/1/49")), "05/01/2049");
    EXPECT_EQ(formatDate(parseDate(u"05.01.50")), "05/01/1950");
    EXPECT_EQ(formatDateShort(parseDate(u"2009-02-28")), "28/02/09");
    for (const QString bad : {"", "12/05", "29/02/25", "1/1/202", "1/1/20/2", "1//20", "a/1/20", "1/1/20255"})
        EXPECT_EQ(parseDate(bad), std::nullopt) << bad.toStdString();
}

} // namespace pekova::test
