#pragma once

#include "support/Popups.h"
#include "support/TestLedger.h"

namespace pekova::test {

class PopupTest : public ServicesTest {
protected:
    using enum LedgerColumn;

    PopupTest() { file.addResetLine("29/02/2024", 5000); }

    PopupResult show(const PopupQuery& query, std::function<void(Popup)> script = {})
    {
        if (script)
            expectPopup(std::move(script));
        return openPopup(nullptr, context, query);
    }

    qint64 addBudget(double left, const QString& detail = "תקציב דלק")
    {
        const qint64 id = file.add(
            {.date = "31/03/2024", .amount = -left, .detail = detail, .more = {{"IndTzefi", 1}, {"RealTzefi", left}}});
        file.set(id, "TzefiID", id);
        return id;
    }

    /// Summary 7, of 100 and 250, whose line's id it gives. The more is for the 250.
    qint64 addSummary(int relate = 0, QVariantMap more = {})
    {
        const QVariantMap ofSummary{{"summaryid", 7}, {"relate", relate}};
        const QString details = "pekova_summary_details";
        more.insert(ofSummary);
        file.add({.date = "12/03/2024", .amount = -100, .detail = "ויזה", .more = ofSummary, .table = details});
        file.add({.date = "12/03/2024", .amount = -250, .detail = "ויזה", .more = more, .table = details});
        const qint64 summary = file.add({.date = "12/03/2024", .amount = -350, .detail = "ויזה", .more = ofSummary});
        file.set(summary, "is_summary", 1);
        return summary;
    }

    /// The open lines of the ledger.
    QStringList expenses() const
    {
        return file.rows("SELECT [date], CAST([out] AS INTEGER), is_summary FROM pekova WHERE id > 1 ORDER BY 1, 2");
    }

    TestLedger file{"shop.qdlx"};
    PopupContext context{services, file, file.path()};
};

} // namespace pekova::test
