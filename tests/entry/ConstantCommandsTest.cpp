#include "entry/ui/ConstantCommands.h"
#include "entry/ConstantSeries.h"
#include "support/SessionTest.h"
#include "support/Windows.h"

#include <QTableWidget>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class ConstantCommandsTest : public SessionTest {};

TEST_F(ConstantCommandsTest, ALineMadeIntoATransactionNeverReplacesTheOneItCameFrom)
{
    file.addResetLine("31/12/2025", 5000);
    ConstantSeries(file, services)
        .add({.line = {.kind = Kind{Side::Expense, 1}, .date = day("10/01/2026"), .detail = "שכירות", .out = 3000},
              .toDate = day("10/01/2026")});
    const qint64 rent = file.rows("SELECT id FROM pekova WHERE detail = 'שכירות'").front().toLongLong();
    open();
    expectDialog("frmConstantTransactions", [&](QWidget& dialog) {
        fill(dialog, "txtFromDate", "100226\n100326");
        prompts.expect("האם למחוק את השורה המקורית", Answer::No);
        click(dialog, "cmdOK");
    });
    addFromPekovaTransaction(nullptr, *session, {.id = rent});
    EXPECT_THAT(file.rows("SELECT ConstantLineNum, FDate, TDate FROM ConstantLines ORDER BY ConstantLineNum"),
                ElementsAre("1|2026-01-10|2026-01-10", "2|2026-02-10|2026-03-10"));
}

} // namespace
} // namespace pekova::test

namespace pekova::test {
namespace {

TEST_F(ConstantCommandsTest, TheListsOpenWithOkForAFilterThatIsOnAndShowTheAveragesWholeInYellow)
{
    file.addResetLine("31/12/2025", 5000);
    for (const char* detail : {"a", "b"}) {
        ConstantSeries(file, services)
            .add({.line = {.kind = Kind{Side::Expense, 1}, .date = day("10/01/2026"), .detail = detail, .out = 30},
                  .toDate = day("10/03/2026")});
    }
    open();
    expectDialog("frmSelectConstantLine", [&](QWidget& dialog) {
        EXPECT_TRUE(child(dialog, "cmdOK").isEnabled());
        const auto& list = child<QTableWidget>(dialog, "msfgConstant");
        EXPECT_EQ(std::pair(list.currentRow(), list.currentColumn()), std::pair(0, 1)) << "on the first kind";
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(chooseConstantsToFilter(nullptr, *session, file.path(), {2}), QSet<qint64>{2});

    expectDialog("frmSelectConstantLine", [&](QWidget& dialog) {
        showWindow(dialog);
        const auto& list = child<QTableWidget>(dialog, "msfgConstant");
        constexpr int average = 8;
        EXPECT_EQ(list.item(0, average)->text(), "אין תנועות בפקובה");
        EXPECT_EQ(list.item(0, average)->background().color(), QColor(255, 255, 0));
        const QAbstractItemView& cells = list;
        EXPECT_GE(list.columnWidth(average), cells.sizeHintForColumn(average)) << "not cut";
        click(dialog, "cmdCancel");
    });
    extendConstantTransactionsClicked(nullptr, *session, file.path());
}

} // namespace
} // namespace pekova::test
