#include "BankSyncFixture.h"
#include "files/DemoLedger.h"
#include "ledger/Budget.h"
#include "mainwindow/ui/SyncFromFile.h"
#include "platform/Folders.h"
#include "support/TestServer.h"
#include "workbook/XlsWriter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>

namespace pekova::test {

namespace {

void expectRepair(const QString& option)
{
    expectDialog("frmBalance", [=](QWidget& dialog) {
        screenshot(dialog, "bank-balance");
        // Two lines of one sentence, the second starting with its own blank.
        const auto labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
            return label->text().contains("או שלא \n נמצאה שורה") && label->text().endsWith("הבאות: ");
        }));
        click(dialog, option);
        click(dialog, "cmdOk");
    });
}

TEST_F(BankSyncTest, FinishingAddsTheBanksRowsPostponesTheRestAndStoresAllTogether)
{
    file.add("02/03/2024", -100);
    file.add("04/03/2024", 300);
    reconcile({{"03/03/2024", -100, 900}, {"05/03/2024", -12.5, 887.5}, {"11/03/2024", 50, 937.5}});
    EXPECT_EQ(bank().model()->index(3, toInt(Column::In)).data(Qt::BackgroundRole), QColor(192, 192, 192));
    EXPECT_FALSE(window->commands().state("btnSyncSetIpus").isVisible);
    link({1}, {1});
    EXPECT_EQ(storedLines(), "29/02|1000, 02/03|-100, 04/03|300");

    expectPopup([](Popup popup) { popup.window.reject(); });
    pressSync("btnEndBankSync");
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100, 04/03|300");

    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Out) + popup.texts(Column::Kind), "12.500-");
        popup.click("cmdOk");
    });
    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Date), "11/03/2024");
        popup.click("cmdOk");
    });
    prompts.expect("ההתאמה האוטומטית הסתיימה בהצלחה. תאריך האיפוס החדש הוא 05/03/2024");
    pressSync("btnEndBankSync");

    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 03/03|-100, 05/03|-12.5, 11/03|300");
    EXPECT_EQ(storedResetDate(), "2024-03-05");
    EXPECT_EQ(file.rows("SELECT AccountNum, lastBankSyncSuccess FROM defaults"), QStringList{"123456|2024-03-11"});
}

TEST_F(BankSyncTest, DeletingEveryLineThatTheBanksRowsGaveIsSaidBeforeTheFinishGoesOn)
{
    file.add("02/03/2024", -100);
    reconcile({{"03/03/2024", -100, 900}, {"05/03/2024", -12.5, 887.5}});
    link({1}, {1});

    // The window offers no delete for them; moving them to the exceptions takes them out all the same.
    expectPopup([](Popup popup) {
        LedgerSession& lines = popup.window.session();
        lines.change([&] { lines.file().exec("DELETE FROM pekova WHERE date = '2024-03-05'"); });
        popup.click("cmdOk");
    });
    prompts.expect("אין תנועות");
    prompts.expect("nNewLines=0");
    prompts.expect("ההתאמה האוטומטית נכשלה. הינך מועבר להתאמה ידנית");
    pressSync("btnEndBankSync");
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100");
}

TEST_F(BankSyncTest, ABankRowThatIsAddedIsSubtractedFromABudgetWithF9)
{
    file.add("02/03/2024", -100);
    const qint64 fees = file.add("31/03/2024", -50, "עמלות");
    Budget(file, clock).mark({.id = fees}, AutoReduction::None);
    reconcile({{"03/03/2024", -100, 900}, {"05/03/2024", -12.5, 887.5}});
    link({1}, {1});
    expectPopup([](Popup popup) {
        expectDialog("frmSelectBudgetLine", [](QWidget& picker) {
            clickCell(child<QTableView>(picker, "msfgBudget"), 0, 2);
            click(picker, "cmdOK");
        });
        popup.select(0, Column::Details);
        press(popup.window, Qt::Key_F9);
        EXPECT_TRUE(isCellBold(popup.window.session(), {0, Column::Out}));
        popup.click("cmdOk");
    });
    prompts.expect("ההתאמה האוטומטית הסתיימה בהצלחה");
    pressSync("btnEndBankSync");

    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(file.rows(u"SELECT [out], realtzefi FROM pekova WHERE id = %1"_s.arg(fees)), QStringList{"37.5|37.5"});
    EXPECT_EQ(file.rows(u"SELECT [out] FROM pekova WHERE LinkTzefiID = %1"_s.arg(fees)), QStringList{"12.5"});
}

