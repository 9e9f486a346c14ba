#include "converter/ConversionRun.h"
#include "converter/ConverterTest.h"
#include "converter/ReportCommands.h"
#include "converter/ui/ConverterWindow.h"
#include "converter/ui/JobTable.h"
#include "converter/ui/RunWindows.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

namespace pekova::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

class ConverterWindowTest : public ConverterTest {
protected:
    void start()
    {
        window = std::make_unique<ConverterWindow>(services);
        ASSERT_EQ(window->start({}), std::nullopt);
        showWindow(*window);
    }

    /// The first start: no settings yet, and one file added.
    void startWith(const QString& source, const QString& format)
    {
        start();
        fill(*window, "txtTargetFolder", inHome("out"));
        add(source);
        chooseItem(*window, "lstFormats", format);
    }

    void add(const QString& source)
    {
        expectFileChoice(source);
        click(*window, "cmdAdd");
    }

    void convertOne(const QString& button = "cmdConvertNow")
    {
        prompts.expect("קובץ אחד הומר בהצלחה");
        click(*window, button);
    }

    QTableView& grid() { return child<QTableView>(*window, "msfg"); }

    /// The rows that are drawn yellow, as the user sees them.
    QList<int> yellowRows() { return yellowRows(grid()); }
    static QList<int> yellowRows(QTableView& grid)
    {
        const QImage drawn = grid.viewport()->grab().toImage();
        QList<int> rows;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QRect cell = grid.visualRect(grid.model()->index(row, 3));
            if (drawn.pixelColor(cell.left() + 3, cell.center().y()) == QColor(255, 255, 0))
                rows << row;
        }
        return rows;
    }

    QStringList column(int index)
    {
        QStringList cells;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            cells << cellText(grid(), row, index);
        return cells;
    }

    void inCommandsDialog(std::function<void(QWidget&)> script)
    {
        expectDialog("frmHashConfig", [script](QWidget& dialog) {
            script(dialog);
            click(dialog, "btnClose");
        });
        click(*window, "btnHash");
    }

    void storeTwoCommands(const QByteArray& generator)
    {
        writeScript("my h/repgen.exe", generator);
        ReportCommands commands(configPath);
        commands.setFolders({inHome("my h/"), inHome("in/"), inHome("in/")});
        Job job = commands.jobFor(commands.save({{}, "12", "3", "ספקים"}));
        commands.save({{}, "7", "1", "לקוחות"});
        job.id = 1;
        saveJobs({job});
    }

    /// Answers the next countdown window with the button; without one, lets its count run out.
    static void expectCountdown(const QString& heading, const QString& button = {})
    {
        expectDialog("frmMsgbox", [=](QWidget& dialog) {
            EXPECT_EQ(textOf(dialog, "Label1"), heading);
            screenshot(dialog, "trovix-countdown");
            if (!button.isEmpty())
                return click(dialog, button);
            dialog.findChild<QTimer*>("TimerMsgbox")->start(1);
            EXPECT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
            EXPECT_TRUE(textOf(dialog, "cmdOk").startsWith("(0)"));
        });
    }

    std::unique_ptr<ConverterWindow> window;
};

} // namespace

TEST_F(ConverterWindowTest, ABankFileLosesItsOldLinesAndGainsRealDates)
{
    startWith(
        write("in/bank.csv", "date,detail,sum\r\n31/12/2022,old,5\r\n01/01/2023,\"a, b\",10.5\r\ntotal,,15.5\r\n"),
        "CSV");
    click(*window, "CheckDateColumn");
    chooseItem(*window, "cmbDateColumn", "1");
    convertOne();
    EXPECT_THAT(rowsOf("bank.xls"), ElementsAre("'date|'detail|'sum", "#01/01/2023|'a, b|10.5"));
}

TEST_F(ConverterWindowTest, ANameTypedWithoutAnExtensionAddsTheCsvOfThatName)
{
    write("in/bank.csv", "date\n");
    start();
    add(inHome("in/bank"));
    EXPECT_TRUE(column(1).value(0).endsWith("bank.csv")) << column(1).join('|').toStdString();
}

TEST_F(ConverterWindowTest, AMissingSourceIsNamedWithItsSlashesInPlace)
{
    const QString source = write("in/bank.csv", "date\n");
    startWith(source, "CSV");
    QFile::remove(source);
    expectDialog("frmMsgbox", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "Label1"), "לא נמצא הקובץ :");
        // The slash before the first folder stands left of the name.
        const auto& label = child<QLabel>(dialog, "lblFile");
        EXPECT_LT(drawnX(label, label.text().indexOf('/')), drawnX(label, label.text().lastIndexOf('v')));
        click(dialog, "cmdOk");
    });
    prompts.expect("לא הומר אף קובץ");
    click(*window, "cmdConvertNow");
}

TEST_F(ConverterWindowTest, SubTotalsMergeRowsOfOneDateAndDetail)
{
    startWith(write("in/bank.csv", "date,detail,sum\n05/08/2024,shop,10\n04/08/2024,fuel,7\n5/8/24,shop ,2.5\n"),
              "CSV");
    click(*window, "chkSubTotal");
    // The frame's three lists offer the columns 1 to 9.
    EXPECT_EQ(child<QComboBox>(*window, "cmbDateCol").count(), 9);
    convertOne();
    EXPECT_THAT(rowsOf("bank.xls"), ElementsAre("'fuel|'04/08/2024|7", "'shop|'05/08/2024|12.5"));
    EXPECT_THAT(QDir(inHome("out")).entryList(QDir::Files), ElementsAre("bank.xls"));

    click(*window, "chkSubTotal");
    EXPECT_EQ(column(3) + column(4) + column(5), QStringList({"0", "1", "0"}));
}

TEST_F(ConverterWindowTest, TheAccountingFormatReadsDosHebrewBackwards)
{
    startWith(write("in/report.txt", "\x8D\x85\x8C\x99;250;1,234.50"), "חשבשבת");
    EXPECT_TRUE(child<QCheckBox>(*window, "chkReverseHebrew").isChecked());
    prompts.expect("אין פקודות לבחירה מחשבשבת");
    click(*window, "btnChooseCommand");
    // An empty title bar, not the program's name.
    EXPECT_EQ(prompts.lastTitle(), " ");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    convertOne();
    EXPECT_THAT(rowsOf("report.xls"), ElementsAre("'שלום|250|1234.5"));
}

