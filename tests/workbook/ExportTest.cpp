#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Zip.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OfficeSuite.h"
#include "support/OpenedFiles.h"
#include "support/Paths.h"
#include "support/TestServices.h"
#include "support/Windows.h"
#include "support/Workbooks.h"
#include "workbook/ArrayFile.h"
#include "workbook/Progress.h"
#include "workbook/ScriptLines.h"
#include "workbook/XlsWriter.h"
#include "workbook/XlsxWriter.h"
#include "workbook/ui/SheetExport.h"

#include <QRandomGenerator>
#include <QTest>

namespace pekova::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Rgb red = rgb(255, 0, 0);
constexpr Rgb teal = rgb(35, 100, 122);

/// Two periods whose balances run through INDIRECT, with a row inserted above the last.
ExportJob periodReport()
{
    ExportJob job{ExportKind::PeriodReport, inHome("דוח חודשי.xls")};
    job.cell(1, 1).value = 6.0;
    job.cell(1, 2) = SheetCell::ofText("=דוח \"חודשי\" 日本");
    job.setFormula(2, 2, "=date(2024,1,31)");
    job.cell(2, 2).numberFormat = "dd/mm/yy";
    job.cell(2, 3) = SheetCell::ofText("3/2/2024");
    job.cell(3, 1) = {.value = u"'0012"_s, .style = {.textColour = red, .fill = teal, .isBold = true}};
    job.cell(3, 2).value = 1234.6;
    job.setFormula(3, 3, "=indirect(address($A$1,column()-1))");
    job.cell(4, 2).value = 0.0;
    // Lines of the cells' own, beneath the frame.
    job.cell(1, 1).style.top = Border::Dashed;
    job.cell(4, 2).style.top = Border::Dashed;
    job.cell(4, 2).style.bottom = Border::Dotted;
    job.cell(5, 2).value = -50.0;
    job.cell(5, 3).value = -2000.0;
    job.setFormula(6, 2, "=sum(R3C2:R5C2)");
    job.setFormula(6, 3, "=R[-3]C+RC[-1]*0+C5");
    job.cell(7, 2).value = 500.0;
    job.setFormula(7, 3, "=-(R7C2-R6C3)/2");
    job.script.merge({1, 2, 1, 3})
        .textColourWhen({3, 2, 6, 3}, ConditionTest::LessThan, "0", red)
        .fillWhen({3, 2, 6, 3}, ConditionTest::FormulaHolds, "=mod(row(),2)=1", rgb(224, 224, 225))
        .textColourWhen(SheetArea::cell(7, 3), ConditionTest::AtLeast, "=INDIRECT(ADDRESS(ROW()+2,COLUMN()))", teal)
        .fontSize(SheetArea::row(1), 12)
        .border(SheetArea::row(5), Edge::Bottom, Border::Medium)
        .put(4, 1, SheetCell::ofText("\"); Quit(\""))
        .hideColumns(4, 4)
        .autoFit(1, 1)
        .insertRow(7)
        .freezeAt(2, 2);
    return job;
}

const QStringList periodReportRows{"6|'=דוח \"חודשי\" 日本",
                                   "|31/01/2024|'3/2/2024",
                                   "''0012|1234.6|1184.6",
                                   "'\"); Quit(\"|0",
                                   "|-50|-2000",
                                   "|1184.6|-815.4",
                                   "",
                                   "|500|-657.7"};

/// Into the folder "office". All the files in one go, since the suite is slow to start.
void convertWithOffice(const QStringList& paths, const QString& format)
{
    EXPECT_EQ(convertWithOfficeSuite(paths, format, inHome("office")), 0);
}

class ExportTest : public ServicesTest {
protected:
    OpenedFiles opened;
};

TEST_F(ExportTest, AReportIsFramedAndCalculatedAlikeOnBothRoads)
{
    const Sheet sheet = buildSheet(periodReport(), clock.today());
    EXPECT_EQ(rowTexts(sheet.rows), periodReportRows);
    EXPECT_EQ(sheet.rows[7][2].formula->text({7, 2}), "=-($B$8-$C$6)/2");
    EXPECT_EQ(sheet.rows[1][1].numberFormat, "dd/mm/yy");
    EXPECT_EQ(sheet.rows[2][1].numberFormat, R"(_ * #,##0_ ;_ * -#,##0_ ;_ * "-"??_ ;_ @_ )");
    EXPECT_EQ(sheet.rows[7][2].style,
              (CellStyle{.alignment = Alignment::Right, .right = Border::Double, .bottom = Border::Double}));
    EXPECT_EQ(sheet.rows[0][0].style.top, Border::Thin);
    EXPECT_EQ(sheet.rows[3][1].style.top, Border::Dashed);
    EXPECT_EQ(sheet.rows[3][1].style.bottom, Border::Dotted);
    EXPECT_EQ(sheet.conditions.back().block, (CellBlock{7, 2, 7, 2}));

    writeArrayFile(arrayFilePath(), periodReport());
    EXPECT_TRUE(xlsFile(buildSheet(readArrayFile(arrayFilePath(), ExportKind::Compare), clock.today())) ==
                xlsFile(sheet));

    EXPECT_TRUE(exportSheet(nullptr, services, periodReport()));
    EXPECT_THAT(opened.paths, ElementsAre(inHome("דוח חודשי.xls")));
    EXPECT_EQ(workbookRows(opened.paths.value(0)), periodReportRows);
}