TEST_F(BankSyncTest, WithNothingNewAtTheBankTheOverdueLinesArePostponedAndItEnds)
{
    file.add("02/03/2024", -100);
    expectPopup([](Popup popup) { popup.click("cmdOk"); });
    reconcile({});
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 11/03|-100");
}

TEST_F(BankSyncTest, ASwitchToTheAutomaticPhaseWithNothingNewAtTheBankWaitsForTheUser)
{
    file.add("03/03/2024", -30);
    expectDialog("frmBalance", [](QWidget& dialog) { click(dialog, "cmdOk"); });
    reconcile({{"03/03/2024", -30, 970}}, 990);
    ASSERT_EQ(state(), State::Manual);
    select(1, Column::Out);
    press(*window, Qt::Key_F6);

    // The bank has nothing after the new reset line, and nothing is finished until the user leaves.
    pressSync("btnSwitchToAutoSync");
    EXPECT_EQ(state(), State::Automatic);
    pressSync("btnExitSync");
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedResetDate(), "2024-03-03");
    EXPECT_FALSE(file.value<QDate>("SELECT lastBankSyncSuccess FROM defaults"));
}

TEST_F(BankSyncTest, LeavingWhenTheBankHadNothingNewKeepsTheEditsWithoutAsking)
{
    file.add("02/03/2024", -100);
    expectPopup([](Popup popup) { popup.window.reject(); });
    reconcile({});
    EXPECT_EQ(state(), State::Automatic);
    select(1, Column::Out);
    type(*window, "70\n");

    pressSync("btnExitSync");
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 02/03|-70");
    EXPECT_EQ(storedResetDate(), "2024-02-29");
    EXPECT_EQ(file.rows("SELECT lastBankSyncSuccess IS NULL FROM defaults"), QStringList{"1"});
}

TEST_F(BankSyncTest, TheBankSyncRoleOpensStraightIntoTheReconciliation)
{
    file.add("02/03/2024", -100);
    expectPopup([](Popup popup) { popup.click("cmdOk"); });
    open("0 2 bankSync");
    answerDownload({{"29/02/2024", 200, 1000}});
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 11/03|-100");
}

TEST_F(BankSyncTest, TheSecondProcessAnswersAlsoWhenItRefusesItsWorkbook)
{
    const QString workbook = file.path() + ".xls";
    file.addRow("MappingFiles",
                {{"FileName", workbook}, {"FldDate", "F1"}, {"FldIn", "F2"}, {"FldOut", "F2"}, {"FldAccount", "F2"}});
    const auto answerFor = [&](const SheetCell& date) {
        writeXls(workbook, {{date, {5.0}}});
        Mailbox caller;
        QString answer;
        QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answer = text; });
        expectDialog("frmBankCordinationFromFile", [](QWidget& dialog) { click(dialog, "CmdSave"); });
        runSyncFromFileProcess(
            services, processCommandLine("0 1 syncfromfile btnSyncFromFile " + caller.handle() + " @" + file.path()));
        caller.deliverPending();
        return answer;
    };
    EXPECT_EQ(answerFor(SheetCell::ofDate(day("01/03/2024"))), "pekovaSyncfromfile OK");
    prompts.expect("נתונים שאינם תאריכים");
    EXPECT_EQ(answerFor(SheetCell::ofText("abc")), "pekovaSyncfromfile OK_NO_BANKSYNC");
}

TEST_F(BankSyncTest, LeavingUndoesTheLinksButNotTheOpeningRepair)
{
    file.add("02/03/2024", -100);
    expectRepair("optBalancingLine");
    reconcile({{"03/03/2024", -100, 870}}, 970);
    EXPECT_EQ(state(), State::Automatic);
    link({2}, {1});

    prompts.expect("האם ברצונך לשמור שינויים ולהשלים את ההתאמה", Answer::No);
    pressSync("btnExitSync");
    EXPECT_EQ(storedLines(), "29/02|1000, 29/02|-30, 02/03|-100");
    EXPECT_EQ(texts(Column::Date), "29/02/2024|29/02/2024|02/03/2024");
}

TEST_F(BankSyncTest, TheResetLineGoesBackToTheLastDayThatAgreedAndAnAgoraIsRoundedOff)
{
    file.add("20/02/2024", 500);
    expectRepair("optPrevDay");
    open("0 2 normalWithBankCordination");
    answerDownload({{"20/02/2024", 500, 500}, {"29/02/2024", 990, 1490.01}});
    EXPECT_EQ(storedResetDate(), "2024-02-20");
    link({1}, {1});

    prompts.expect("האם ברצונך לשמור שינויים ולהשלים את ההתאמה", Answer::Yes);
    prompts.expect("הסתיימה בהצלחה");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(storedLines(), "20/02|500, 29/02|990, 29/02|0.01");
    // Of the type that is no type, as every line that the reconciliation writes.
    EXPECT_EQ(file.rows("SELECT TypeNum || '|' || memo FROM pekova WHERE detail = 'עיגול אגורות מול היתרה בבנק'"),
              QStringList{"500001|ללא צבע"});
}

