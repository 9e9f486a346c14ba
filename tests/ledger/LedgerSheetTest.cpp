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

TEST_F(LedgerSheetTest, EachLineShowsItsOwnKindTypeWeekdayAndBalance)
{
    file.addType(101001, "דלק");
    file.add({.date = "01/01/2024", .amount = 1000, .detail = "פתיחה"});
    file.add({.date = "02/01/2024", .amount = -1500.5, .kind = "-1"});
    file.add({.date = "04/01/2024", .amount = -200, .kind = "-1", .typeNum = 101001});
    file.add({.date = "06/01/2024", .amount = -300, .kind = "-5", .typeNum = 101001});
    file.add({.date = "07/01/2024", .amount = 2500, .kind = "+1"});
    file.set(file.add({.date = "08/01/2024", .amount = 10, .detail = "בלי"}), "kind", QVariant());
    file.add({.date = "09/01/2024", .amount = -20, .detail = "בלי תאריך", .more = {{"date", QVariant()}}});
    open();
    const ExportJob job = ledgerSheet(*session, {file.path()}, true);

    // Texts that lines share are made once; every row must still show its own, as the grid does.
    const auto sheetColumn = [&](Column column) {
        QStringList cells;
        for (int row = 0; row < session->rows().count(); ++row) {
            const SheetCell& cell = job.cells[row + 1][toInt(column)];
            EXPECT_EQ(cell.text(), text(row, column)) << row << " " << toInt(column);
            cells << cell.text();
        }
        return cells.join(u'|');
    };
    EXPECT_EQ(sheetColumn(Column::Details), "בלי תאריך|פתיחה| | | | |בלי");
    EXPECT_EQ(sheetColumn(Column::Kind), "0-|0+|1-|1-|5-|1+|");
    EXPECT_EQ(sheetColumn(Column::Weekday), "|ב|ג|ה|ש|א|ב");
    EXPECT_EQ(sheetColumn(Column::Type),
              "הוצאות לא מוגדר|הכנסות לא מוגדר|הוצאות לא מוגדר|דלק|דלק|הכנסות לא מוגדר|הכנסות לא מוגדר");
    QStringList balances;
    for (int row = 0; row < session->rows().count(); ++row)
        balances << job.cells[row + 1][toInt(Column::Balance)].text();
    EXPECT_EQ(balances.join(u'|'), "20-|980|520.5-|720.5-|1020.5-|1479.5|1489.5");
}

} // namespace
} // namespace pekova::test