TEST_F(ConverterWindowTest, AWorkbookGainsAComputedColumnWithItsValues)
{
    startWith(write("in/other.csv", "1,2"), "CSV");
    add(writeSheet("in/bank.xlsx", {"'x|'a|10|3", "'x|'b|20|5"}));
    fill(*window, "txtSkip", "1");
    click(*window, "CheckAddTitleRow");
    fill(*window, "txtTargetFile", "june");
    expectDialog("frmformula", [&](QWidget& dialog) {
        fill(dialog, "tFeildName1", "נטו");
        fill(dialog, "tFormula1", "=B2-C2");
        prompts.expect("יש למלא את כל השדות או להשאירם ריקים");
        click(dialog, "cmdOk");
        chooseItem(dialog, "cmbFeildType1", "מספר");
        screenshot(dialog, "trovix-formula");
        click(dialog, "cmdOk");
    });
    click(*window, "btnAddFormula");
    EXPECT_EQ(textOf(*window, "txtFormula1"), " |1 =B2-C2 |1 נטו |1 number");
    screenshot(*window, "trovix-main");

    convertOne("cmdConvertCurrent");
    EXPECT_THAT(rowsOf("june.xls"), ElementsAre("1|2|3|4", "'a|10|3|7", "'b|20|5|15"));
    EXPECT_FALSE(QFile::exists(inHome("out/other.xls")));
}

TEST_F(ConverterWindowTest, AnOldFileGainsItsCounterAndIsSavedInTheLatestForm)
{
    config.setValues("misc", {{"ver", "1.0"}, {"targetFolder", inHome("new")}});
    config.setValue("files", "file1", "CSV,0,1,0,0,-2,1,/in/bank.csv,june");
    prompts.expect("אינה קיימת, האם ליצור?", Answer::Yes);
    start();
    EXPECT_TRUE(QDir(inHome("new")).exists());
    EXPECT_EQ(column(0) + column(7), QStringList({"1", "2 אחרונים"}));
    EXPECT_EQ(config.value("files", "Lastindex") + config.value("misc", "ver"), "11.0");

    // The job's own checks are the converter's refusals; a comma is refused by the job list, as a failure.
    for (const auto& [name, complaint, title, icon] :
         {std::tuple{"a.XLSX", "בלי סיומת", "שגיאה", Message::Icon::Warning},
          {"a:b", "בלי אחד מהתווים", "שגיאה", Message::Icon::Warning},
          {"a,b", "פסיק", "", Message::Icon::Error}}) {
        fill(*window, "txtTargetFile", name);
        prompts.expect(complaint);
        click(*window, "cmdSaveInIni");
        EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(QString(title), icon)) << name;
    }
    EXPECT_EQ(config.value("misc", "ver"), "1.0");

    click(*window, "cmdRevertFromIni");
    click(*window, "cmdSaveInIni");
    EXPECT_EQ(config.value("misc", "ver"), "4.0");
    EXPECT_EQ(config.value("files", "file1"), "CSV,0,1,0,0,-2,1,/in/bank.csv,june,0,1,0,0");

    // A folder whose parent is missing cannot be made; the jobs are read all the same.
    config.setValue("misc", "targetFolder", inHome("none/new"));
    prompts.expect("אינה קיימת, האם ליצור?", Answer::Yes);
    prompts.expect("לא ניתן ליצור את התיקייה");
    click(*window, "cmdRevertFromIni");
    EXPECT_EQ(prompts.lastText(), "לא ניתן ליצור את התיקייה");
    EXPECT_EQ(column(0), QStringList{"1"});
}

