#include "banksync/LinkChecks.h"

#include <algorithm>

namespace pekova {

namespace {

const QString oppositeSides = u"לא ניתן להתאים שורת/ות הכנסה לשורת/ות הוצאה"_s;
const QString mixedSides = u"לא ניתן לאחד שורת/ות הכנסה עם שורת/ות הוצאה"_s;

bool hasIncomeKind(const Line& line)
{
    return line.kind && line.kind->isIncome();
}

bool isIncome(const Line& line)
{
    return hasIncomeKind(line) && line.out == 0;
}

bool sidesAgree(const Line& line, const BankRow& row)
{
    // A line without a kind is on neither side: only its amounts decide.
    const bool isIncomeKind = hasIncomeKind(line);
    const bool isExpenseKind = line.kind && !isIncomeKind;
    const bool bankIn = row.in > 0;
    const bool bankOut = row.out > 0;
    if ((isExpenseKind && bankIn) || (isIncomeKind && bankOut))
        return false;
    return (isExpenseKind && bankOut) || (isIncomeKind && bankIn) || (line.out > 0) == bankOut;
}

std::optional<QString> refusalOfRows(const Line& line, const BankRows& rows)
{
    if (isIncome(line) != (rows.front().out == 0))
        return oppositeSides;
    for (const BankRow& row : rows) {
        if (row.date != rows.front().date)
            return u"לא ניתן לאחד שורות בבנק בעלות תאריכים שונים"_s;
        if ((row.out == 0) != isIncome(line))
            return mixedSides;
    }
    return {};
}

std::optional<QString> refusalOfLines(const std::vector<Line>& lines, const BankRow& row,
                                      std::optional<LineRef> balancingLine)
{
    const bool areIncomes = isIncome(lines.front());
    if (areIncomes != (row.out <= 0))
        return oppositeSides;
    const bool mixes = std::any_of(lines.begin() + 1, lines.end(), [&](const Line& line) {
        return hasIncomeKind(line) != areIncomes && (line.out == 0) != areIncomes && line.ref != balancingLine;
    });
    return mixes ? std::optional(mixedSides) : std::nullopt;
}

} // namespace

std::optional<QString> linkRefusal(const std::vector<Line>& lines, const BankRows& rows,
                                   std::optional<LineRef> balancingLine)
{
    if (lines.empty()) {
        return u"יש לבחור לפחות שורה אחת בפקובה"_s +
               (rows.empty() ? u" ולפחות שורה אחת בבנק\n(לבחירת שורה לצורך התאמה יש ללחוץ על המשבצת הורודה)"_s
                             : QString());
    }
    if (rows.empty())
        return u"יש לבחור לפחות שורה אחת בבנק"_s;
    if (lines.size() > 1 && rows.size() > 1)
        return u"לא ניתן להתאים שורות מרובות בפקובה לשורות מרובות בבנק"_s;
    if (lines.size() > 1)
        return refusalOfLines(lines, rows.front(), balancingLine);
    if (rows.size() > 1)
        return refusalOfRows(lines.front(), rows);
    return sidesAgree(lines.front(), rows.front()) ? std::nullopt : std::optional(oppositeSides);
}

} // namespace pekova