/// Balances that differ at the reset line, and a ledger line more than a month before it.
class EarlierDayTest : public BankSyncTest {
protected:
    /// Asks for the day on which the balances last agreed, and then gives up.
    void searchBack(const std::vector<TestBankRow>& bank)
    {
        file.add("20/01/2024", 500);
        expectRepair("optPrevDay");
        expectRepair("optDoNothing");
        open("0 2 normalWithBankCordination");
        answerDownload(bank);
        EXPECT_EQ(state(), State::Manual);
        EXPECT_EQ(storedResetDate(), "2024-02-29");
    }
};

TEST_F(EarlierDayTest, WhenTheBanksRowsRunOutNothingIsSaid)
{
    searchBack({{"29/02/2024", 990, 1600}});
}

TEST_F(EarlierDayTest, WhenTheLedgersRowsLieMoreThanAMonthBackItIsSaid)
{
    prompts.expect("לא נמצא ב-31 הימים הקודמים יום בו היו יתרות תואמות");
    searchBack({{"20/01/2024", 500, 600}, {"29/02/2024", 990, 1590}});
}

TEST_F(BankSyncTest, ALineThatAFilterHidesIsNeitherPostponedNorCountedInTheClosingBalance)
{
    file.add("03/03/2024", -100);
    file.add("05/03/2024", -40);
    open("0 2 normalWithBankCordination");
    LedgerView view = window->session().rows().view();
    view.filter = [](const Line& line) { return line.out != 40; };
    window->session().setView(std::move(view));
    answerDownload({{"29/02/2024", 200, 1000}, {"03/03/2024", -100, 900}});
    ASSERT_EQ(state(), State::Automatic);
    link({1}, {1});

    // No review of postponed lines comes, and the closing balance is that after the linked line.
    prompts.expect("ההתאמה האוטומטית הסתיימה בהצלחה. תאריך האיפוס החדש הוא 03/03/2024");
    pressSync("btnEndBankSync");
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 03/03|-100, 05/03|-40");
    EXPECT_EQ(storedResetDate(), "2024-03-03");
}

TEST_F(BankSyncTest, AWorkbookIsMappedAndReconciledWithoutADownloader)
{
    settings.removeKey("programs", "Downloader");
    // Nor does it ask the update server for a downloader's component, which a broken list would make it refuse.
    TestServer server;
    server.serve("/update/versions.txt", QByteArray("[c]\nsize=3\nversion=1.0\n"));
    settings.setValues("server", {{"address", server.address()}});
    file.add("02/03/2024", 100);
    const QString workbook = file.path() + ".xls";
    const auto row = [](const QString& date, double amount, double balance) {
        return std::vector<SheetCell>{{}, SheetCell::ofDate(day(date)), {amount}, {balance}};
    };
    writeXls(workbook, {{}, row("05/03/2024", -50, 1050), row("03/03/2024", 100, 0), row("29/02/2024", 200, 0)});
    open();

    prompts.expect("קובץ המיפוי להתאמת בנק לא נמצא");
    expectDialog("frmBankCordinationFromFile", [&](QWidget& dialog) {
        // A chooser closed without a workbook leaves none, and says so.
        expectFileChoice({});
        prompts.expect("קובץ המיפוי להתאמת בנק לא נמצא");
        click(dialog, "CmdFileBrowse");
        EXPECT_EQ(child<QLineEdit>(dialog, "TxtFileName").text(), "");
        prompts.expect("יש לבחור קובץ");
        click(dialog, "CmdSave");
        expectFileChoice(workbook);
        click(dialog, "CmdFileBrowse");
        // A search back from a row's first cell starts at the last cell of the row above.
        auto& sample = child<QTableView>(dialog, "MSHFlexGrid1");
        sample.setCurrentIndex(sample.model()->index(2, 0));
        click(dialog, "cmd_Find_Previous");
        EXPECT_EQ(sample.currentIndex(), sample.model()->index(1, sample.model()->columnCount() - 1));
        for (const auto& [list, column] :
             {std::pair{"CmbDate", "1"}, {"CmbIn", "2"}, {"CmbOut", "2"}, {"CmbAccount", "3"}})
            chooseItem(dialog, list, column);
        click(dialog, "ChkisDescending");
        click(dialog, "chkcalculateBalanceFromEnd");
        screenshot(dialog, "bank-mapping");
        click(dialog, "CmdSave");
    });
    pressSync("btnSyncFromFile");
    EXPECT_EQ(server.requests(), QStringList());
    EXPECT_EQ(withoutShownPaths(child<QLabel>(*window, "lblBankInfo").text()),
              "   תנועות בנק בפועל -  " + QDir::toNativeSeparators(workbook));
    EXPECT_EQ(bankTexts(Column::Date), "29/02/2024|03/03/2024|05/03/2024");
    EXPECT_EQ(bankTexts(Column::Balance), "1,000.00|1,100.00|1,050.00");
    // The rows are kept as a download's are, under the workbook's path, and the grid is read from there.
    const DataFile kept(folders::work() + "/qez448u99.dll", DataFile::Access::ReadOnly);
    EXPECT_EQ(rowsOf(kept, "SELECT accountNum = '" + workbook +
                               "', date, confirm, description, [in] - out, balance "
                               "FROM excelOsh ORDER BY transactionID")
                  .join(u' '),
              "1|2024-02-29| | |200|1000 1|2024-03-03| | |100|1100 1|2024-03-05| | |-50|1050");

    link({1}, {1});
    cancelLink(1);
    EXPECT_EQ(lines(), "29/02|1000, 02/03|100");
    link({1}, {1});
    expectPopup([](Popup popup) { popup.click("cmdOk"); });
    prompts.expect("הסתיימה בהצלחה");
    pressSync("btnEndBankSync");
    EXPECT_EQ(storedResetDate(), "2024-03-05");

    prompts.expect("המערכת מוגדרת להתאמה מקובץ");
    pressSync("btnStartOrEndBankSync");
    prompts.expect("נתוני החשבון אופסו");
    pressSync("btnClearAccountData");
    EXPECT_EQ(file.value<int>("SELECT iBank FROM defaults"), 0);
}