TEST_F(ExportTest, AReportsDateWithoutAFormatOfItsOwnStaysADateInsideTheFrame)
{
    ExportJob job{ExportKind::PeriodReport, inHome("dates.xls")};
    job.cell(1, 1) = SheetCell::ofDate(QDate(2020, 2, 1));
    job.cell(1, 2).value = 1234.5;
    writeArrayFile(arrayFilePath(), job);
    const Sheet sheet = buildSheet(readArrayFile(arrayFilePath(), job.kind), clock.today());
    // The whole sums' format would show the day as 43,862.
    EXPECT_EQ(sheet.rows[0][0].text(), "01/02/2020");
    EXPECT_EQ(sheet.rows[0][1].numberFormat, R"(_ * #,##0_ ;_ * -#,##0_ ;_ * "-"??_ ;_ @_ )");
}

TEST_F(ExportTest, BothWritersTellTheShareOfCellsWrittenAlsoOverAShortRow)
{
    Sheet sheet;
    sheet.rows = {{SheetCell::ofText(u"a"_s), {}, {}, SheetCell::ofText(u"d"_s)}, {SheetCell::ofText(u"e"_s)}};
    for (const auto write : {xlsFile, xlsxFile}) {
        QStringList told;
        write(sheet, [&](int percent) { told << QString::number(percent); });
        EXPECT_EQ(told.join(u' '), "12 25 38 50 62 75 88 100");
    }
}

TEST(ProgressTest, AShareSoFarIsRoundedAndWholeOnlyWhenAllIsDone)
{
    const std::vector<std::tuple<qint64, qint64, int>> cases{{506, 1000, 51}, {504, 1000, 50},   {996, 1000, 99},
                                                             {999, 1000, 99}, {1000, 1000, 100}, {1200, 1000, 100}};
    for (const auto& [done, total, percent] : cases)
        EXPECT_EQ(percentSoFar(done, total), percent) << done << '/' << total;
}

TEST_F(ExportTest, TheShareOfAGridIsOfItsOwnCellsWithoutTheTitleAndWithTheColumnsThatGo)
{
    for (const ExportKind kind : {ExportKind::Ledger, ExportKind::DrillDown, ExportKind::Mishkei}) {
        ExportJob job{.kind = kind, .title = u"תנועות"_s, .columns = {{}, {}, {.isShown = false}, {}}};
        for (const char* detail : {"a", "b"})
            job.cells.push_back({{}, SheetCell::ofText(QString(detail)), {}, SheetCell::ofText(u"1"_s)});
        const Sheet sheet = buildSheet(job, clock.today());
        for (const auto write : {xlsFile, xlsxFile}) {
            QStringList told;
            write(sheet, [&](int percent) { told << QString::number(percent); });
            EXPECT_EQ(told.join(u' '), "12 25 38 50 62 75 88 100") << verbOf(kind).toStdString();
        }
    }
}

