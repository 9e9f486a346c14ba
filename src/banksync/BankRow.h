#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace pekova {

/// One transaction as the bank reports it.
struct BankRow {
    QDate date;
    QString confirm;
    QString description;
    double in = 0;
    double out = 0;
    /// After the transaction.
    double balance = 0;
};

/// Oldest first. Links and proposals name a row by its place, so the order never changes during a reconciliation.
using BankRows = std::vector<BankRow>;

/// The number of rows before the first one that is later than the date.
inline int rowsUpTo(const BankRows& rows, QDate date)
{
    int count = 0;
    while (count < std::ssize(rows) && rows[count].date <= date)
        ++count;
    return count;
}

} // namespace pekova