TEST_F(BankSyncTest, AWorkbookForAFileWithoutABankStartsFromNoAccountAtAll)
{
    file.exec("UPDATE defaults SET iBank = NULL, AccountNum = NULL, currencyAccount = 'USD', company = NULL");
    file.addRow("MappingFiles", {{"FileName", file.path() + ".xls"}, {"FldDate", "F1"}});
    open();
    prompts.expect("קובץ המיפוי להתאמת בנק לא נמצא");
    expectDialog("frmBankCordinationFromFile", [](QWidget& dialog) { click(dialog, "CmdCancel"); });
    pressSync("btnSyncFromFile");
    EXPECT_EQ(file.rows("SELECT count(*) FROM MappingFiles"), QStringList{"0"});
    EXPECT_EQ(file.rows("SELECT iBank, AccountNum, currencyAccount, company FROM defaults"),
              QStringList{"0|(none)|(none)|(none)"});
    EXPECT_EQ(state(), State::Full);
}

TEST_F(BankSyncTest, ANewLedgerIsBuiltFromTheBank)
{
    file.exec("UPDATE pekova SET date = '2024-01-01', [in] = 0");
    file.exec("UPDATE defaults SET iBank = 0");
    open();
    pressSync("btnStartOrEndBankSync");
    auto& menu = child<PageView>(*window, "wbMain");
    waitForPage(menu);
    screenshot(*window, "bank-menu");
    // What does not name a bank of the list chooses none.
    for (const QString id : {"", "abc", "30", "-1"})
        emit menu.clicked(id);
    letEventsRun(50);
    EXPECT_EQ(state(), State::BankMenu);
    clickCommand(menu, "0");
    EXPECT_TRUE(waitUntil([&] { return state() == State::Waiting && !window->isReconciling(); }));

    expectRepair("optNewPekova");
    prompts.expect("אין תנועות חדשות בבנק. תאריך האיפוס הוא 05/03/2024");
    answerDownload({{"03/03/2024", 500, 1500, " 77 ", "שכר "}, {"05/03/2024", -200, 1300, "", ""}});
    EXPECT_EQ(storedLines(), "02/03|1000, 03/03|500, 05/03|-200");
    // The bank's texts as it wrote them, and a blank for none.
    EXPECT_EQ(file.rows("SELECT '[' || confirm || '|' || detail || ']' FROM pekova WHERE date > '2024-03-02' "
                        "ORDER BY date"),
              (QStringList{"[ 77 |שכר ]", "[ | ]"}));
    EXPECT_EQ(state(), State::Full);
}

