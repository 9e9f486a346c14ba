#include "core/RecentFiles.h"
#include "files/Instances.h"
#include "ledger/CellText.h"
#include "ledger/ui/GridView.h"
#include "mainwindow/ui/LedgerProcess.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Ribbon.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/Pages.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

namespace pekova::test {
namespace {

class OpenLedgerTest : public ServicesTest {
protected:
    OpenLedgerTest()
    {
        TestLedger shop("my shop@home.qdlx");
        shop.add("01/01/2024", 1000, "פתיחה");
        shop.addResetLine("10/01/2024", -200, "חשמל");
        shop.add("05/02/2024", -300, "דלק");
    }

    std::unique_ptr<LedgerProcess> process(const QString& file) const
    {
        return std::make_unique<LedgerProcess>(services, processCommandLine("0 2 normal @" + file));
    }
    static MainWindow& start(LedgerProcess& process)
    {
        MainWindow* window = process.start();
        if (!window)
            throw std::runtime_error("The ledger did not open");
        showWindow(*window);
        return *window;
    }
    void change(const QString& sql) const { DataFile(path, DataFile::Access::ReadWrite).exec(sql); }
    static QStringList details(const QString& file)
    {
        return rowsOf(DataFile(file, DataFile::Access::ReadOnly), "SELECT detail FROM pekova");
    }
    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        return in.open(QFile::ReadOnly) ? in.readAll() : QByteArray();
    }
    static void retypeLastDetail(MainWindow& window)
    {
        clickCell(child<GridView>(window, "msfgMain"), 2, int(LedgerColumn::Details));
        type(window, "סולר\n");
    }
    void expectNothingLeftBehind() const
    {
        EXPECT_FALSE(QFile::exists(lock));
        EXPECT_FALSE(QFile::exists(copy));
    }

    const QString path = inHome("my shop@home.qdlx");
    const QString copy = inHome("my shop@home.qdlb");
    const QString lock = inHome("my shop@home lock.txt");
};

TEST_F(OpenLedgerTest, TheProgramHoldsTheFileUntilItIsAskedToClose)
{
    QProcess program;
    program.start(programPath("Pekova"), ledgerArguments(path));
    ASSERT_TRUE(waitUntil(&MainInstance::anyRuns));
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_TRUE(QFile::exists(copy));

    Instance([] { return true; }).closeOthers();
    ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    expectNothingLeftBehind();
}

TEST_F(OpenLedgerTest, ASecondWindowOnlyReadsAndTheFirstKeepsItsChanges)
{
    const auto first = process(path);
    MainWindow& writer = start(*first);
    EXPECT_EQ(writer.windowTitle(), "פקובה - my shop@home");
    EXPECT_EQ(textOf(writer, "LblFileName"), "   תכנון - my shop@home");
    const QByteArray before = bytesOf(path);

    prompts.expect("יכול להיפתח לקריאה בלבד");
    const auto second = process(path);
    MainWindow& reader = start(*second);
    for (const char* name : {"uctlAddLine", "uctlDelete", "uctlRefresh"})
        EXPECT_FALSE(child(reader, name).isEnabled()) << name;
    retypeLastDetail(reader);
    press(reader, Qt::Key_Insert);
    ASSERT_TRUE(reader.close());
    second->end();
    EXPECT_TRUE(bytesOf(path) == before);
    EXPECT_TRUE(QFile::exists(lock) && QFile::exists(copy));

    showWindow(writer);
    retypeLastDetail(writer);
    ASSERT_TRUE(writer.close());
    first->end();
    EXPECT_EQ(details(path).last(), "סולר");
    expectNothingLeftBehind();
}

TEST_F(OpenLedgerTest, LeavingWithoutSavingRestoresEveryByte)
{
    const auto ledger = process(path);
    MainWindow& window = start(*ledger);
    const QByteArray opened = bytesOf(copy);
    retypeLastDetail(window);
    ASSERT_EQ(details(path).last(), "סולר");

    prompts.expect("");
    EXPECT_FALSE(window.closeAs({.discardChanges = true, .scenarioPath = inHome("missing/scenario.qdlx")}));
    prompts.expect("השינויים שביצעת בקובץ לא ישמרו", Answer::Yes);
    clickCommand(window.ribbon(), "tab_file");
    clickCommand(child<PageView>(window, "wbFileManager"), "exitwithoutsaving");
    ledger->end();
    EXPECT_TRUE(bytesOf(path) == opened);
    EXPECT_EQ(details(path).last(), "דלק");
    expectNothingLeftBehind();
}

TEST_F(OpenLedgerTest, AFileThatVanishesIsReportedAndItsCopyStays)
{
    const auto ledger = process(path);
    MainWindow& window = start(*ledger);
    ASSERT_TRUE(QFile::remove(path));

    prompts.expect("");
    retypeLastDetail(window);
    EXPECT_EQ(cellText(window.session(), {2, LedgerColumn::Details}), "דלק");
    ASSERT_TRUE(window.close());
    ledger->end();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(details(copy).size(), 3);
}

TEST_F(OpenLedgerTest, AFileThatCannotBeShownIsReleased)
{
    const auto attempt = [&](const QString& message, const QString& writeStatus = "2") {
        prompts.expect(message);
        LedgerProcess ledger(services, processCommandLine("0 " + writeStatus + " normal @" + path));
        guarded(prompts, [&] { EXPECT_FALSE(ledger.start()); });
        ledger.end();
        expectNothingLeftBehind();
    };
    change("UPDATE pekova SET TypeNum = 600001");
    attempt("הקובץ מכיל סיווגים וקטגוריות שגויים");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    change("DELETE FROM pekova");
    attempt("אין תנועות");
    // Only a window that writes the file may upgrade it.
    change("UPDATE defaults SET VersionNum = 40");
    attempt("הקובץ: \nmy shop@home\nנמצא בשימוש , יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה", "0");
    EXPECT_EQ(DataFile(path, DataFile::Access::ReadOnly).value<int>("SELECT VersionNum FROM defaults"), 40);
    change("UPDATE defaults SET VersionNum = 42");
    attempt("קובץ זה נוצר בגרסא מעודכנת יותר של התוכנה");
    replaceFile(path, QByteArray(5000, 'x'));
    attempt("הקובץ פגום או שאינו קובץ נתונים של פקובה");
    EXPECT_FALSE(prompts.lastText().contains("database")) << prompts.lastText().toStdString();
}

TEST_F(OpenLedgerTest, TheRingShowsWhileTheFileIsReadAndGoesWithTheWindowOrTheRefusal)
{
    const auto rings = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), [](const QWidget* widget) {
            return widget->objectName() == "frmProgressAnimation";
        });
    };
    {
        const auto ledger = process(path);
        start(*ledger);
        EXPECT_EQ(rings(), 0);
        ledger->end();
    }
    change("DELETE FROM pekova");
    prompts.expect("אין תנועות", Answer::Ok, [&] { EXPECT_EQ(rings(), 1); });
    LedgerProcess ledger(services, processCommandLine("0 2 normal @" + path));
    EXPECT_FALSE(ledger.start());
    ledger.end();
    EXPECT_EQ(rings(), 0);
}