TEST_F(ConverterWindowTest, ClosingAsksToKeepTheJobsThatWereNotSavedAndTheExitButtonLeavesThem)
{
    const QString source = write("in/bank.csv", "1,2\n");
    startWith(source, "CSV");
    convertOne();
    prompts.expect("האם לשמור שינויים", Answer::Cancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    prompts.expect("האם לשמור שינויים", Answer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(configPath));

    // The exit button is the way out without the changes: no question, nothing saved.
    startWith(source, "CSV");
    click(*window, "cmdExit");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(configPath));

    startWith(source, "CSV");
    fill(*window, "txtTargetFile", "june.xls");
    prompts.expect("האם לשמור שינויים", Answer::Yes);
    prompts.expect("בלי סיומת");
    window->close();
    EXPECT_TRUE(window->isVisible());
    fill(*window, "txtTargetFile", "june");
    prompts.expect("האם לשמור שינויים", Answer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(config.value("files", "file1"), "CSV,0,0,0,0,0,0," + source + ",june,0,2,0,0");
    EXPECT_EQ(config.value("misc", "targetFolder"), inHome("out"));

    // Nothing changed since the start, or since the last save: no question.
    start();
    click(*window, "cmdExit");
    EXPECT_FALSE(window->isVisible());
    start();
    add(source);
    click(*window, "cmdRemove");
    click(*window, "cmdSaveInIni");
    fill(*window, "txtTargetFolder", inHome("in"));
    fill(*window, "txtTargetFolder", inHome("out/"));
    click(*window, "cmdExit");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConverterWindowTest, JobsKeepTheirNumbersAndOptionsWhenMovedAndRemoved)
{
    saveJobs({{.id = 1, .source = "/a", .skip = -3, .targetName = "first"},
              {.id = 2, .source = "/b", .format = "CSV"},
              {.id = 3, .source = "/c"}});
    start();
    click(*window, "btnMoveUp");
    click(*window, "btnMoveDown");
    EXPECT_THAT(column(0), ElementsAre("2", "1", "3"));
    EXPECT_EQ(textOf(*window, "txtTargetFile"), "first");

    clickCell(grid(), 2, 1);
    click(*window, "cmdRemove");
    add(write("in/d.xls", ""));
    EXPECT_THAT(column(0), ElementsAre("2", "1", "4"));
    EXPECT_THAT(column(7), ElementsAre("0", "3 אחרונים", "0"));

    // Whatever is typed shows in the row; only a count reaches the job.
    fill(*window, "txtSkip", "");
    EXPECT_THAT(column(7), Contains(" ראשונים"));
    fill(*window, "txtSkip", "x");
    EXPECT_THAT(column(7), Contains("x ראשונים"));
    EXPECT_EQ(child<JobTable>(*window, "msfg").currentJob()->skip, 0);
    prompts.expect("יש להכניס את מספר הטורים לדילוג");
    press(*window, Qt::Key_Tab);
    EXPECT_EQ(focusName(*window), "txtSkip");
    type(*window, "2");
    // The count shows as it was typed, and is stored as the number it is.
    fill(*window, "txtSkip", "02");
    EXPECT_THAT(column(7), Contains("02 ראשונים"));
    fill(*window, "txtSkip", "1.");
    EXPECT_THAT(column(7), Contains("1. ראשונים"));
    EXPECT_EQ(child<JobTable>(*window, "msfg").currentJob()->skip, 1);
    // A count below zero is none.
    fill(*window, "txtSkip", "-1");
    prompts.expect("יש להכניס את מספר הטורים לדילוג");
    press(*window, Qt::Key_Tab);
    type(*window, "2");

    // The last job leaves its row, emptied.
    for (int left = 3; left > 0; --left)
        click(*window, "cmdRemove");
    EXPECT_EQ(column(0), QStringList{""});
    EXPECT_FALSE(child(*window, "cmdRemove").isEnabled());
    // A row without a job takes no options, which would make a job without a file of it.
    EXPECT_FALSE(child(*window, "lstFormats").isEnabled());
}

TEST_F(ConverterWindowTest, TheKeyboardShowsAndEditsARowWhileTheYellowStaysOnTheLastOneClicked)
{
    saveJobs({{.id = 1, .source = "/a", .targetName = "first"},
              {.id = 2, .source = "/b", .targetName = "second"},
              {.id = 3, .source = "/c"},
              {.id = 4, .source = "/d", .format = ""}});
    start();
    EXPECT_THAT(yellowRows(), ElementsAre(0));

    press(*window, Qt::Key_Down);
    EXPECT_EQ(textOf(*window, "txtTargetFile"), "second");
    fill(*window, "txtTargetFile", "edited");
    EXPECT_THAT(column(9), ElementsAre("first", "edited", "0", "0"));
    EXPECT_THAT(yellowRows(), ElementsAre(0));
    screenshot(*window, "trovix-keyboard");

    // A click that chooses no job, on the headings or on a row without a format, goes back to the yellow row.
    for (const auto& chooseNoJob : std::vector<std::function<void()>>{
             // In the middle of the file's heading, away from the edges by which a column is resized.
             [&] {
                 const QHeaderView& headings = *grid().horizontalHeader();
                 clickAt(*headings.viewport(),
                         {headings.sectionViewportPosition(1) + headings.sectionSize(1) / 2, headings.height() / 2});
             },
             [&] { clickCell(grid(), 3, 1); }}) {
        clickCell(grid(), 1, 1);
        EXPECT_THAT(yellowRows(), ElementsAre(1));
        grid().setFocus();
        press(*window, Qt::Key_Up);
        EXPECT_EQ(textOf(*window, "txtTargetFile"), "first");
        chooseNoJob();
        EXPECT_EQ(textOf(*window, "txtTargetFile"), "edited");
        EXPECT_THAT(yellowRows(), ElementsAre(1));
    }

    clickCell(grid(), 2, 1);
    EXPECT_THAT(yellowRows(), ElementsAre(2));
    screenshot(*window, "trovix-highlight");
    click(*window, "btnMoveUp");
    EXPECT_THAT(column(0), ElementsAre("1", "3", "2", "4"));
    EXPECT_THAT(yellowRows(), ElementsAre(1));

    add(write("in/e.xls", ""));
    EXPECT_EQ(textOf(*window, "txtTargetFile"), "");
    EXPECT_THAT(yellowRows(), ElementsAre(1));
}

TEST_F(ConverterWindowTest, ARunListWithoutAJobListThatItCanReadEndsUnconvertedAndShowsNoWindow)
{
    struct Case {
        const char* settings;
        QByteArray content;
    };
    const std::vector<Case> cases{{"none", {}}, {"of an unknown form", "[misc]\r\nver=9.0\r\n"}};
    for (const Case& each : cases) {
        QFile::remove(configPath);
        if (!each.content.isNull())
            replaceFile(configPath, each.content);
        for (const QString& runList : {u"a"_s, u"2,5"_s, u"test"_s}) {
            ConverterWindow unattended(services);
            if (runList == u"test")
                for (const char* checkpoint :
                     {"test0000000000000", "test1", "test2", "test3", "test4", "test5", "test6", "test6a"})
                    prompts.expect(checkpoint);
            EXPECT_EQ(unattended.start(runList), notAllConvertedExitCode) << each.settings;
            EXPECT_FALSE(unattended.isVisible()) << each.settings;
            if (runList == u"test") {
                EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
            }
        }
    }
    // A user who starts it so gets the window, to make the list in.
    start();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ConverterWindowTest, TheSharedCopyIsOfferedOnlyToAUserAndOnlyWhenItDiffers)
{
    startWith(write("in/a.csv", "1,2"), "CSV");
    click(*window, "cmdSaveInIni");
    const QString shared = inHome("data/trovix.ini");
    EXPECT_EQ(readFile(shared), readFile(configPath));
    start();

    // The copies are told apart by their times, which a copy keeps: another content under the same time is not offered.
    const QDateTime saved = QFileInfo(configPath).lastModified();
    EXPECT_EQ(QFileInfo(shared).lastModified(), saved);
    IniFile(shared).setValue("misc", "note", "same time");
    QFile file(shared);
    ASSERT_TRUE(file.open(QIODevice::Append) && file.setFileTime(saved, QFileDevice::FileModificationTime));
    file.close();
    start();

    IniFile(shared).setValue("files", "file2", "CSV,0,0,0,0,0,0,/in/theirs.csv,0,0,9,0,0");
    expectCountdown("קובץ אחד הומר בהצלחה", "cmdOk");
    EXPECT_EQ(ConverterWindow(services).start("a"), EXIT_SUCCESS);

    prompts.expect("קיימים הבדלים", Answer::Yes);
    start();
    EXPECT_THAT(column(0), ElementsAre("2", "9"));

    QFile::remove(configPath);
    prompts.expect("לא נמצא קובץ תצורה מקומי", Answer::Yes);
    start();
    EXPECT_THAT(column(0), ElementsAre("2", "9"));

    // A shared copy that cannot be replaced is reported, and the local save stands.
    QFile::remove(shared);
    QDir().mkdir(shared);
    click(*window, "cmdRemove");
    prompts.expect("ההגדרות נשמרו במחשב זה, אך לא סונכרנו לתיקיית הפקובהים.\nלא ניתן לכתוב את הקובץ:\n" +
                   shownPath(shared) + "\nקיימת תיקייה באותו שם.");
    click(*window, "cmdSaveInIni");
    EXPECT_THAT(JobFile(configPath).jobs(), testing::SizeIs(1));

    // Nor can it be read: the local settings stay as they were.
    QFile::remove(configPath);
    prompts.expect("לא נמצא קובץ תצורה מקומי", Answer::Yes);
    prompts.expect("ההגדרות לא סונכרנו מקובץ התצורה המשותף, וההגדרות המקומיות נשארו כשהיו.\nלא ניתן לקרוא את הקובץ:\n" +
                   shownPath(shared) + "\nקיימת תיקייה באותו שם.");
    prompts.expect(":לא נמצא שם תיקית היעד");
    prompts.expect(":לא נמצאו שמות קבצים");
    click(*window, "cmdRevertFromIni");
    EXPECT_FALSE(QFile::exists(configPath) && !JobFile(configPath).jobs().empty());
    click(*window, "cmdExit");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ConverterWindowTest, ASettingsFileWithoutJobsKeepsOneEmptyRowAndEachCommandLineEndsItsLine)
{
    config.setValues("misc", {{"ver", "4.0"}, {"targetFolder", inHome("out")}});
    config.setValue("files", "Lastindex", "0");
    config.setValues("command lines", {{"run", "0"}, {"line1", "fetch a"}, {"line2", "fetch b"}});
    prompts.expect(":לא נמצאו שמות קבצים");
    start();
    EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u"שגיאה"_s, Message::Icon::None));
    EXPECT_EQ(column(0) + column(1), QStringList({"", ""}));
    EXPECT_FALSE(child<QWidget>(*window, "cmdRemove").isEnabled());
    EXPECT_EQ(textOf(*window, "txtCommandLines"), "fetch a\nfetch b\n");
    screenshot(*window, "trovix-no-jobs");
    // Only blanks are trimmed: an empty line stays in its place, and the break after the last line adds none.
    child<QPlainTextEdit>(*window, "txtCommandLines").setPlainText(u" \nfetch a\n\nfetch b\n"_s);
    click(*window, "cmdSaveInIni");
    EXPECT_EQ(config.entries("command lines").size(), 5U);
    EXPECT_EQ(config.value("command lines", "line1") + u'|' + config.value("command lines", "line4"), "|fetch b");
    prompts.expect(":לא נמצאו שמות קבצים");
    click(*window, "cmdRevertFromIni");
    EXPECT_EQ(textOf(*window, "txtCommandLines"), "\nfetch a\n\nfetch b\n");
    // The empty row is no job: a click on it chooses nothing, and converting it converts nothing.
    clickCell(grid(), 0, 1);
    prompts.expect("לא הומר אף קובץ");
    click(*window, "cmdConvertCurrent");

    // The first file added takes that row, and the number after the stored counter.
    add(write("in/a.csv", "1,2"));
    EXPECT_EQ(column(0) + column(1), QStringList({"1", inHome("in/a.csv")}));
}

