#include "entry/ui/ConstantCommands.h"
#include "entry/ConstantSeries.h"
#include "support/SessionTest.h"
#include "support/Windows.h"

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
