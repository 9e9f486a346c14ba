#include "support/MainWindowTest.h"
#include "support/OpenedFiles.h"
#include "support/Paths.h"
#include "support/Workbooks.h"

namespace pekova::test {
namespace {

class ExportLedgerTest : public MainWindowTest {
protected:
    QStringList exported()
    {
        QFile::remove(path);
        prompts.expect("ללא צבעי השורות", Answer::No);
        click(*window, "uctlSaveTo");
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

    settings.setFlag("misc", "usePekovaLoaderForExcel", true);
    const QStringList rows = exported();
    EXPECT_TRUE(opened.paths.isEmpty());
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[4], "|||||||0|300");

    settings.setFlag("misc", "usePekovaLoaderForExcel", false);
    EXPECT_EQ(exported(), rows);
}

} // namespace
} // namespace pekova::test