TEST_F(ConverterWindowTest, AJobOfTheOldestFormThatEndsAtItsSourceShowsAndKeepsItsOptionsEmpty)
{
    config.setValue("misc", "targetFolder", inHome("out"));
    config.setValues("files", {{"file1", "Excel,1,2,3,0,/d/a.csv"}, {"file2", "Excel,1,2,3,0,-1,/d/b.csv"}});
    start();
    EXPECT_THAT(column(0), ElementsAre("", "2"));
    for (const int options : {9, 10, 11, 12})
        EXPECT_THAT(column(options), ElementsAre("", "0")) << options;
    EXPECT_EQ(config.value("files", "Lastindex"), "2");

    // An empty cell removes nothing.
    clickCell(grid(), 0, 9);
    click(*window, "cmdRemove");
    EXPECT_THAT(column(1), ElementsAre("/d/a.csv", "/d/b.csv"));

    add(write("in/c.xls", ""));
    click(*window, "cmdSaveInIni");
    EXPECT_EQ(config.value("files", "file1"), "Excel,1,2,3,0,0,0,/d/a.csv,,,,,");
    EXPECT_EQ(config.value("files", "file2"), "Excel,1,2,3,0,-1,0,/d/b.csv,0,0,2,0,0");
    EXPECT_EQ(config.value("files", "file3"), "Excel,0,0,0,0,0,0," + inHome("in/c.xls") + ",0,0,3,0,0");
}

TEST_F(ConverterWindowTest, AFirstStartShowsOneEmptyRowThatTheFirstFileAddedTakes)
{
    start();
    EXPECT_EQ(column(0) + column(1), QStringList({"", ""}));
    EXPECT_FALSE(child<QWidget>(*window, "cmdRemove").isEnabled());
    fill(*window, "txtTargetFolder", inHome("out"));
    add(write("in/a.csv", "1,2"));
    // The counter starts at one before any list is read, so the first job is number 2.
    EXPECT_EQ(column(0) + column(1), QStringList({"2", inHome("in/a.csv")}));
}

TEST_F(ConverterWindowTest, SeveralFilesAddedShowTheRowBeforeTheirFirstOrOnAnEmptyListTheirFirst)
{
    start();
    fill(*window, "txtTargetFolder", inHome("out"));
    const auto addAll = [&](const QStringList& names) {
        QStringList quoted;
        for (const QString& name : names)
            quoted << '"' + write("in/" + name, "1,2") + '"';
        expectFileChoice(quoted.join(' '));
        click(*window, "cmdAdd");
        return grid().currentIndex().row();
    };
    EXPECT_EQ(addAll({"a.csv", "b.csv"}), 0);
    EXPECT_EQ(column(1), QStringList({inHome("in/a.csv"), inHome("in/b.csv")}));
    EXPECT_EQ(addAll({"c.csv", "d.csv", "e.csv"}), 1);
    EXPECT_EQ(addAll({"f.csv"}), 5);
}

