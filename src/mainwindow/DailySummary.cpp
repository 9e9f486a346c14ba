#include "mainwindow/DailySummary.h"

#include "core/Amounts.h"
#include "ledger/LedgerPrint.h"
#include "ledger/LedgerSession.h"

namespace pekova {

DailySummary::DailySummary(const LedgerSession& session) : session_(&session)
{
    const LedgerRows& rows = session.rows();
    const std::vector<Line>& lines = rows.lines();
    OptionalDate first;
    OptionalDate last;
    for (const Line& line : lines) {
        if (line.date && (!first || line.date < first))
            first = line.date;
        last = std::max(last, line.date);
    }
    if (!first)
        return;
    firstDate_ = *first;
    days_.resize(first->daysTo(*last) + 1);

    std::vector<std::optional<int>> lastLines(days_.size());
    for (int index = 0; index < std::ssize(lines); ++index) {
        if (const Line& line = lines[index]; line.date) {
            const auto day = firstDate_.daysTo(*line.date);
            days_[day].sums.add(line.in, line.out);
            lastLines[day] = index;
        }
    }
    for (size_t day = 0; day < days_.size(); ++day)
        days_[day].balance = lastLines[day] ? rows.balanceOfLine(*lastLines[day]) : days_[day - 1].balance;
}

int DailySummary::nearestDay(QDate date) const
{
    return static_cast<int>(std::clamp<qint64>(firstDate_.daysTo(date), 0, std::max(0, dayCount() - 1)));
}

bool DailySummary::isMergedTotal() const
{
    return session_->policy().isMergedFull;
}

double DailySummary::surplus(int day) const
{
    return roundAmount(at(day).sums.income() - at(day).sums.expense());
}

double DailySummary::creditGap(int day) const
{
    const Ledger& ledger = session_->ledger();
    const QDate date = dateOf(day);
    return roundAmount(at(day).balance +
                       (isMergedTotal() ? ledger.merged.totalCredit(date) : ledger.credit.creditOn(date)));
}

quint32 DailySummary::balanceColour(int day) const
{
    const Ledger& ledger = session_->ledger();
    return isMergedTotal() ? balanceRgb(ledger.merged.zoneOfTotal(at(day).balance, dateOf(day)))
                           : gridBalanceRgb(ledger.credit.zoneOf(at(day).balance, dateOf(day)));
}

BalanceChart DailySummary::chartOf(int firstDay, int lastDay) const
{
    const Ledger& ledger = session_->ledger();
    BalanceChart chart;
    chart.caption = u"גרף יתרה יומי"_s;
    chart.style = isMergedTotal() ? BalanceChart::Style::MergedTotal : BalanceChart::Style::SingleFile;
    chart.firstDate = dateOf(firstDay);
    chart.resetDate = ledger.resetDate;
    BalanceLine& line = chart.lines.emplace_back();
    for (int day = firstDay; day <= lastDay; ++day) {
        const QDate date = dateOf(day);
        line.points.push_back({static_cast<double>(roundHalfEven(at(day).balance)),
                               isMergedTotal() ? ChartCredit{ledger.merged.totalCredit(date)}
                                               : ChartCredit{ledger.credit.mainCredit, ledger.credit.creditOn(date)}});
    }
    return chart;
}

BalanceChart DailySummary::chartAround(int day, int span) const
{
    const int half = static_cast<int>(roundHalfEven(span / 2.0));
    const int first = std::max(0, day - half);
    BalanceChart chart = chartOf(first, std::min(dayCount() - 1, first + 2 * half + 1));
    if (const Line* line = session_->currentLine())
        chart.currentDate = line->date;
    return chart;
}

BalanceChart DailySummary::chartForPrint(const PrintRange& range) const
{
    const auto dayOr = [this](OptionalDate date, int otherwise) {
        return date && dateOf(nearestDay(*date)) == *date ? nearestDay(*date) : otherwise;
    };
    const int first = dayOr(range.from, 0);
    const int last = dayOr(range.to, dayCount() - 1);
    BalanceChart chart = chartOf(first, last);
    chart.currentDate = chart.firstDate.addDays(roundHalfEven((last - first) / 2.0));
    chart.hasWhiteBackground = true;
    return chart;
}

} // namespace pekova
