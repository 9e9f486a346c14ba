#include "support/MainWindowTest.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OpenedFiles.h"
#include "support/Paths.h"
#include "support/Workbooks.h"
#include "workbook/ui/SheetExport.h"

namespace pekova::test {
namespace {

class ExportLedgerTest : public MainWindowTest {
protected:
    /// With what the user is to be told after the workbook was saved.
    QStringList exported(const QString& told = {}, std::function<void()> whileTold = {})
    {
        QFile::remove(path);
        prompts.expect("ללא צבעי השורות", Answer::No);
        if (!told.isEmpty())
            prompts.expect(told, Answer::Ok, std::move(whileTold));
        click(*window, "uctlSaveTo");
        // The export program ends on its own while the window goes on.
        awaitExportPrograms();
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(path); }));
        return workbookRows(path);
    }

    const QString path = inHome("shop.xls");
    OpenedFiles opened;
};

TEST_F(ExportLedgerTest, TheGridIsSavedBesideTheFileAsItIsShown)
{
    addShop();
    file.set(3, "out", 2034.5);
    file.set(3, "detail", "=1+1");
    file.set(3, "confirm", "0012");
    ColumnLayout columns;
    columns.setShown(Column::Weekday, false);
    columns.save(settings);
    open();

    const QStringList rows = exported();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], "'" + textOf(*window, "LblFileName"));
    EXPECT_EQ(rows[2], "'סיווג|'תאריך|'ת. מקורי|'ת. אסמכתא|'אסמכתא|'פירוט|'הכנסה|'הוצאה|'סוג|'הערה|'ת. שינוי|'יתרה");
    EXPECT_EQ(rows[4].section('|', 11), "800");
    EXPECT_EQ(rows[5].section('|', 0, 7), "'5-|05/02/2024|05/02/2024||'0012|'=1+1|0|2034.5");
    EXPECT_EQ(rows[5].section('|', 11), "'1234.5-");
    EXPECT_THAT(opened.paths, testing::ElementsAre(path));
}

TEST_F(ExportLedgerTest, AFilteredGridGivesTheSameWorkbookThroughTheExportProgram)
{
    addShop();
    open();
    window->session().setView({.filter = [](const Line& line) { return line.kind == Kind::parse(u"-5"); }});

    // Where nothing can show a workbook, the user learns where it lies, whichever program wrote it.
    const NoSpreadsheetProgram desktop;
    settings.setFlag("misc", "usePekovaLoaderForExcel", true);
    const QStringList rows = exported(whereWorkbookIs(path));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[4], "|||||||0|300");
    EXPECT_TRUE(prompts.lastReadsLeftToRight());

    // The progress shows on the navigation strip, with its caption beside it, and goes with the export.
    settings.setFlag("misc", "usePekovaLoaderForExcel", false);
    const QWidget& bar = child<QWidget>(*window, "ProgressBar1");
    const auto isRingShown = [] {
        const QWidget* ring = findWindow("frmProgressAnimation");
        return ring && ring->isVisible();
    };
    EXPECT_EQ(exported(whereWorkbookIs(path),
                       [&] {
                           EXPECT_TRUE(bar.isVisible());
                           EXPECT_EQ(bar.width(), 233);
                           EXPECT_EQ(textOf(*window, "lblOperation"), "מבצע שמירה לקובץ, לביטול הקש ESC ...");
                           EXPECT_FALSE(isRingShown());
                       }),
              rows);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(opened.paths.isEmpty());
}

} // namespace
} // namespace pekova::test