TEST_F(ConverterWindowTest, TheFileNameKeepsRoomToBeReadInANarrowGridAndTakesWhatAWideOneLeaves)
{
    JobTable grid;
    // Narrower than the other columns together, so that the grid scrolls.
    grid.resize(900, 200);
    showWindow(grid);
    EXPECT_GE(grid.columnWidth(1), 200);
    EXPECT_GT(grid.horizontalHeader()->length(), grid.viewport()->width());
    grid.resize(1500, 200);
    settle();
    EXPECT_EQ(grid.horizontalHeader()->length(), grid.viewport()->width());
    EXPECT_GT(grid.columnWidth(1), 400);
    // The others have their laid-out widths, or what their titles need where those are longer.
    EXPECT_EQ(grid.columnWidth(2), 60);
    EXPECT_GE(grid.columnWidth(12), grid.horizontalHeader()->sectionSizeHint(12));
}

TEST_F(ConverterWindowTest, ANewReportCommandBringsItsJobAndAnUpdateFollows)
{
    saveJobs({{.id = 1, .source = "/a"}});
    start();
    inCommandsDialog([&](QWidget& dialog) {
        EXPECT_EQ(config.value("HASH", "Lastindex"), "0");
        // Folders typed but not saved do not count.
        fill(dialog, "txtCompanyNo", "12");
        fill(dialog, "txtReportNo", "3");
        prompts.expect("יש להגדיר את כל התיקיות לפני שמירה");
        click(dialog, "btnSave");
        EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(u"שגיאה"_s, Message::Icon::Warning));
        EXPECT_EQ(config.value("HASH", "Lastindex"), "0");

        fill(dialog, "TxtFolderHash", inHome("data"));
        fill(dialog, "TxtFolderHashReports", inHome("none"));
        fill(dialog, "TxtFolderExport", inHome("in"));
        prompts.expect("תיקיית דוחות שגויה");
        click(dialog, "btnSaveDirectories");
        fill(dialog, "TxtFolderHashReports", inHome("out"));
        prompts.expect("פרטים נשמרו");
        click(dialog, "btnSaveDirectories");

        fill(dialog, "txtCompanyNo", "12");
        fill(dialog, "txtReportNo", "3");
        fill(dialog, "txtDesc", "ספקים");
        prompts.expect("האם ברצונך ליצור גם שורה", Answer::Yes);
        prompts.expect("רשומה נשמרה");
        click(dialog, "btnSave");
        screenshot(dialog, "trovix-commands");
    });
    EXPECT_EQ(config.value("HASH", "COMMAND1"),
              QString("%1/repgen.exe /12 /AccLedger /%2/rpgn3.rpd /12-3 /4 ////%3/12-3.txt,12,3,ספקים")
                  .arg(inHome("data"), inHome("out"), inHome("in")));
    EXPECT_EQ(column(1) + column(2) + column(6) + column(9) + column(10),
              QStringList({"/a", inHome("in/12-3.txt"), "Excel", "חשבשבת", "0", "1", "0", "ספקים", "0", "COMMAND1"}));
    // The job that the command made is the one that the main window now shows, as if it had been clicked.
    EXPECT_EQ(grid().currentIndex().row(), 1);
    EXPECT_THAT(yellowRows(), ElementsAre(1));

    clickCell(grid(), 0, 1);
    inCommandsDialog([&](QWidget& dialog) {
        auto& commands = child<QTableView>(dialog, "fg");
        EXPECT_THAT(yellowRows(commands), ElementsAre());
        // The key column takes an eighth of the grid, the three others the rest in equal parts.
        const int inner = commands.width() - 20;
        EXPECT_EQ(commands.columnWidth(0), inner / 8);
        for (int shown = 1; shown <= 3; ++shown)
            EXPECT_EQ(commands.columnWidth(shown), inner * 7 / 24 - 2) << shown;
        clickCell(commands, 0, 1);
        EXPECT_THAT(yellowRows(commands), ElementsAre(0));
        fill(dialog, "txtReportNo", "4");
        prompts.expect("האם ברצונך לעדכן גם", Answer::Yes);
        prompts.expect("רשומה נשמרה");
        click(dialog, "btnSave");
    });
    EXPECT_THAT(column(1), ElementsAre("/a", inHome("in/12-4.txt")));
    EXPECT_THAT(yellowRows(), ElementsAre(1));
}

TEST_F(ConverterWindowTest, ALeftFolderBoxEndsWithASeparatorWhenItNamesAFolderOrAFile)
{
    ASSERT_TRUE(QDir().mkpath(inHome("h")));
    const QString file = write("h/repgen.exe", "");
    start();
    inCommandsDialog([&](QWidget& dialog) {
        const std::pair<QString, QString> cases[] = {
            {inHome("h"), inHome("h/")}, {file, file + "/"}, {inHome("none"), inHome("none")}, {"", ""}};
        for (const auto& [typed, shown] : cases) {
            fill(dialog, "TxtFolderHash", typed);
            press(child(dialog, "TxtFolderHash"), Qt::Key_Tab);
            EXPECT_EQ(textOf(dialog, "TxtFolderHash"), shown) << typed.toStdString();
        }
        // A file is no folder to save.
        fill(dialog, "TxtFolderHash", file);
        fill(dialog, "TxtFolderHashReports", inHome("h"));
        fill(dialog, "TxtFolderExport", inHome("h"));
        prompts.expect("תיקיית חשבשבת שגויה , בחר תיקייה מחדש");
        click(dialog, "btnSaveDirectories");
        EXPECT_EQ(textOf(dialog, "TxtFolderHash"), "");
    });
    EXPECT_EQ(config.value("HASH", "FolderHash"), "");
}