TEST_F(ExportTest, AnOfficeSuiteRecalculatesBothFormatsAndSeesTheirLooks)
{
    if (!haveOfficeSuite())
        GTEST_SKIP();
    Sheet sheet = buildSheet(periodReport(), clock.today());
    // Without our results, the figures can only be the suite's own.
    for (auto& cells : sheet.rows)
        for (SheetCell& cell : cells)
            cell.value = cell.formula ? CellValue() : cell.value;
    replaceFile(inHome("old.xls"), xlsFile(sheet));
    replaceFile(inHome("new.xlsx"), xlsxFile(sheet));

    const QStringList paths{inHome("old.xls"), inHome("new.xlsx")};
    convertWithOffice(paths, "xlsx");
    convertWithOffice(paths, "fods");

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QString stem = inHome("office/" + QFileInfo(path).baseName());
        const QString saved = stem + ".xlsx";
        EXPECT_EQ(workbookRows(saved), periodReportRows);
        // Without a window, the suite keeps the panes of an .xls file only. The panes are frozen at the selected cell.
        const QByteArray withPanes = readFile(path.endsWith(".xls") ? saved : path);
        const std::string view = readZipMember(withPanes, "xl/worksheets/sheet1.xml").value().toStdString();
        EXPECT_THAT(view, HasSubstr(R"(topLeftCell="B2" activePane="bottomRight" state="frozen")"));
        EXPECT_THAT(view, HasSubstr(R"(<selection pane="bottomRight" activeCell="B2")"));
        const QByteArray seen = readFile(stem + ".fods");
        for (const char* look :
             {"fo:background-color=\"#23647a\"", "fo:color=\"#ff0000\"", "fo:font-weight=\"bold\"",
              "fo:font-size=\"12pt\"", "double-thin", "dashed", "dotted", "number-columns-spanned=\"2\"",
              "table:visibility=\"collapse\"", "calcext:value=\"&lt;0\"", "formula-is(MOD(ROW();2)=1)",
              "fo:background-color=\"#e0e0e1\"", "fo:color=\"#23647a\"", "&gt;=INDIRECT(ADDRESS(ROW()+2;COLUMN()))",
              "1,235", "31/01/24"})
            EXPECT_TRUE(seen.contains(look)) << look;
    }
}

TEST_F(ExportTest, ASheetTooLargeForXlsIsSavedWholeAsXlsx)
{
    ExportJob tall{ExportKind::Mishkei, inHome("tall.xls")};
    tall.cell(1, 1).value = 1.0;
    tall.cell(65537, 1).value = 2.0;
    ExportJob wide{ExportKind::BankReport, inHome("wide.xls")};
    wide.cell(1, 1).value = 1.0;
    wide.cell(1, 471).value = 2.0;
    wide.setFormula(1, 472, "=RC1+sum(A1:RC1)");

    EXPECT_TRUE(exportSheet(nullptr, services, tall) && exportSheet(nullptr, services, wide));
    EXPECT_EQ(workbookRows(inHome("tall.xlsx")).value(65536), "2");
    EXPECT_TRUE(workbookRows(inHome("wide.xlsx")).first().endsWith("|2|5"));
    EXPECT_THAT(opened.paths, ElementsAre(inHome("wide.xlsx")));
    EXPECT_FALSE(QFile::exists(inHome("tall.xls")));
}

TEST_F(ExportTest, TheOldWorkbookOutlivesCancelEscapeAndFailure)
{
    const QString path = periodReport().outputPath;
    const QString lock = inHome(".~lock.דוח חודשי.xls#");
    replaceFile(path, "old");
    replaceFile(lock, "");
    prompts.expect("יש לסגור את קובץ הפלט: " + shownPath(path), Answer::Retry);
    prompts.expect("יש לסגור את קובץ הפלט: " + shownPath(path), Answer::Cancel);
    EXPECT_FALSE(exportSheet(nullptr, services, periodReport()));
    QFile::remove(lock);

    prompts.expect("פעולת השמירה לקובץ בוטלה");
    EXPECT_FALSE(exportSheet(nullptr, services, [](const Progress& progress) {
        // The ring appears with the first step that comes a turn after the work began.
        QTest::qSleep(60);
        progress(74);
        QWidget* ring = findWindow("frmProgressAnimation");
        if (!ring) {
            ADD_FAILURE() << "The ring did not appear";
            return periodReport();
        }
        screenshot(*ring, "export-ring");
        press(*ring, Qt::Key_Escape);
        return periodReport();
    }));

    // A display of the window's own, in the ring's place, still shows as the cancel is told, and goes after it.
    bool isShown = false;
    const ProgressDisplay display{.show = [&](const QString&, int) { isShown = true; },
                                  .hide = [&] { isShown = false; }};
    QWidget elsewhere;
    showWindow(elsewhere);
    prompts.expect("פעולת השמירה לקובץ בוטלה", Answer::Ok, [&] { EXPECT_TRUE(isShown); });
    EXPECT_FALSE(exportSheet(
        nullptr, services,
        [&](const Progress& progress) {
            QTest::qSleep(60);
            progress(10);
            EXPECT_EQ(findWindow("frmProgressAnimation"), nullptr);
            press(elsewhere, Qt::Key_Escape);
            progress(20);
            return periodReport();
        },
        display));
    EXPECT_FALSE(isShown);

    ExportJob circular = periodReport();
    circular.setFormula(4, 2, "=indirect(\"C3\")");
    prompts.expect("תלויה בתוצאה של עצמה");
    EXPECT_FALSE(exportSheet(nullptr, services, circular));
    EXPECT_EQ(readFile(path), "old");

    prompts.expect(shownPath(inHome("none/a.xls")), Answer::No);
    EXPECT_FALSE(exportSheet(nullptr, services, ExportJob{ExportKind::Ledger, inHome("none/a.xls")}));
    EXPECT_TRUE(opened.paths.isEmpty());

    EXPECT_TRUE(exportSheet(nullptr, services, periodReport()));
    EXPECT_EQ(workbookRows(path), periodReportRows);
}

