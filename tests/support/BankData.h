#pragma once

#include "core/DataFile.h"
#include "support/TestServices.h"

namespace pekova::test {

/// Amounts below zero are expenses.
struct TestBankRow {
    QString date;
    double amount = 0;
    double balance = 0;
    QString confirm;
    QString description = "תנועה בבנק";
    QString account = "123456";
    int part = 0;
};

/// Adds a bank's table as the downloader writes it.
inline void addBankTable(DataFile& data, const QString& table, const std::vector<TestBankRow>& rows)
{
    data.exec(u"CREATE TABLE %1 (transactionID INTEGER PRIMARY KEY, accountNum, date, confirm, description, [in], out, "
              "balance, part)"_s.arg(table));
    for (const TestBankRow& row : rows) {
        data.exec(u"INSERT INTO %1 VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(table), row.account, day(row.date),
                  row.confirm, row.description, std::max(row.amount, 0.0), std::max(-row.amount, 0.0), row.balance,
                  row.part);
    }
}

} // namespace pekova::test
