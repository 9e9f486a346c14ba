#pragma once

#include "reports/bank/DailyBalances.h"

namespace pekova {

/// How the bank report lays its figures out.
struct BalanceLayout {
    /// A row for each account and columns for each day, and not the other way round.
    bool isRotated = false;
    bool showsIncomeAndExpense = true;
    /// A failed rate download puts the currency selector back on the first currency, while the figures stay
    /// converted with the rates already stored.
    bool selectorIsReset = false;

    std::vector<DayColumn> columns() const;
};

// What a click sends: "cnv <account>", "Currency:<number or -1>", or "<column> <day> <account>".
inline const QString conversionClick = QStringLiteral("cnv ");
inline const QString currencyClick = QStringLiteral("Currency:");

/// The words under an account's name.
QString conversionCaption(double factor, bool isRotated);

/// Its headings and names stay in view while the sums scroll.
QString balancePage(const DailyBalances& report, BalanceLayout layout);
/// The table cut into sheets at whole accounts or days, and then the pictures (data: addresses).
QString balancePrintPage(const DailyBalances& report, BalanceLayout layout, const QStringList& pictures);
/// The whole table and the pictures, as a file that any browser shows.
QString balanceFilePage(const DailyBalances& report, BalanceLayout layout, const QStringList& pictures);
/// What stands in the window while it shows no group. A click anywhere on it asks for a new group.
QString initialBankReportPage();

} // namespace pekova