TEST_F(OpenLedgerTest, AnAmountOfOlderFilesIsKeptAndALoadStoppedInItsBadLinesLeavesTheCopyAsOpened)
{
    change("UPDATE pekova SET out = '1,234.50' WHERE detail = 'דלק'");
    change("INSERT INTO pekova (kind, [date], detail, [in], out, TypeNum, confirm, uniqueid) "
           "VALUES ('-0', '2024-02-06', 'שגוי', 0, 'abc', 100001, ' ', ' ')");
    expectDialog("frmGridDialog", [](QWidget& popup) { click(popup, "cmdCancel"); });
    const auto ledger = process(path);
    EXPECT_FALSE(ledger->start());
    ledger->end();
    const auto amounts = [](const QString& file) {
        return rowsOf(DataFile(file, DataFile::Access::ReadOnly), "SELECT quote(out) FROM pekova WHERE out <> 0");
    };
    // The window shows the amount of no number as it is stored, and a Cancel leaves it so.
    EXPECT_THAT(amounts(path), testing::ElementsAre("200.0", "1234.5", "'abc'"));
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_THAT(amounts(copy), testing::ElementsAre("200.0", "'1,234.50'", "'abc'"));
}

TEST_F(OpenLedgerTest, AChosenFileWithoutAResetLineAsksForOne)
{
    change("UPDATE pekova SET zee = ' '");
    expectFileChoice(path);
    expectDialog("frmNoIpus", [](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "cmdOK").isEnabled());
        click(dialog, "opt1stLine");
        EXPECT_TRUE(child(dialog, "cmdOK").isEnabled());
        fill(dialog, "txtDate", "0502");
        EXPECT_FALSE(child(dialog, "cmdOK").isEnabled());
        type(dialog, "24");
        screenshot(dialog, "no-reset-line");
        click(dialog, "cmdOK");
    });
    openLogFile({});
    const auto ledger = process({});
    EXPECT_EQ(start(*ledger).session().ledger().resetDate, day("05/02/2024"));
    closeLogFile();
    EXPECT_TRUE(loadRecentFiles(settings).contains(path));
    EXPECT_TRUE(decodeText(readFile(folders::logs() + "/PekovaLog__1.txt"))
                    .contains("*** showOpenFileDialog: .FileName: -->" + path + "<--\r\n"));
}

TEST_F(OpenLedgerTest, TheBakeryOpensAtItsResetLine)
{
    if (!haveSamples())
        GTEST_SKIP();
    const auto ledger = process(copySample("bakery-v41.qdlx"));
    MainWindow& window = start(*ledger);
    const LedgerSession& session = window.session();
    EXPECT_EQ(cellText(session, {session.cursor().row, LedgerColumn::Balance}), "39,658.95-");
    EXPECT_EQ(cellText(session, {599, LedgerColumn::Balance}), "15,426.64");
    screenshot(window, "ledger-window");
}

} // namespace
} // namespace pekova::test