TEST_F(BankSyncTest, AFailedFinalCheckKeepsItsLinksAndNoTransactionOutlivesIt)
{
    failTheFinalCheck();
    EXPECT_EQ(state(), State::Manual);
    EXPECT_EQ(bankTexts(Column::Balance), "1,000.00|890.00|877.50");
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100, 05/03|-12.5");

    // Finishing again neither adds the bank's row a second time nor takes its first line past the target date.
    pressSync("btnSwitchToAutoSync");
    ASSERT_EQ(state(), State::Automatic);
    EXPECT_EQ(bankTexts(Column::Link).toLower(), "v|v|v");
    prompts.expect("נכשלה");
    pressSync("btnEndBankSync");
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100, 05/03|-12.5");

    // The links made before the failure can still be cancelled, and undo what they did.
    pressSync("btnSwitchToAutoSync");
    cancelLink(2);
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100");
    EXPECT_EQ(bankTexts(Column::Link).toLower(), "v|v|");

    prompts.expect("?האם ברצונך לשמור שינויים ולהשלים את ההתאמה", Answer::No);
    pressSync("btnExitSync");
    EXPECT_EQ(state(), State::Full);
    select(1, Column::Out);
    type(*window, "70\n");
    EXPECT_EQ(storedLines(), "29/02|1000, 02/03|-70");
    EXPECT_EQ(storedResetDate(), "2024-02-29");
}

TEST_F(BankSyncTest, TheBanksGridStartsOnItsResetRowAndGreysTheRowsAfterTheTargetDate)
{
    reconcile({{"10/03/2024", -100, 900, "", "ג'ירף"}, {"11/03/2024", -5, 895}});
    EXPECT_EQ(bank().currentIndex(), bank().model()->index(0, toInt(Column::Kind)));
    EXPECT_EQ(bankTexts(Column::Details), "תנועה בבנק|ג`ירף|תנועה בבנק");
    const auto alignment = [this](Column column) {
        return bank().model()->index(1, toInt(column)).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(Column::Link), Qt::AlignHCenter);
    for (const Column column : {Column::Date, Column::Confirm, Column::Out, Column::Balance})
        EXPECT_EQ(alignment(column), Qt::AlignRight | Qt::AlignAbsolute) << toInt(column);

    const auto background = [this](int row, Column column) {
        return bank().model()->index(row, toInt(column)).data(Qt::BackgroundRole).value<QColor>();
    };
    // The target date is yesterday: its row is white with a pink mark cell, and the next day's is grey.
    EXPECT_EQ(background(1, Column::Link), QColor(244, 208, 230));
    for (const Column column : {Column::Kind, Column::Details, Column::Out, Column::ModifDate})
        EXPECT_EQ(background(1, column), QColor(Qt::white)) << toInt(column);
    for (const Column column : {Column::Link, Column::Kind, Column::Details, Column::Out, Column::ModifDate})
        EXPECT_EQ(background(2, column), QColor(192, 192, 192)) << toInt(column);
    // The balances come in one yellow; a balance cell that the cursor leaves takes the stripe of its row.
    for (const int row : {0, 1, 2})
        EXPECT_EQ(background(row, Column::Balance), QColor(255, 255, 153)) << row;
    for (const int row : {0, 1, 2})
        clickCell(bank(), row, toInt(Column::Balance));
    clickCell(bank(), 2, toInt(Column::Details));
    for (const auto& [row, yellow] :
         {std::pair(0, QColor(255, 255, 79)), {1, QColor(255, 255, 153)}, {2, QColor(255, 255, 79)}})
        EXPECT_EQ(background(row, Column::Balance), yellow) << row;
}

