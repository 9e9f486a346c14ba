#include "accounts/BalanceZone.h"

#include "core/Amounts.h"

namespace pekova {

namespace {

struct ZoneLook {
    quint32 rgb;
    const char* colorName;
    const char* cellClass;
};

constexpr ZoneLook looks[] = {{0x008000, "green", "nonnegbalancetd"},
                              {0x000000, "black", "negbalancetd"},
                              {0x8200ff, "purple", "betweenCreditsBalanceTD"},
                              {0xff0000, "red", "overnegbalancetd"}};

} // namespace

BalanceZone balanceZone(double balance, double credit, std::optional<double> periodCredit)
{
    const qint64 overdraft = -toAgorot(balance);
    if (overdraft <= 0)
        return BalanceZone::NotNegative;
    if (overdraft <= toAgorot(credit))
        return BalanceZone::WithinCredit;
    if (periodCredit && overdraft <= toAgorot(*periodCredit))
        return BalanceZone::WithinPeriodCredit;
    return BalanceZone::BeyondCredit;
}

BalanceZone deficitZone(double amount)
{
    return balanceZone(amount, 0);
}

quint32 balanceRgb(BalanceZone zone)
{
    return looks[int(zone)].rgb;
}

quint32 gridBalanceRgb(BalanceZone zone)
{
    return balanceRgb(zone == BalanceZone::NotNegative ? BalanceZone::WithinCredit : zone);
}

QString balanceColorName(BalanceZone zone)
{
    return looks[int(zone)].colorName;
}

QString balanceCellClass(BalanceZone zone)
{
    return looks[int(zone)].cellClass;
}

QString deficitCellClass(double amount)
{
    return deficitZone(amount) == BalanceZone::NotNegative ? u"nonnegdeficittd"_s : u"negdeficittd"_s;
}

} // namespace pekova