TEST_F(ConverterWindowTest, ReportCommandsRunInOrderAndADeletedOneTakesItsJob)
{
    storeTwoCommands("echo \"$# $1\" >> \"$HOME/calls\"");
    start();
    for (const auto& [button, link] : {std::pair{"btnClose", "COMMAND1"}, {"btnChoose", "COMMAND2"}}) {
        expectDialog("frmHashConfig", [button = button](QWidget& dialog) {
            // The command that the job is linked to is yellow until another one is clicked.
            auto& commands = child<QTableView>(dialog, "fg");
            EXPECT_THAT(yellowRows(commands), ElementsAre(0));
            clickCell(commands, 1, 1);
            EXPECT_THAT(yellowRows(commands), ElementsAre(1));
            click(dialog, button);
        });
        click(*window, "btnChooseCommand");
        EXPECT_THAT(column(10), ElementsAre(link));
    }
    click(*window, "cmdRevertFromIni");

    inCommandsDialog([&](QWidget& dialog) {
        // The command clicked last, in the chooser too, is the list's current row again, yet not shown in the boxes.
        EXPECT_EQ(child<QTableView>(dialog, "fg").currentIndex().row(), 1);
        EXPECT_EQ(textOf(dialog, "txtID"), "");
        prompts.expect("הרצת פקודות הסתיימה!");
        click(dialog, "btnRunAll");
        EXPECT_EQ(readFile(inHome("calls")), "6 /12\n6 /7\n");

        clickCell(child<QAbstractItemView>(dialog, "fg"), 0, 1);
        prompts.expect("האם ברצונך למחוק גם", Answer::Yes);
        prompts.expect("רשומה נמחקה");
        click(dialog, "btnDelete");
        EXPECT_EQ(prompts.lastTitle(), " ");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);

        // A generator that fails leaves its old export, so the run may not end as a success.
        writeScript("my h/repgen.exe", "exit 2");
        prompts.expect("הפקודות האלה נכשלו:\n\nCOMMAND2\nהתוכנית הסתיימה בשגיאה (קוד 2)");
        click(dialog, "btnRunAll");
        QFile::remove(inHome("my h/repgen.exe"));
        prompts.expect("הפקודות האלה נכשלו:\n\nCOMMAND2\nלא ניתן להפעיל");
        click(dialog, "btnRunAll");
    });
    EXPECT_EQ(column(0), QStringList{""});
}

TEST_F(ConverterWindowTest, TheJobThatTakesThePlaceOfADeletedCommandsJobIsShownYellow)
{
    ReportCommands commands(configPath);
    commands.setFolders({inHome("h/"), inHome("in/"), inHome("in/")});
    Job linked = commands.jobFor(commands.save({{}, "12", "3", "ספקים"}));
    linked.id = 2;
    saveJobs({{.id = 1, .source = "/a"}, linked, {.id = 3, .source = "/c", .targetName = "third"}});
    start();
    EXPECT_THAT(yellowRows(), ElementsAre(0));
    inCommandsDialog([&](QWidget& dialog) {
        clickCell(child<QAbstractItemView>(dialog, "fg"), 0, 1);
        prompts.expect("האם ברצונך למחוק גם", Answer::Yes);
        prompts.expect("רשומה נמחקה");
        click(dialog, "btnDelete");
        EXPECT_EQ(prompts.lastTitle(), " ");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    });
    EXPECT_THAT(column(0), ElementsAre("1", "3"));
    EXPECT_EQ(grid().currentIndex().row(), 1);
    EXPECT_EQ(textOf(*window, "txtTargetFile"), "third");
    EXPECT_THAT(yellowRows(), ElementsAre(1));
}

TEST_F(ConverterWindowTest, ADeletedCommandStaysShownUntilTheQuestionAboutItsJobIsAnswered)
{
    ReportCommands commands(configPath);
    commands.setFolders({inHome("h/"), inHome("in/"), inHome("in/")});
    Job suppliers = commands.jobFor(commands.save({{}, "12", "3", "ספקים"}));
    Job customers = commands.jobFor(commands.save({{}, "7", "1", "לקוחות"}));
    suppliers.id = 1;
    customers.id = 2;
    saveJobs({suppliers, customers});
    start();
    inCommandsDialog([&](QWidget& dialog) {
        auto& grid = child<QTableView>(dialog, "fg");
        for (const auto& [answer, key, company] :
             {std::tuple<Answer, QString, QString>{Answer::No, "COMMAND1", "12"}, {Answer::Yes, "COMMAND2", "7"}}) {
            clickCell(grid, 0, 1);
            const int rows = grid.model()->rowCount();
            prompts.expect("האם ברצונך למחוק גם", answer, [&, key = key, company = company] {
                EXPECT_EQ(config.value("HASH", key), "");
                EXPECT_EQ(textOf(dialog, "txtID"), key);
                EXPECT_EQ(textOf(dialog, "txtCompanyNo"), company);
                EXPECT_EQ(cellText(grid, 0, 0), key);
                EXPECT_EQ(grid.model()->rowCount(), rows);
            });
            prompts.expect("רשומה נמחקה");
            click(dialog, "btnDelete");
            EXPECT_EQ(textOf(dialog, "txtID") + textOf(dialog, "txtCompanyNo"), "");
            EXPECT_FALSE(child(dialog, "btnDelete").isEnabled());
            EXPECT_FALSE(child(dialog, "btnSave").isEnabled());
            EXPECT_EQ(grid.model()->rowCount(), rows - 1);
        }
        EXPECT_FALSE(grid.isEnabled());
    });
    // No keeps the first command's job, Yes takes the second's.
    EXPECT_THAT(column(0), ElementsAre("1"));
}

