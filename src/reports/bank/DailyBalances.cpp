#include "reports/bank/DailyBalances.h"

#include "accounts/Conversion.h"
#include "core/Amounts.h"
#include "core/DataFile.h"
#include "ledger/ResetLine.h"
#include "platform/Trace.h"
#include "reports/RowTree.h"
#include "reports/groups/OpenGroup.h"

namespace pekova {
namespace {

std::vector<DayFigures> daysOf(const DataFile& file, size_t account, const DailyBalances& report)
{
    // First in the file's own agorot, so that no drift builds up over the days.
    qint64 balance = 0;
    std::vector<std::pair<qint64, qint64>> moves(report.dayCount());
    for (Statement row =
             file.query(u"SELECT [date], [in], out FROM pekova WHERE [date] < ?"_s, report.toDate.addDays(1));
         row.next();) {
        const qint64 day = report.fromDate.daysTo(row.date(0).value_or(report.fromDate.addDays(-1)));
        const qint64 in = toAgorot(row.amount(1));
        const qint64 out = toAgorot(row.amount(2));
        if (day < 0) {
            balance += in - out;
        } else if (day < report.dayCount()) {
            moves[day].first += in;
            moves[day].second += out;
        }
    }

    std::vector<DayFigures> days;
    for (QDate date = report.fromDate; const auto& [in, out] : moves) {
        const auto shown = [&](qint64 agorot) { return report.merged.convert(account, fromAgorot(agorot), date); };
        balance += in - out;
        const double closing = shown(balance);
        days.push_back({shown(in), shown(out), closing, closing + report.merged.creditOf(account, date),
                        report.merged.zoneOf(account, closing, date)});
        date = date.addDays(1);
    }
    return days;
}

} // namespace

QString titleOf(DayColumn column)
{
    return std::array{u"הכנסה"_s, u"הוצאה"_s, u"יתרה"_s, u"חריגה"_s}[size_t(column)];
}

double DayFigures::amount(DayColumn column) const
{
    return std::array{income, expense, balance, excess}[size_t(column)];
}

std::optional<BalanceZone> DayFigures::zoneOf(DayColumn column) const
{
    if (column < DayColumn::Balance)
        return {};
    return column == DayColumn::Balance ? zone : deficitZone(excess);
}

DailyBalances DailyBalances::compute(const OpenGroup& group, QDate fromDate, QDate toDate)
{
    const Trace trace("doReport");
    DailyBalances report{group.merged, fromDate, toDate};
    for (size_t account = 0; account < report.accountCount(); ++account) {
        report.series.push_back(daysOf(group.file(account), account, report));
        report.resetDates.push_back(readResetDate(group.file(account)));
    }
    report.addTotal();
    return report;
}

DailyBalances DailyBalances::rounded() const
{
    DailyBalances whole = *this;
    whole.series.pop_back();
    for (size_t account = 0; account < accountCount(); ++account) {
        for (QDate date = fromDate; DayFigures & day : whole.series[account]) {
            for (double* amount : {&day.income, &day.expense, &day.balance, &day.excess})
                *amount = double(roundHalfEven(*amount));
            // The colour goes by the figure that is shown.
            day.zone = merged.zoneOf(account, day.balance, date);
            date = date.addDays(1);
        }
    }
    whole.addTotal();
    return whole;
}

bool DailyBalances::fitsRotated(size_t account, double factor) const
{
    // Every figure of an account, its credit among them, is converted by its factor alone.
    const double change = reallyConvNum(1, factor) / reallyConvNum(1, merged.accounts.at(account).factor);
    const auto fits = [](double amount) {
        return amount >= std::numeric_limits<qint32>::min() - 0.5 && amount <= std::numeric_limits<qint32>::max() + 0.5;
    };
    const DailyBalances whole = rounded();
    for (int day = 0; day < dayCount(); ++day) {
        for (const DayColumn column : allDayColumns) {
            const double changed = series[account][size_t(day)].amount(column) * change;
            if (!fits(changed))
                return false;
            const double total = whole.series.back()[size_t(day)].amount(column) -
                                 whole.series[account][size_t(day)].amount(column) + double(roundHalfEven(changed));
            if (!fits(total))
                return false;
        }
    }
    return true;
}

void DailyBalances::addTotal()
{
    std::vector<DayFigures> totals(dayCount());
    for (size_t day = 0; DayFigures & total : totals) {
        for (const auto& days : series) {
            total.income += days[day].income;
            total.expense += days[day].expense;
            total.balance += days[day].balance;
            total.excess += days[day].excess;
        }
        total.zone = balanceZone(total.balance, total.excess - total.balance);
        ++day;
    }
    series.push_back(std::move(totals));
}

QString DailyBalances::nameOf(size_t index) const
{
    return isTotal(index) ? u"סך הכל"_s : merged.accounts[index].fileName;
}

quint32 DailyBalances::colourOf(size_t index) const
{
    return isTotal(index) ? 0 : sliceColor(int(index)).rgb() & RGB_MASK;
}

double rotatedFactor(double factor)
{
    const auto whole = double(roundHalfEven(factor));
    // A multiplier under one half would make every figure of the file 0.
    return factor > 0 && whole > 0 ? whole : factor;
}

} // namespace pekova
