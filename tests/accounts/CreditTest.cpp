#include "accounts/Conversion.h"
#include "accounts/MergedAccounts.h"
#include "support/TestServices.h"

namespace pekova::test {
namespace {

using enum Currency;

CreditPeriod period(double credit, const char* start, const char* end)
{
    return {0, credit, day(start), day(end)};
}

ExchangeRates marchRates()
{
    ExchangeRates rates;
    rates.add(day("01/03/2024"), {3.6, 4.0, 0, 2.5, 0, 0, 0, 0, 0, 0, 0, 0, 0.02});
    rates.add(day("04/03/2024"), {3.7, 4.1});
    rates.add(day("05/03/2024"), {0, 5.0, 4.5});
    return rates;
}

TEST(CreditLinesTest, ABalanceIsColouredByTheHighestCreditOfItsDay)
{
    const CreditLines credit{1000,
                             {period(8000, "10/03/2024", "12/03/2024"), period(4000, "01/03/2024", "31/03/2024"),
                              period(0, "01/05/2024", "31/05/2024")}};
    const struct {
        double balance;
        const char* date;
        const char* color;
    } cases[] = {{0.3 - 0.1 - 0.2, "15/02/2024", "green"}, {-1000, "15/02/2024", "black"},
                 {-1000.01, "29/02/2024", "red"},          {-2500, "01/03/2024", "purple"},
                 {-4000, "31/03/2024", "purple"},          {-4500, "05/03/2024", "red"},
                 {-4500, "11/03/2024", "purple"},          {-2500, "01/04/2024", "red"}};
    for (const auto& c : cases)
        EXPECT_EQ(balanceColorName(credit.zoneOf(c.balance, day(c.date))), c.color) << c.balance << " on " << c.date;
    EXPECT_EQ(credit.creditOn(day("15/05/2024")), 1000);
    EXPECT_EQ(gridBalanceRgb(BalanceZone::NotNegative), 0U);
    EXPECT_EQ(deficitCellClass(0), "nonnegdeficittd");
    EXPECT_EQ(deficitCellClass(-0.01), "negdeficittd");
}

TEST(ExchangeRatesTest, UsesTheLastDayOnWhichBothCurrenciesHaveARate)
{
    const struct {
        Currency from;
        std::optional<Currency> to;
        const char* date;
        double hundred;
    } cases[] = {{UsDollar, Shekel, "03/03/2024", 360},     {UsDollar, Euro, "03/03/2024", 90},
                 {UsDollar, Shekel, "04/03/2024", 370},     {UsDollar, Shekel, "01/01/2000", 360},
                 {UsDollar, Shekel, "01/01/2030", 370},     {Euro, UsDollar, "05/03/2024", 100 * 4.1 / 3.7},
                 {JapaneseYen, Shekel, "05/03/2024", 2.5},  {LebanesePound, Shekel, "01/03/2024", 0.2},
                 {Shekel, EnglishPound, "04/03/2024", 100}, {UsDollar, std::nullopt, "04/03/2024", 100}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(marchRates().convert(100, c.from, c.to, day(c.date)), c.hundred) << int(c.from) << c.date;
    EXPECT_EQ(ExchangeRates().convert(100, UsDollar, Shekel, day("04/03/2024")), 100);
}

TEST(MergedAccountsTest, CreditsAreConvertedByFactorAndRateAndThenAdded)
{
    MergedAccounts merged{{{.factor = -2, .credit = {4000, {period(5001, "04/03/2024", "31/03/2024")}}},
                           {.currency = UsDollar, .credit = {1000}}}};
    merged.rates = marchRates();
    EXPECT_EQ(merged.totalCredit(day("01/03/2024")), 3000);

    merged.viewCurrency = Shekel;
    const QDate date = day("04/03/2024");
    EXPECT_EQ(merged.totalCredit(date), 2500 + 3700);
    EXPECT_EQ(merged.totalCredit(date, day("01/03/2024")), 2500 + 3600);
    EXPECT_EQ(merged.creditOf(0, date), 2500);
    EXPECT_EQ(merged.zoneOf(0, -2400, date), BalanceZone::WithinPeriodCredit);
    EXPECT_EQ(merged.zoneOf(1, -3700, date), BalanceZone::WithinCredit);
    EXPECT_EQ(merged.zoneOfTotal(-6200, date), BalanceZone::WithinCredit);
    EXPECT_EQ(merged.zoneOfTotal(-6201, date), BalanceZone::BeyondCredit);
    // Half a shekel of a divided period's credit does not count: the balance below the whole credit is beyond it.
    EXPECT_EQ(merged.zoneOf(0, -2500, date), BalanceZone::WithinPeriodCredit);
    EXPECT_EQ(merged.zoneOf(0, -2500.4, date), BalanceZone::BeyondCredit);
    // A bank report's group divides the whole credit and keeps the half.
    merged.isGroupMode = true;
    EXPECT_EQ(merged.creditOf(0, date), 2500.5);
    EXPECT_EQ(merged.zoneOf(0, -2500.4, date), BalanceZone::WithinPeriodCredit);
    merged.accounts[0].credit.periods = {period(1000.4, "04/03/2024", "31/03/2024")};
    merged.accounts[0].factor = -3;
    EXPECT_DOUBLE_EQ(merged.creditOf(0, date), 1000.0 / 3);
}

TEST(ConversionTest, AFactorKeepsItsFractionAndTheAmountItsSign)
{
    EXPECT_EQ(reallyConvNum(-100, 0), -100);
    EXPECT_EQ(reallyConvNum(-100, 2.5), -250);
    EXPECT_EQ(reallyConvNum(-100, -4), -25);
    EXPECT_EQ(conversionDescription(3.7), "מוכפל ב:3.7");
    EXPECT_EQ(conversionDescription(-0.27), "מחולק ב:0.27");
    EXPECT_EQ(getCurrencyIndex("פאונד מצרי"), EgyptianPound);
    EXPECT_EQ(getCurrencyIndex("אירו "), Shekel);
}

} // namespace
} // namespace pekova::test