TEST_F(ExportTest, AWorkbookThatCannotBeStoredSaysWhyAndOpensNothing)
{
    ExportJob job = periodReport();
    job.outputPath = inHome("gone/דוח.xls");
    prompts.expect(shownPath(inHome("gone/דוח.xls")));
    EXPECT_FALSE(exportSheet(nullptr, services, job));
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Error);
    EXPECT_FALSE(QFileInfo::exists(inHome("gone")));
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST(ScriptLinesTest, KnownStatementsAreUnderstoodAndAllOthersRefused)
{
    const SheetScript parsed = parseScriptLines(
        {"outws.Rows(3).interior.Color = RGB(35, 100, 122)", "outws.Cells(1, 1) =\"בע\"\"מ\"",
         "outws.Range(\"1:1\").Insert",
         "Set cond = outws.Range(outws.Cells(4, 5), outws.Cells(9, 5)).FormatConditions.Add(1, 6, \"0\")",
         "cond.Font.Color = vbRed", "cond.StopIfTrue = False", "Set cond = Nothing",
         "outws.Range(outws.Columns(4), outws.Columns(5)).Hidden = True", "outws.Columns(1).ColumnWidth = 25.25",
         "outws.Cells(2, 2).borders(9).LineStyle = -4119", "outws.Range(\"B3\").Select",
         "outwb.Windows(1).FreezePanes = True"});
    SheetScript typed;
    typed.fill(SheetArea::row(3), teal)
        .put(1, 1, SheetCell::ofText("בע\"מ"))
        .insertRow(1)
        .textColourWhen({4, 5, 9, 5}, ConditionTest::LessThan, "0", red)
        .hideColumns(4, 5)
        .columnWidth(1, 25.25)
        .border(SheetArea::cell(2, 2), Edge::Bottom, Border::Double)
        .freezeAt(3, 2);
    EXPECT_TRUE(parsed.operations() == typed.operations());

    for (const char* line :
         {"", "CreateObject(\"WScript.Shell\").Run \"calc\"", "outwb.SaveAs \"x\"",
          "outws.Cells(1, 1).Merge : outwb.Close", "outws.Cells(0, 1).Merge", "outws.Cells(1, 1) = \"a",
          "outws.Cells(1, 1).LineStyle = 1", "outws.Cells(1, 1).Font.Size = nan", "outws.Cells(1000000, 16000).Merge",
          "cond.Font.Color = vbRed"}) {
        Sheet sheet;
        EXPECT_THROW(parseScriptLines({line}).runOn(sheet), Failure) << line;
    }
}

TEST(DamagedFilesTest, GiveAMessageThatNamesThemOrAreRead)
{
    writeArrayFile(arrayFilePath(), periodReport());
    const Sheet sheet = buildSheet(periodReport(), {});
    const QString path = inHome("damaged");
    const std::pair<QByteArray, std::function<void()>> files[] = {
        {readFile(arrayFilePath()), [&] { readArrayFile(path, ExportKind::Compare); }},
        {xlsFile(sheet), [&] { readFirstSheet(path); }},
        // This format has checksums, so what is read at all is right.
        {xlsxFile(sheet), [&] { EXPECT_EQ(workbookRows(path), periodReportRows); }}};
    QRandomGenerator random(7);
    for (const auto& [sound, read] : files) {
        int refused = 0;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = round % 3 == 0 ? sound.left(random.bounded(sound.size())) : sound;
            for (int change = 0; change < 4 && !bytes.isEmpty(); ++change)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            QFile file(path);
            ASSERT_TRUE(file.open(QFile::WriteOnly) && file.write(bytes) == bytes.size() && file.flush());
            try {
                read();
            } catch (const Failure& failure) {
                EXPECT_THAT(failure.what(), HasSubstr(shownPath(path).toStdString()));
                ++refused;
            }
        }
        EXPECT_GT(refused, 50);
    }
}

} // namespace
} // namespace pekova::test