TEST_F(ConverterWindowTest, ASavedCommandReachesTheCommandGridOnceTheQuestionAboutItsJobIsAnswered)
{
    ReportCommands commands(configPath);
    commands.setFolders({inHome("h/"), inHome("in/"), inHome("in/")});
    Job suppliers = commands.jobFor(commands.save({{}, "12", "3", "ספקים"}));
    suppliers.id = 1;
    saveJobs({suppliers});
    start();
    inCommandsDialog([&](QWidget& dialog) {
        auto& grid = child<QTableView>(dialog, "fg");
        // A new command is stored at once, and joins the grid after the answer.
        fill(dialog, "txtCompanyNo", "7");
        fill(dialog, "txtReportNo", "1");
        prompts.expect("האם ברצונך ליצור גם שורה", Answer::No, [&] {
            EXPECT_TRUE(config.value("HASH", "COMMAND2").endsWith(",7,1"));
            EXPECT_EQ(grid.model()->rowCount(), 1);
        });
        prompts.expect("רשומה נשמרה");
        click(dialog, "btnSave");
        EXPECT_EQ(grid.model()->rowCount(), 2);
        EXPECT_EQ(cellText(grid, 1, 0), "COMMAND2");

        // An update is stored at once, and the grid shows it after the answer.
        clickCell(grid, 0, 1);
        fill(dialog, "txtReportNo", "4");
        prompts.expect("האם ברצונך לעדכן גם", Answer::Yes, [&] {
            EXPECT_TRUE(config.value("HASH", "COMMAND1").endsWith(",12,4,ספקים"));
            EXPECT_EQ(cellText(grid, 0, 2), "3");
        });
        prompts.expect("רשומה נשמרה");
        click(dialog, "btnSave");
        EXPECT_EQ(cellText(grid, 0, 2), "4");
        EXPECT_EQ(textOf(dialog, "txtID") + textOf(dialog, "txtReportNo"), "COMMAND14");
    });
    EXPECT_THAT(column(1), ElementsAre(inHome("in/12-4.txt")));
}

TEST_F(ConverterWindowTest, StopIsSeenAtTheNextCommandsTurnWhichStillRuns)
{
    // The command of the given turn waits until its hold file is gone.
    storeTwoCommands("echo $1 >> \"$HOME/calls\"; turn=$(wc -l < \"$HOME/calls\"); "
                     "while [ -e \"$HOME/hold$turn\" ]; do sleep 0.02; done");
    ReportCommands(configPath).save({{}, "5", "1", {}});
    start();
    inCommandsDialog([&](QWidget& dialog) {
        const auto stopDuring = [&](int turn, const QString& end) {
            QFile::remove(inHome("calls"));
            const QString hold = write("hold" + QString::number(turn), "");
            QTimer whileRunning;
            whileRunning.callOnTimeout([&] {
                // The command may not have written its first line yet.
                if (!QFile::exists(inHome("calls")) || readFile(inHome("calls")).count('\n') < turn)
                    return;
                whileRunning.stop();
                click(dialog, "btnStopAll");
                QFile::remove(hold);
            });
            whileRunning.start(20);
            prompts.expect(end);
            click(dialog, "btnRunAll");
            return readFile(inHome("calls"));
        };
        EXPECT_EQ(stopDuring(1, "הרצת פקודות הופסקה"), "/12\n/7\n");
        // Asked for during the last command, it is not seen: the run ends as done.
        EXPECT_EQ(stopDuring(3, "הרצת פקודות הסתיימה!"), "/12\n/7\n/5\n");
    });
}

TEST_F(ConverterWindowTest, ABridgeProgramRunsAndItsSettingsAreShared)
{
    prompts.expect("לא נמצאה תוכנת PEKOVA RIVHIT");
    runBridgeProgram(Bridge::Rivhit, inHome("programs"), true, services);
    EXPECT_EQ(std::pair(prompts.lastTitle(), prompts.lastIcon()), std::pair(QString(), Message::Icon::None));

    writeScript("programs/PekovaCaspit.exe", "echo set > " + settings.pathOf("PekovaCaspit.ini").toUtf8());
    runBridgeProgram(Bridge::Caspit, inHome("programs"), false, services);
    EXPECT_FALSE(QFile::exists(inHome("data/pekova-Caspit.ini")));
    runBridgeProgram(Bridge::Caspit, inHome("programs"), true, services);
    EXPECT_EQ(readFile(inHome("data/pekova-Caspit.ini")), "set\n");

    // Settings that a crash may have left half written do not reach the other computers.
    writeScript("programs/PekovaCaspit.exe",
                "echo half > " + settings.pathOf("PekovaCaspit.ini").toUtf8() + "; kill -SEGV $$");
    EXPECT_THAT([&] { runBridgeProgram(Bridge::Caspit, inHome("programs"), true, services); },
                testing::ThrowsMessage<Failure>(
                    testing::AllOf(testing::HasSubstr("נעצרה לפני שסיימה"), testing::HasSubstr("לא סונכרנו"))));
    EXPECT_EQ(readFile(inHome("data/pekova-Caspit.ini")), "set\n");

    // A shared copy that cannot be replaced says so, and the settings stay on this computer.
    writeScript("programs/PekovaCaspit.exe", "echo again > " + settings.pathOf("PekovaCaspit.ini").toUtf8());
    QFile::remove(inHome("data/pekova-Caspit.ini"));
    QDir().mkdir(inHome("data/pekova-Caspit.ini"));
    EXPECT_THAT([&] { runBridgeProgram(Bridge::Caspit, inHome("programs"), true, services); },
                testing::ThrowsMessage<Failure>(
                    testing::AllOf(testing::HasSubstr("קיימת תיקייה באותו שם."), testing::HasSubstr("לא סונכרנו"))));
    EXPECT_EQ(readFile(settings.pathOf("PekovaCaspit.ini")), "again\n");
}