TEST_F(BankSyncTest, TabAndTheArrowsWrapAcrossTheBanksRowsAndStopAtItsEnds)
{
    reconcile({{"10/03/2024", -100, 900}, {"11/03/2024", -5, 895}});
    const int rows = bank().model()->rowCount();
    int last = ledgerColumnCount - 1;
    while (bank().isColumnHidden(last))
        --last;
    const auto at = [this] { return std::pair(bank().currentIndex().row(), bank().currentIndex().column()); };
    const struct Case {
        std::pair<int, int> from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> to;
    } cases[] = {
        {{0, last}, Qt::Key_Tab, {}, {1, toInt(Column::Kind)}},
        {{1, toInt(Column::Kind)}, Qt::Key_Backtab, Qt::ShiftModifier, {0, last}},
        {{rows - 1, last}, Qt::Key_Tab, {}, {rows - 1, last}},
        {{rows - 1, last}, Qt::Key_Left, {}, {rows - 1, last}},
        {{0, toInt(Column::Kind)}, Qt::Key_Backtab, Qt::ShiftModifier, {0, toInt(Column::Kind)}},
        {{0, toInt(Column::Kind)}, Qt::Key_Right, {}, {0, toInt(Column::Kind)}},
    };
    for (const Case& each : cases) {
        clickCell(bank(), each.from.first, each.from.second);
        press(bank(), each.key, each.modifiers);
        EXPECT_EQ(at(), each.to) << each.from.first << ',' << each.from.second << ' ' << each.key;
    }

    // Ctrl+F finds from the columns that a find searches, and not from the balance.
    clickCell(bank(), 0, toInt(Column::Balance));
    press(bank(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findWindow("frmFind"), nullptr);
    clickCell(bank(), 0, toInt(Column::Details));
    press(bank(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(findWindow("frmFind"), nullptr);
    findWindow("frmFind")->close();
}

TEST_F(BankSyncTest, ASearchTurnedToTheBanksGridGoesOnFromTheLedgersRow)
{
    for (const QString date : {"02/03/2024", "04/03/2024", "06/03/2024", "08/03/2024"})
        file.add(date, -50);
    reconcile({{"03/03/2024", -100, 900},
               {"05/03/2024", -12.5, 887.5},
               {"07/03/2024", -100, 787.5},
               {"09/03/2024", -12.5, 775}});
    clickCell(bank(), 0, toInt(Column::Details));
    clickCell(grid(), 2, toInt(Column::Details));
    press(grid(), Qt::Key_F, Qt::ControlModifier);
    QWidget* dialog = findWindow("frmFind");
    ASSERT_NE(dialog, nullptr);
    fill(*dialog, "txtWhat", "100");
    click(*dialog, "optBank");
    click(*dialog, "uctlNext");
    EXPECT_EQ(bank().currentIndex(), bank().model()->index(3, toInt(Column::Out)));
    dialog->close();
}

TEST_F(BankSyncTest, TheResetLineIsSetByHandOnlyInTheManualPhaseAndTheBanksGridFollows)
{
    file.add("03/03/2024", -130);
    file.add("04/03/2024", -5);
    expectDialog("frmBalance", [](QWidget& dialog) { click(dialog, "cmdOk"); });
    reconcile({{"03/03/2024", -100, 870}, {"05/03/2024", -5, 865}}, 970);

    select(1, Column::Out);
    press(*window, Qt::Key_F6);
    EXPECT_EQ(bank().resetBar(), 2);
    pressSync("btnSwitchToAutoSync");
    ASSERT_EQ(state(), State::Automatic);
    select(2, Column::Out);
    press(*window, Qt::Key_F6);
    EXPECT_EQ(window->session().ledger().resetDate, QDate(2024, 3, 3));
}

TEST_F(BankSyncTest, GoingToTheResetLineDropsTheMarksAndPutsBothGridsOnItsKind)
{
    file.add("04/03/2024", -10);
    file.add("05/03/2024", -10);
    reconcile({{"04/03/2024", -10, 990}, {"05/03/2024", -10, 980}});
    ASSERT_EQ(state(), State::Automatic);
    clickCell(bank(), 2, toInt(Column::Details));
    select(2, Column::Details);
    clickSelector(grid(), 1);
    clickSelector(grid(), 2, Qt::ControlModifier);
    ASSERT_EQ(window->session().rows().markedCount(), 2);

    pressSync("btnSyncGoToIpus");
    EXPECT_EQ(window->session().rows().markedCount(), 0);
    EXPECT_EQ(grid().currentIndex(), grid().model()->index(0, toInt(Column::Kind)));
    EXPECT_EQ(bank().currentIndex(), bank().model()->index(0, toInt(Column::Kind)));
    EXPECT_EQ(focusName(*window), "msfgMain");
}

TEST_F(BankSyncTest, ClosingTheMismatchQuestionByItsFrameComparesAgainAndAsksAgain)
{
    file.add("03/03/2024", -130);
    expectDialog("frmBalance", [](QWidget& dialog) {
        click(dialog, "optPrevDay");
        dialog.close();
    });
    expectDialog("frmBalance", [](QWidget& dialog) {
        EXPECT_TRUE(child<QRadioButton>(dialog, "optDoNothing").isChecked());
        click(dialog, "cmdOk");
    });
    reconcile({{"03/03/2024", -100, 900}}, 970);
    EXPECT_EQ(state(), State::Manual);
    EXPECT_EQ(storedResetDate(), "2024-02-29");
}

/// Manual from the start, with the bank's rows still to link. The corrections by hand are stored as they are made, so
/// leaving asks nothing.
class ManualPhaseTest : public BankSyncTest {
protected:
    void correctByHand()
    {
        file.add("03/03/2024", -130);
        expectDialog("frmBalance", [](QWidget& dialog) { click(dialog, "cmdOk"); });
        reconcile({{"03/03/2024", -100, 900}, {"04/03/2024", -5, 895}}, 970);
        ASSERT_EQ(state(), State::Manual);
        select(1, Column::Out);
        type(*window, "100\n");
    }
};

TEST_F(ManualPhaseTest, TheEndCommandLeavesWithoutAQuestion)
{
    correctByHand();
    pressSync("btnEndBankSync");
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 03/03|-100");
}

TEST_F(ManualPhaseTest, ClosingTheWindowAsksNothingAndKeepsTheCorrections)
{
    correctByHand();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(storedLines(), "29/02|1000, 03/03|-100");
}

TEST_F(BankSyncTest, LeavingTheManualPhaseAfterAFailedFinishAsksBeforeItUndoesTheFinish)
{
    failTheFinalCheck();
    prompts.expect("?האם אתה בטוח שברצונך לצאת ממסך ההתאמה", Answer::Cancel);
    pressSync("btnEndBankSync");
    EXPECT_EQ(state(), State::Manual);
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100, 05/03|-12.5");

    prompts.expect("?האם אתה בטוח שברצונך לצאת ממסך ההתאמה", Answer::Ok);
    pressSync("btnEndBankSync");
    EXPECT_EQ(state(), State::Full);
    EXPECT_EQ(storedLines(), "29/02|1000, 02/03|-100");
}

TEST_F(BankSyncTest, WithNobodyThereTheLinksOfAFailedFinishAreNotUndone)
{
    failTheFinalCheck();
    ASSERT_EQ(state(), State::Manual);

    prompts.expectUnattended("?האם אתה בטוח שברצונך לצאת ממסך ההתאמה");
    EXPECT_FALSE(window->close());
    EXPECT_EQ(state(), State::Manual);
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-100, 05/03|-12.5");
}

TEST_F(BankSyncTest, AFailedOrMissingDownloaderBringsTheFullWindowBack)
{
    // Every line was once taken from a budget, which the budget details could show while the bank's rows are awaited.
    file.exec("UPDATE pekova SET LinkTzefiID = -1");
    open("0 2 normalWithBankCordination");
    // While it waits, the window stays whole and says so under the ledger; the reconciliation can be neither
    // started again nor ended, and the reset line and the budgets stay as they are.
    ASSERT_EQ(state(), State::Waiting);
    EXPECT_FALSE(window->isReconciling());
    EXPECT_TRUE(waitUntil([&] { return child<QLabel>(*window, "lblWait").isVisible(); }));
    EXPECT_EQ(textOf(*window, "lblWait"), "מעדכן נתונים");
    // Full stops follow the words, one more every half second.
    QStringList points{textOf(*window, "lblPoints")};
    QElapsedTimer stepping;
    stepping.start();
    EXPECT_TRUE(waitUntil([&] {
        if (points.back() != textOf(*window, "lblPoints"))
            points << textOf(*window, "lblPoints");
        return points.size() == 3;
    }));
    for (int step = 1; step < points.size(); ++step) {
        EXPECT_EQ(points[step].count(u'.'), points[step].size());
        EXPECT_EQ(points[step].size(), (points[step - 1].size() + 1) % 5) << points.join(u'|').toStdString();
    }
    EXPECT_GE(stepping.elapsed(), 450);
    EXPECT_FALSE(child<QWidget>(*window, "LblFileName").isVisible());
    screenshot(*window, "bank-waiting");
    const auto shown = [this](const char* id) {
        const auto command = window->commands().state(id);
        return command.isVisible ? (command.isEnabled ? "enabled" : "disabled") : "hidden";
    };
    for (const auto& [id, expected] : {std::pair{"btnStartOrEndBankSync", "disabled"},
                                       {"btnEndBankSync", "hidden"},
                                       {"btnSetIpus", "hidden"},
                                       {"uctlSaveTo", "hidden"},
                                       {"btnBudget", "hidden"},
                                       {"btnSyncBudget", "hidden"},
                                       {"btnShowBudgetLine", "enabled"},
                                       {"btnSyncShowBudgetLine", "enabled"}})
        EXPECT_STREQ(shown(id), expected) << id;
    prompts.expect("עדכון הנתונים עבור 'shop' נכשל.");
    answerDownload({}, "pekova CLOSED");
    EXPECT_EQ(state(), State::Full);
    EXPECT_TRUE(child<QWidget>(*window, "LblFileName").isVisible());

    settings.removeKey("programs", "Downloader");
    prompts.expect("לא הוגדרה תוכנה למשיכת נתונים");
    prompts.expect("נכשל.");
    pressSync("btnStartOrEndBankSync");
    EXPECT_TRUE(waitUntil([&] { return state() == State::Full; }));
}

TEST_F(BankSyncTest, ABankWithoutTheEngineTurnsTheOptionOffInTheFileOnlyOnceItsDownloaderRuns)
{
    file.exec("UPDATE defaults SET iBank = 0, useFireFox = 1");
    settings.removeKey("programs", "Downloader");
    open("0 2 normalWithBankCordination");
    prompts.expect("לא הוגדרה תוכנה למשיכת נתונים");
    prompts.expect("נכשל.");
    clickCommand(child<PageView>(*window, "wbMain"), "12");
    ASSERT_TRUE(waitUntil([&] { return state() == State::Full; }));
    EXPECT_EQ(file.value<int>("SELECT useFireFox FROM defaults"), 1);

    settings.setValue("programs", "Downloader", file.path() + ".sh");
    pressSync("btnStartOrEndBankSync");
    clickCommand(child<PageView>(*window, "wbMain"), "12");
    prompts.expect("עדכון הנתונים עבור 'shop' נכשל.");
    answerDownload({}, "pekova CLOSED");
    EXPECT_TRUE(arguments[0].startsWith("cv=2_-_bank=12_-_"));
    EXPECT_EQ(file.value<int>("SELECT useFireFox FROM defaults"), 0);
}

TEST_F(BankSyncTest, WithoutTheAutomaticDownloadTheLedgerCanStillBeExportedWhileSplit)
{
    file.exec("UPDATE defaults SET IsAuto = 0");
    open();
    pressSync("btnStartOrEndBankSync");
    ASSERT_EQ(state(), State::BankMenu);
    EXPECT_TRUE(window->commands().state("uctlSaveTo").isVisible);
}

TEST_F(BankSyncTest, OptionsAreCheckedAndStored)
{
    open();
    expectDialog("frmBankConfiguration", [&](QWidget& dialog) {
        screenshot(dialog, "bank-options");
        prompts.expect("על המספר להיות בין 10 ל-90");
        fill(dialog, "txtNDays", "5\t");
        EXPECT_EQ(focusName(dialog), "txtNDays");
        // OK neither stores the emptied box nor reports it a second time.
        click(dialog, "cmdOk");
        letEventsRun(50);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(focusName(dialog), "txtNDays");
        type(dialog, "45");
        click(dialog, "chkKelvoNoRunningC");
        click(dialog, "cmdOk");
    });
    pressSync("btnSyncOptions");
    EXPECT_EQ(file.value<int>("SELECT NDays FROM defaults"), 45);
    EXPECT_EQ(settings.value("misc", "KelvoRunC"), "0");
}

TEST_F(BankSyncTest, ALedgerStartedToBeReconciledAtOnceUsesTheUpdatesFallbackUntilTheOptionsAreStored)
{
    file.exec("UPDATE defaults SET IsAuto = 0");
    settings.setFlag("misc", "Brivant", false);
    open("0 2 normalWithBankCordination", file.path());
    ASSERT_EQ(state(), State::BankMenu);
    const auto optionsTick = [&](bool untick) {
        bool isTicked = false;
        expectDialog("frmBankConfiguration", [&](QWidget& dialog) {
            isTicked = child<QCheckBox>(dialog, "ChkBrivant").isChecked();
            if (untick)
                click(dialog, "ChkBrivant");
            click(dialog, "cmdOk");
        });
        pressSync("btnSyncOptions");
        return isTicked;
    };
    EXPECT_TRUE(optionsTick(true));
    EXPECT_EQ(settings.value("misc", "Brivant"), "0");
    EXPECT_FALSE(optionsTick(false));
}

TEST_F(BankSyncTest, TheDemonstrationReconcilesWithItsOwnRowsAfterItsDatesWereMoved)
{
    const QString path = file.path() + ".demo.qdlx";
    createDemoLedger(path, day("11/02/2024"));
    open("0 2 normal", path);
    expectDialog("frmMoveDates", [](QWidget& dialog) { click(dialog, "cmdOK"); });
    prompts.expect("התאריכים הוזזו בהצלחה");
    pressSync("btnMoveDates");
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);

    pressSync("btnStartOrEndBankSync");
    clickCommand(child<PageView>(*window, "wbMain"), "1");
    ASSERT_EQ(state(), State::Automatic);
    EXPECT_EQ(cellText(bank(), 0, toInt(Column::Date)), "30/11/2023");
    link({1}, {1});
    clickCell(grid(), 2, GridView::linkColumn);
    clickCell(bank(), 2, GridView::linkColumn);
    letEventsRun(300);
    screenshot(*window, "bank-split");
}

} // namespace

} // namespace pekova::test
