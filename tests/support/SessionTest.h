#pragma once

#include "ledger/CellText.h"
#include "ledger/LedgerSession.h"
#include "support/TestLedger.h"

namespace pekova::test {

/// A session on a real file. Header only, because the other tests link no ledger.
class SessionTest : public ServicesTest {
protected:
    using Column = LedgerColumn;

    /// Four lines, of which the second is the reset line: balances 1,000, 800, 500 and 1,000.
    void addShop()
    {
        file.addType(101001, "דלק");
        file.add({.date = "01/01/2024", .amount = 1000, .detail = "פתיחה"});
        file.add(
            {.date = "10/01/2024", .amount = -200, .detail = "חשמל", .kind = "-1", .more = {{"zee", "ZZZZZZZZZZ"}}});
        file.add({.date = "05/02/2024", .amount = -300, .detail = "תחנת פז", .kind = "-5", .typeNum = 101001});
        file.add({.date = "20/02/2024", .amount = 500, .detail = "לקוח", .kind = "+1"});
    }

    /// An expense budget with this much left. Gives its id, which is also its number.
    qint64 addBudget(const QString& date, double left)
    {
        const qint64 id = file.add(
            {.date = date, .amount = -left, .detail = "תקציב", .more = {{"IndTzefi", 1}, {"RealTzefi", left}}});
        file.set(id, "TzefiID", id);
        return id;
    }

    void open(LedgerPolicy policy = {}) { open(file, std::move(policy)); }
    void open(DataFile& source, LedgerPolicy policy = {})
    {
        session = std::make_unique<LedgerSession>(services, source, std::move(policy),
                                                  [&source] { return readLedger(source); });
        session->reload();
    }

    QString text(int row, Column column) const { return cellText(*session, {row, column}); }
    /// The column's cells, with "|" between them.
    QString texts(Column column) const
    {
        QStringList cells;
        for (int row = 0; row < session->rows().count(); ++row)
            cells.push_back(text(row, column));
        return cells.join(u'|');
    }

    TestLedger file;
    std::unique_ptr<LedgerSession> session;
};

} // namespace pekova::test
