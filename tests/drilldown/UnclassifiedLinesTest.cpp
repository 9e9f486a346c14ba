#include "drilldown/PopupTest.h"

namespace pekova::test {
namespace {

/// Where the window looks from.
enum class Opened { FromABudgetLine, FromASummaryLine, FromAReportSum };

struct Case {
    Opened opened;
    /// Its expenses, as the window shows them.
    QString kinds;
    QString total;
    /// Of the message.
    QString count;
    /// The kinds of the rows of the ledger, the history and the summary's details, as stored once the window closed.
    QString stored;
    /// The button that closes it: a report's lines are stored as they are changed.
    QString close = u"cmdOk"_s;
};

/// A file whose lines of one budget and one summary have a kind that the lists lack, or none: in the ledger, in the
/// history and behind the summary.
class UnclassifiedLinesTest : public PopupTest, public testing::WithParamInterface<Case> {
protected:
    UnclassifiedLinesTest() : budget(addBudget(600))
    {
        const QVariant none;
        const QString details = "pekova_summary_details";
        file.add({.date = "05/03/2024", .amount = -150, .kind = "-77", .more = {{"LinkTzefiID", budget}}});
        file.add({.date = "01/02/2024",
                  .amount = -5,
                  .more = {{"kind", none}, {"LinkTzefiID", budget}},
                  .table = "pekovaH"});
        file.add({.date = "12/03/2024", .amount = -100, .kind = "-77", .more = {{"summaryid", 7}}, .table = details});
        file.add({.date = "12/03/2024",
                  .amount = -250,
                  .more = {{"kind", none}, {"summaryid", 7}, {"LinkTzefiID", budget}},
                  .table = details});
        file.set(file.add({.date = "12/03/2024", .amount = -350, .more = {{"summaryid", 7}}}), "is_summary", 1);
    }

    /// Every row of the three tables, with its money.
    QStringList money() const
    {
        QStringList rows;
        for (const QString table : {"pekova", "pekovaH", "pekova_summary_details"})
            rows << file.rows(u"SELECT id, [date], [in], out, LinkTzefiID, summaryid FROM %1 ORDER BY id"_s.arg(table));
        return rows;
    }

    QString storedKinds() const
    {
        return file
            .rows("SELECT group_concat(ifnull(kind, 'null'), ' ') FROM (SELECT kind FROM pekova WHERE id = 3 UNION ALL "
                  "SELECT kind FROM pekovaH UNION ALL SELECT kind FROM pekova_summary_details)")
            .join(u' ');
    }

    PopupQuery query() const
    {
        switch (GetParam().opened) {
        case Opened::FromABudgetLine:
            return BudgetLines{budget};
        case Opened::FromASummaryLine:
            return SummaryLines{7};
        case Opened::FromAReportSum:
            break;
        }
        return ReportLines{.from = day("01/03/2024"), .to = day("31/03/2024"), .side = Side::Expense};
    }

    const qint64 budget;
};

std::string nameOfCase(const testing::TestParamInfo<Case>& info)
{
    static const std::array<std::string, 3> names{"FromABudgetLine", "FromASummaryLine", "FromAReportSum"};
    return names[size_t(info.param.opened)];
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UnclassifiedLinesTest,
    testing::Values(Case{Opened::FromABudgetLine, "0-|0-|0-", "405.00", "נמצאו 3 שורות", "-0 -0 -77 -0"},
                    Case{Opened::FromASummaryLine, "0-|0-", "350.00", "נמצאו 2 שורות", "-77 null -0 -0"},
                    Case{Opened::FromAReportSum, "0-|0-|0-", "1,100.00", "נמצאה שורה", "-0 null -77 null",
                         "cmdCancel"}),
    nameOfCase);

TEST_P(UnclassifiedLinesTest, EveryRowStaysWithItsMoneyUnderTheGeneralKindOfItsSide)
{
    const QStringList before = money();
    prompts.expect(GetParam().count + u" ללא סיווג חוקי"_s);
    show(query(), [&](Popup popup) {
        EXPECT_EQ(popup.texts(LedgerColumn::Kind), GetParam().kinds);
        EXPECT_EQ(popup.text("lblTotalExpense"), GetParam().total);
        // The next reading has nothing to say.
        popup.click("uctlRefresh");
        EXPECT_EQ(popup.text("lblTotalExpense"), GetParam().total);
        popup.click(GetParam().close);
    });
    EXPECT_EQ(money(), before);
    EXPECT_EQ(storedKinds(), GetParam().stored);
}

} // namespace
} // namespace pekova::test
