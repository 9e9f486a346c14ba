#include "converter/JobFile.h"
#include "mainwindow/ui/ImportProcess.h"
#include "platform/Mailbox.h"
#include "platform/TextFile.h"
#include "support/Imports.h"
#include "support/MainWindowTest.h"
#include "support/OutsideCaller.h"
#include "support/Popups.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class ImportTest : public MainWindowTest {
protected:
    void import(const QString& message = "היבוא הושלם בהצלחה")
    {
        prompts.expect(message);
        expectDialog("frmImport_ExcelProcess", [](QWidget& run) { click(run, "cmdOk"); });
        pressRibbon("btnMainImport");
    }
};

TEST_F(ImportTest, AStatementIsDefinedMappedAndImportedTwice)
{
    if (!haveSamples())
        GTEST_SKIP();
    clock.set("26/12/2026");
    const QString statement = copySample("statement.xls");
    const QByteArray bytes = readFile(statement);
    file.addResetLine("30/11/2026", 1000);
    open();
    expectDialog("frmImport_ExcelDefinition", [&](QWidget& editor) {
        fill(editor, "txtFolder", inHome("") + "\t");
        click(editor, "CmdNewCatalog");
        fill(editor, "TxtFileName", "statement.xls");
        fill(editor, "TxtFileDesc", "בנק");
        fill(editor, "TxtKindIn", "+1");
        fill(editor, "TxtKindOut", "-1");
        for (const char* list : {"CmbTypeNumIn", "CmbTypeNumOut"}) {
            child(editor, list).setFocus();
            press(editor, Qt::Key_Down);
        }
        expectDialog("frmImport_ExcelMapping", [](QWidget& mapping) {
            for (int number = 1; const char* list : {"CmbDate", "CmbConfirm", "CmbDetail", "CmbOut", "CmbIn"})
                chooseItem(mapping, list, QString::number(number++));
            click(mapping, "CmdSave");
        });
        click(editor, "CmdCatalogDetails");
        prompts.expect("האם לשמור שינויים", Answer::Yes);
        prompts.expect("נתונים הוספו");
        click(editor, "CmdExit");
    });
    pressRibbon("btnMainImportProperties");
    import();
    import();
    EXPECT_EQ(window->session().rows().lines().size(), 1501u);
    EXPECT_THAT(file.rows("SELECT printf('%.2f %.2f', sum([in]), sum([out])) FROM pekova WHERE relate = -1"),
                ElementsAre("1466676.33 1527667.11"));
    EXPECT_EQ(linesOf(file, "detail IN ('Error correction', 'N/A')").size(), 2);
    EXPECT_EQ(readFile(statement), bytes);
}

TEST_F(ImportTest, EditedDetailsAreGroupedAgain)
{
    addShop();
    ImportDefinition definition = bankDefinition();
    definition.income.groupsByDate = true;
    definition.income.summaryDetail = "day";
    storeDefinition(file, definition);
    writeWorkbook({"05/03/2024|11|a|100", "05/03/2024|12|b|50", "05/03/2024|13|c|5"});
    open();
    import();
    expectPopup([](Popup details) {
        details.enter(1, Column::In, "70\n");
        details.enter(2, Column::Date, "070324\n");
        details.click("cmdOk");
    });
    doubleClickCell(grid(), 4, toInt(Column::Confirm));
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|[ + ]|day|170", "07/03|[ + ]|day|5"));
}

TEST_F(ImportTest, AnUnattendedProcessReportsBack)
{
    addShop();
    storeDefinition(file, bankDefinition());
    const ChildProgram program{
        programPath("Pekova"),
        {"0", "1", "ImportProccess", "btnImportsExcelImport", "MESSAGEHANDLE", "1", "@" + file.path()}};
    const IniFile status(settings.pathOf("Norvilex.ini"));
    EXPECT_EQ(askProgram(program), std::nullopt);
    EXPECT_EQ(status.value("status_ImportProccess", "err"), "קובץ היבוא לא נמצא " + inHome("bank.xls"));

    writeWorkbook({"05/03/2024|11|a|100"});
    EXPECT_EQ(askProgram(program), "pekovaImport OK");
    EXPECT_EQ(status.value("status_ImportProccess", "err"), "OK");
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|a|100"));
}

TEST_F(ImportTest, AnAttendedProcessShowsTheRunAndSaysWhetherTheLedgerChanged)
{
    addShop();
    storeDefinition(file, bankDefinition());
    writeWorkbook({"05/03/2024|11|a|100"});
    Mailbox caller;
    QStringList answers;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers += text; });
    const CommandLine command =
        processCommandLine("0 1 import btnImportsExcelImport " + caller.handle() + " @" + file.path());

    expectDialog("frmImport_ExcelProcess", [](QWidget& run) { run.close(); });
    runImportProcess(services, command);
    prompts.expect("היבוא הושלם בהצלחה");
    expectDialog("frmImport_ExcelProcess", [](QWidget& run) { click(run, "cmdOk"); });
    runImportProcess(services, command);
    caller.deliverPending();
    EXPECT_THAT(answers, ElementsAre("pekovaImport OK_NO_REFRESH", "pekovaImport OK"));
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|a|100"));
}