TEST_F(ConverterWindowTest, OdbcSourcesAreBackedUpAndRestoredEachToItsOwnFile)
{
    const IniFile system(write("odbc/odbc.ini", "[books]\nServer=srv1\nDriver=FreeTDS\n"));
    const IniFile user(write("odbc/user.ini", "[Excel Files]\nDriver=x\n[shop]\nServer=srv2\nLastUser=dana\n"));
    start();
    expectDialog("frmManageODBC", [&](QWidget& dialog) {
        EXPECT_EQ(child<QAbstractItemView>(dialog, "lstODBC").model()->rowCount(), 2);
        prompts.expect("לא נמצא קובץ השחזור");
        click(dialog, "cmdRestore");
        EXPECT_EQ(prompts.lastTitle(), "שגיאה");
        EXPECT_TRUE(prompts.lastReadsLeftToRight());
        prompts.expect("לא נבחר מקור ODBC לגיבוי");
        click(dialog, "cmdBackup");
        for (const char* name : {"books", "shop"}) {
            chooseItem(dialog, "lstODBC", name);
            prompts.expect("גם לתיקיית הפקובהים?", Answer::Yes);
            click(dialog, "cmdBackup");
        }
        screenshot(dialog, "trovix-odbc");

        // A copy that cannot be shared says so; the backup on this computer has been made all the same.
        const QString shared = inHome("data/pekova-odbc.ini");
        const QByteArray sharedBefore = readFile(shared);
        QFile::rename(shared, shared + ".kept");
        QDir().mkdir(shared);
        prompts.expect("גם לתיקיית הפקובהים?", Answer::Yes);
        prompts.expect("הגיבוי נשמר במחשב זה, אך לא הועתק לתיקיית הפקובהים.\nלא ניתן לכתוב את הקובץ:\n" +
                       shownPath(shared) + "\nקיימת תיקייה באותו שם.");
        click(dialog, "cmdBackup");
        QDir().rmdir(shared);
        QFile::rename(shared + ".kept", shared);
        EXPECT_EQ(readFile(shared), sharedBefore);

        write("odbc/user.ini", "");
        write("odbc/odbc.ini", "[books]\nServer=changed\nPort=1433\n");
        prompts.expect("בהצלחה לנתיב/ים : \nHKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\books\nHKEY_CURRENT_USER");
        click(dialog, "cmdRestore");
        EXPECT_EQ(system.value("books", "Server") + system.value("books", "Port"), "srv11433");
        EXPECT_EQ(user.value("shop", "LastUser"), "dana");
        EXPECT_EQ(user.value("ODBC Data Sources", "shop"), "SQL Server");

        QFile::remove(system.path());
        QDir().mkdir(system.path());
        prompts.expect("בהצלחה לנתיב/ים : \nHKEY_CURRENT_USER");
        prompts.expect("השחזור נכשל בנתיב/ים : \nHKEY_LOCAL_MACHINE");
        click(dialog, "cmdRestore");
        click(dialog, "cmdCancel");
    });
    click(*window, "cmdODBC");
    EXPECT_EQ(IniFile(inHome("data/pekova-odbc.ini")).value("books", "Driver"), "FreeTDS");
}

TEST_F(ConverterWindowTest, ABackupHoldsWhatTheSourcesFileSaysAtTheMomentItIsMade)
{
    write("odbc/odbc.ini", "[books]\nServer=srv1\n");
    const IniFile backup(settings.pathOf("Pekova-ODBC.ini"));
    start();
    expectDialog("frmManageODBC", [&](QWidget& dialog) {
        chooseItem(dialog, "lstODBC", "books");
        prompts.expect("גם לתיקיית הפקובהים?", Answer::No);
        click(dialog, "cmdBackup");
        EXPECT_EQ(backup.value("books", "Server"), "srv1");

        write("odbc/odbc.ini", "[books]\nServer = srv2\nDriver=FreeTDS\n");
        prompts.expect("גם לתיקיית הפקובהים?", Answer::No);
        click(dialog, "cmdBackup");
        EXPECT_EQ(backup.value("books", "Server") + ' ' + backup.value("books", "Driver"), "srv2 FreeTDS");

        // Removed since, it keeps its backup.
        write("odbc/odbc.ini", "");
        prompts.expect("מקור ה-ODBC \"books\" אינו מוגדר עוד במחשב זה, ולא גובה.");
        click(dialog, "cmdBackup");
        EXPECT_EQ(backup.value("books", "Server"), "srv2");
        click(dialog, "cmdCancel");
    });
    click(*window, "cmdODBC");
}

TEST_F(ConverterWindowTest, AnUnattendedRunThatCouldNotStartACommandNamesItAndSaysSoInItsExitCode)
{
    JobFile(configPath)
        .save({.jobs = {{.id = 1, .source = write("in/a.csv", "1,2"), .format = "CSV"}},
               .targetFolder = inHome("out"),
               .runCommandLines = true,
               .commandLines = {inHome("tools/fetch")}});
    expectDialog("frmMsgbox", [&](QWidget& dialog) {
        screenshot(dialog, "trovix-command-failed");
        EXPECT_EQ(textOf(dialog, "Label1"), "שורת הפקודה נכשלה :");
        const auto& label = child<QLabel>(dialog, "lblFile");
        const QString text = label.text();
        EXPECT_LT(drawnX(label, text.indexOf('/')), drawnX(label, text.indexOf("fetch")));
        click(dialog, "cmdOk");
    });
    expectCountdown("קובץ אחד הומר בהצלחה", "cmdOk");
    EXPECT_EQ(ConverterWindow(services).start("a"), notAllConvertedExitCode);
    EXPECT_EQ(rowsOf("a.xls"), QStringList{"1|2"});
}

TEST_F(ConverterWindowTest, AMissingOdbcSourceIsRestoredOnlyOnItsOwnYes)
{
    IniFile backup(settings.pathOf("Pekova-ODBC.ini"));
    backup.setValue("first", "Server", "a");
    backup.setValue("second", "Server", "b");
    saveJobs({{.id = 1, .source = write("in/a.csv", "1,2"), .format = "CSV"}});

    expectCountdown("   הגדרות ה-ODBC אינן קיימות", "cmdOk");
    expectCountdown("   הגדרות ה-ODBC אינן קיימות");
    EXPECT_EQ(ConverterWindow(services).start("a"), notAllConvertedExitCode);
    const IniFile user(inHome("odbc/user.ini"));
    EXPECT_EQ(user.value("first", "Server") + user.value("second", "Server"), "a");
    EXPECT_FALSE(QFile::exists(inHome("out/a.xls")));

    expectCountdown("   הגדרות ה-ODBC אינן קיימות", "cmdCancel");
    start();
}

TEST(RunWindowsTest, TheProgressBarEndsAtTheLastFigureHoweverQuicklyItCame)
{
    RunWindows display(nullptr);
    for (const int last : {57, 100}) {
        for (int percent = 0; percent <= last; ++percent)
            display.showProgress(u"in/a.csv"_s, percent);
        EXPECT_EQ(child<QProgressBar>(*findWindow("frmProcessing"), "ProgressBar1").value(), last);
    }
}

} // namespace pekova::test
