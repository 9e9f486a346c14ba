#include "ledger/LedgerSheet.h"

#include "support/SessionTest.h"
#include "support/Workbooks.h"

namespace pekova::test {
namespace {

using LedgerSheetTest = SessionTest;

TEST_F(LedgerSheetTest, LineColoursAreAChoiceButStripesAndBoldBudgetsAreNot)
{
    addShop();
    addBudget("01/03/2024", 100);
    open();
    session->updateLines({1}, [](Line& line) {
        line.ownForeColor = 0x0000FF;
        line.ownBackColor = 0x00FFFF;
    });
    const auto styleAt = [&](bool withColours, int row, Column column) {
        return ledgerSheet(*session, {file.path()}, withColours).cells[row + 1][toInt(column)].style;
    };
    EXPECT_EQ(styleAt(true, 1, Column::Details), (CellStyle{rgb(255, 0, 0), rgb(255, 255, 0)}));
    EXPECT_EQ(styleAt(false, 1, Column::Details), (CellStyle{0, rgb(255, 255, 255)}));
    EXPECT_EQ(styleAt(false, 2, Column::Balance), (CellStyle{0, rgb(255, 255, 79)}));
    EXPECT_EQ(styleAt(false, 4, Column::Out),
              (CellStyle{.fill = rgb(234, 241, 249), .isBold = true, .bottom = Border::Thin}));
    EXPECT_FALSE(styleAt(true, 4, Column::In).isBold);
}

TEST_F(LedgerSheetTest, SubTotalsAndTheTotalsOfTheShownLinesFollowThem)
{
    addShop();
    open();
    session->setView({.filter = [](const Line& line) { return line.out > 0; },
                      .subTotals = SubTotals{[](const Line& line) { return line.detail; }}});
    session->toggleMarks(0, 0);
    const ExportJob job = ledgerSheet(*session, {file.path()}, true);

    const QStringList rows = rowTexts(job.cells);
    EXPECT_EQ(rows[2], "||||||||'" + text(1, Column::Details) + "|0|200");
    EXPECT_EQ(job.cells[2][2].style.fill, rgb(150, 150, 255));
    EXPECT_EQ(rows.last(), "|||||||||0|500");
    EXPECT_EQ(
        job.cells.back()[toInt(Column::Out)].style,
        (CellStyle{
            .textColour = rgb(255, 255, 0), .fill = rgb(128, 128, 128), .top = Border::Thin, .bottom = Border::Thin}));
}

} // namespace
} // namespace pekova::test