TEST_F(ImportTest, AProcessOpensTheWindowOfTheCommandOnItsLineAndTheDefaultSourceIsItsOwn)
{
    addShop();
    settings.setValue("misc", "defaultinterface", "5");
    const struct {
        QString command;
        QString window;
        QString title;
    } cases[] = {
        {"btnMainImport", "frmImport_ExcelProcess", "יבוא נתונים מזום לעסקים"},
        {"btnMainImportProperties", "frmImport_ExcelDefinition", "יבוא מזום לעסקים"},
        {"btnImportsKaspitOptions", "frmImport_ExcelDefinition", "יבוא מכספית"},
        {"btnImportsExcel8Import", "frmImport_ExcelProcess", "יבוא נתונים מאקסל8"},
    };
    for (const auto& each : cases) {
        Mailbox caller;
        QStringList answers;
        QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers += text; });
        QString shown;
        expectDialog(each.window, [&](QWidget& window) {
            shown = window.windowTitle();
            window.close();
        });
        runImportProcess(services,
                         processCommandLine("0 1 import " + each.command + " " + caller.handle() + " @" + file.path()));
        caller.deliverPending();
        EXPECT_EQ(shown, each.title) << each.command.toStdString();
        EXPECT_THAT(answers, ElementsAre("pekovaImport OK_NO_REFRESH")) << each.command.toStdString();
    }
}

TEST_F(ImportTest, TheRibbonNamesTheDefaultSourceAsSoonAsItsBoxIsTicked)
{
    addShop();
    open();
    const auto caption = [&] { return window->commands().caption("generalGroupImportCaption", {}); };
    QStringList seen;
    expectDialog("frmImport_ExcelDefinition", [&](QWidget& editor) {
        click(editor, "chkDefaultInterface");
        seen << caption();
        click(editor, "chkDefaultInterface");
        seen << caption();
        click(editor, "chkDefaultInterface");
        click(editor, "CmdExit");
    });
    pressRibbon("tab_imports2", "btnImportsKaspitOptions");
    EXPECT_THAT(seen, ElementsAre("יבוא מכספית", "יבוא מאקסל"));
    EXPECT_EQ(caption(), "יבוא מכספית");
}

TEST_F(ImportTest, TheChosenConversionJobsRunFirstAndMissingOnesAreNamed)
{
    addShop();
    setTrovixRunList(file, 1, "5,7");
    setIndTrovix(file, 1, true);
    storeDefinition(file, bankDefinition());
    replaceFile(inHome("bank.csv"), "05/03/2024,11,converted,100\r\n");
    const Job job{.id = 5, .source = inHome("bank.csv"), .format = nameOf(SourceFormat::Csv)};
    JobFile(settings.pathOf(JobFile::fileName)).save({.jobs = {job}, .lastJobNumber = 5, .targetFolder = inHome("")});
    open();
    import("לא נמצאו בממיר הקבצים : 7 ");
    expectDialog("frmImport_ExcelDefinition", [](QWidget& editor) {
        expectDialog("frmSelectTrovixFiles", [](QWidget& jobs) { click(jobs, "cmdOk"); });
        click(editor, "uctlSelectTrovixFiles");
        click(editor, "CmdExit");
    });
    pressRibbon("btnMainImportProperties");
    EXPECT_EQ(SourceSettings::load(file, 1).trovixRunList, "5");
    import();
    EXPECT_THAT(linesOf(file), ElementsAre("05/03|11|converted|100"));
}

TEST_F(ImportTest, WhenAJobIsNotConvertedTheOutputOfAnEarlierRunIsNotRead)
{
    addShop();
    setTrovixRunList(file, 1, "5");
    setIndTrovix(file, 1, true);
    storeDefinition(file, bankDefinition());
    const Job job{.id = 5, .source = inHome("bank.csv"), .format = nameOf(SourceFormat::Csv)};
    JobFile(settings.pathOf(JobFile::fileName)).save({.jobs = {job}, .lastJobNumber = 5, .targetFolder = inHome("")});
    // Yesterday's statement was converted, and today's has not been saved yet.
    writeWorkbook({"04/03/2024|10|yesterday|100"});
    open();
    import("לא המירה את כל הקבצים שנבחרו, ולכן היבוא לא בוצע");
    EXPECT_THAT(linesOf(file), ElementsAre());
}

} // namespace
} // namespace pekova::test
