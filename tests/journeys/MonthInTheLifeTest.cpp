#include "core/Dates.h"
#include "ledger/LedgerColumns.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/Desktop.h"
#include "support/Imports.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/Paths.h"
#include "support/PdfText.h"
#include "support/Windows.h"

#include <QDir>
#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using Column = LedgerColumn;

/// A rent that falls on the Sabbath is paid on the Sunday.
QString rentDay(QDate date)
{
    return formatDate(date.dayOfWeek() == Qt::Saturday ? date.addDays(1) : date);
}

/// A household's month on the real programs, each in its own process, as a new user lives it: from an empty home
/// folder to a closed and reopened file. The file is made a few days before the month, since a new file starts at
/// today's balance, and the programs start again in the middle of the month, when the bank has its first half.
///
/// The figures, worked out by hand:
///   opening balance                      10,000.00
///   rent, on the 1st of this month and the next, 3,000 each
///   groceries budget, on the last day of the month, 2,000
///   after the rent of the month           7,000.00
///   after the budget                      5,000.00
///   after the next month's rent           2,000.00
///   ten card purchases, 1,723.30 in all, which leave 276.70 of the budget at the end of the month
///   the bank's statement on the 15th: the deposit of 10,000 on the reset date, which agrees, the rent and the first
///   five purchases, 1,001.80 in all, which leave 5,998.20 on the 13th, the new reset date
///   one purchase of the second half mended from 330 to 340 in the report's details: the budget keeps 266.70, the month
///   still 5,000
/// A reconciliation reaches no further than yesterday, so the later purchases wait for the next statement.
class MonthInTheLifeTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = Desktop::startIn(desktop))
            GTEST_SKIP() << reason->toStdString();
        desktop->setToday(made);
    }

    /// Waits until the text settles on the one expected, and gives the last one seen.
    static QString eventually(const std::function<QString()>& read, const QString& expected)
    {
        QString seen;
        (void)waitUntil([&] { return (seen = read()) == expected; }, 10000);
        return seen;
    }
    QString cell(int row, Column column) const { return desktop->cell(grid, row, toInt(column)); }
    QString column(Column wanted) const
    {
        QStringList cells;
        for (int row = 0; row < desktop->rowCount(grid); ++row)
            cells.push_back(cell(row, wanted));
        return cells.join(u'|');
    }
    void clickCell(int row, Column column) const { desktop->clickCell(grid, row, toInt(column)); }
    /// Clicks the field, and types over what it holds.
    void fill(const QString& path, const QString& text) const
    {
        desktop->click(path);
        desktop->press("ctrl+a BackSpace");
        desktop->type(text);
    }
    void pressRibbon(const QString& id) const
    {
        desktop->clickInPage("frmMain/WebBrowserRibbon", u"[data-click=\"%1\"]"_s.arg(id));
    }
    /// Answers a message of the program with its default button.
    void confirm(const QString& text) const
    {
        desktop->waitForWindow("frmMessage");
        const QString shown = desktop->textOf("frmMessage/Label");
        // A message that reads from left to right marks the start of each of its lines.
        EXPECT_THAT(QString(shown).remove(u'\u200E').toStdString(),
                    testing::HasSubstr(QString(text).remove(u'\u200E').toStdString()));
        desktop->press("Return");
        // Another message may follow at once.
        EXPECT_TRUE(
            waitUntil([&] { return !desktop->shows("frmMessage") || desktop->textOf("frmMessage/Label") != shown; }));
    }

    /// The card's statement as the bank's site gives it, which Trovix makes a workbook of.
    void convertTheCardStatement()
    {
        QStringList rows{"date,reference,details,amount"};
        for (const auto& [day, amount, details] : purchases)
            rows.push_back(
                u"%1,%2,%3,%4"_s.arg(formatDate(first.addDays(day - 1))).arg(1000 + day).arg(details, amount));
        QDir().mkpath(inHome("Downloads"));
        QFile csv(inHome("Downloads/card.csv"));
        ASSERT_TRUE(csv.open(QFile::WriteOnly));
        csv.write(rows.join("\r\n").toUtf8() + "\r\n");
        csv.close();

        desktop->start("Trovix");
        desktop->waitForWindow("frmMain", "Trovix");
        desktop->click("frmMain/txtTargetFolder", "Trovix");
        desktop->type(inHome("Downloads"));
        desktop->click("frmMain/cmdAdd", "Trovix");
        desktop->waitForWindow("dlgFile", "Trovix");
        desktop->type(inHome("Downloads/card.csv"));
        desktop->press("Return");
        desktop->waitUntilClosed("dlgFile", "Trovix");
        desktop->clickCell("frmMain/lstFormats", 1, 0, "Trovix");
        EXPECT_EQ(desktop->cell("frmMain/msfg", 0, 2, "Trovix"), "CSV");
        // The first column becomes real dates; the row of titles stays, and the import begins below it.
        desktop->tick("frmMain/CheckDateColumn", "Trovix");
        desktop->choose("frmMain/cmbDateColumn", "1", "Trovix");
        desktop->screenshot("frmMain", "trovix.png", "Trovix");
        desktop->click("frmMain/cmdConvertNow", "Trovix");
        desktop->waitForWindow("frmMessage", "Trovix");
        EXPECT_EQ(desktop->textOf("frmMessage/Label", "Trovix"), "קובץ אחד הומר בהצלחה");
        desktop->press("Return");
        // The job is kept, so that next month's statement needs only a conversion.
        desktop->click("frmMain/cmdSaveInIni", "Trovix");
        desktop->click("frmMain/cmdExit", "Trovix");
        desktop->waitUntilClosed("frmMain", "Trovix");
        EXPECT_THAT(IniFile(folders::settings() + "/trovix.ini").value("files", "file1").toStdString(),
                    testing::HasSubstr(inHome("Downloads/card.csv").toStdString()));
        EXPECT_TRUE(QFile::exists(inHome("Downloads/card.xls")));
    }

    /// The card's lines are card charges, taken from the budget of that kind.
    void defineTheCardImport() const
    {
        pressRibbon("btnMainImportProperties");
        const QString editor = "frmImport_ExcelDefinition/";
        desktop->waitForWindow("frmImport_ExcelDefinition");
        desktop->type(inHome("Downloads"));
        desktop->press("Tab");
        desktop->click(editor + "CmdNewCatalog");
        fill(editor + "TxtFileName", "card.xls");
        fill(editor + "TxtFileDesc", "כרטיס אשראי");
        // The card gives charges only.
        desktop->tick(editor + "ChkIn");
        fill(editor + "TxtKindOut", "-4");
        desktop->click(editor + "CmbTypeNumOut");
        desktop->press("Escape Down");
        // The budget's kind can be given only once the question of budgets is ticked, as the guide tells.
        EXPECT_FALSE(desktop->isEnabled(editor + "TxtTzefiKindOut"));
        desktop->tick(editor + "ChkTzefi");
        EXPECT_TRUE(desktop->isEnabled(editor + "TxtTzefiKindOut"));
        fill(editor + "TxtTzefiKindOut", "-4");
        desktop->press("Tab");
        desktop->screenshot("frmImport_ExcelDefinition", "definition.png");

        desktop->click(editor + "CmdCatalogDetails");
        const QString mapping = "frmImport_ExcelMapping/";
        desktop->waitForWindow("frmImport_ExcelMapping");
        EXPECT_EQ(desktop->cell(mapping + "MSHFlexGrid1", 1, 2), "סופר");
        for (int number = 1; const char* list : {"CmbDate", "CmbConfirm", "CmbDetail", "CmbOut"})
            desktop->choose(mapping + list, QString::number(number++));
        fill(mapping + "TxtBeginFromRow", "2");
        desktop->screenshot("frmImport_ExcelMapping", "mapping.png");
        desktop->click(mapping + "CmdSave");
        desktop->waitUntilClosed("frmImport_ExcelMapping");

        desktop->click(editor + "CmdExit");
        confirm("האם לשמור שינויים");
        confirm("נתונים הוספו");
        desktop->waitUntilClosed("frmImport_ExcelDefinition");
    }

    /// Two weeks later the programs start again, and the file is opened from the list of recent files.
    void liveUntilTheMiddleOfTheMonth(const QString& path)
    {
        desktop->clickInPage("frmMain/WebBrowserRibbon", "[data-click=\"tab_file\"]");
        desktop->clickInPage("frmMain/wbFileManager", "[data-click=\"close\"]");
        desktop->waitForWindow("frmFileManager");
        desktop->waitUntilClosed("frmMain");
        desktop->clickInPage("frmFileManager/wbFileManager", "[data-click=\"exit2\"]");
        desktop->waitUntilClosed("frmFileManager");

        desktop->setToday(middle);
        desktop->start("Pekova");
        desktop->waitForWindow("frmFileManager");
        desktop->clickInPage("frmFileManager/wbFileManager", u"[data-click=\"FILE:%1\"]"_s.arg(path));
        desktop->waitForWindow("frmMain");
    }

    /// The bank's workbook: the deposit of the opening balance, the rent and the purchases that were paid by the 15th,
    /// which the proposals link; the purchases of the 13th close the month's first half.
    void reconcileWithTheBank() const
    {
        QStringList rows{"תאריך|אסמכתא|תיאור|סכום|יתרה", formatDate(made.addDays(-1)) + "||הפקדה|10000|10000",
                         rentDay(first) + "||שכר דירה|-3000|7000"};
        double balance = 7000;
        for (const auto& [day, amount, details] : purchases) {
            const QDate date = first.addDays(day - 1);
            if (date >= middle)
                break;
            balance -= amount.toDouble();
            rows.push_back(
                u"%1|%2|%3|-%4|%5"_s.arg(formatDate(date)).arg(1000 + day).arg(details, amount).arg(balance));
        }
        writeWorkbook(rows, "Downloads/bank.xls");
        desktop->clickInPage("frmMain/WebBrowserRibbon", "[data-click=\"tab_banksync\"]");
        pressRibbon("btnSyncFromFile");
        confirm("קובץ המיפוי להתאמת בנק לא נמצא");
        const QString mapping = "frmBankCordinationFromFile/";
        desktop->waitForWindow("frmBankCordinationFromFile");
        desktop->click(mapping + "CmdFileBrowse");
        desktop->waitForWindow("dlgFile");
        desktop->type(inHome("Downloads/bank.xls"));
        desktop->press("Return");
        desktop->waitUntilClosed("dlgFile");
        EXPECT_EQ(eventually([&] { return desktop->cell(mapping + "MSHFlexGrid1", 1, 4); }, "10000"), "10000");
        for (const auto& [list, column] : {std::pair{"CmbDate", "1"},
                                           {"CmbConfirm", "2"},
                                           {"CmbDetail", "3"},
                                           {"CmbIn", "4"},
                                           {"CmbOut", "4"},
                                           {"CmbAccount", "5"}})
            desktop->choose(mapping + list, column);
        fill(mapping + "TxtBeginFromRow", "2");
        desktop->screenshot("frmBankCordinationFromFile", "bank-mapping.png");
        desktop->click(mapping + "CmdSave");
        desktop->waitUntilClosed("frmBankCordinationFromFile");

        // The bank's balance on the reset date agrees with the reset line, which it links at once.
        EXPECT_EQ(eventually([&] { return QString::number(desktop->rowCount(bank)); }, "7"), "7");
        EXPECT_EQ(desktop->cell(bank, 0, toInt(Column::Balance)), "10,000.00");
        EXPECT_EQ(desktop->cell(bank, 6, toInt(Column::Balance)), "5,998.20");
        EXPECT_EQ(desktop->cell(bank, 0, toInt(Column::Link)), cell(0, Column::Link));
        EXPECT_FALSE(cell(0, Column::Link).isEmpty());

        // The purchases have the card's references, and are sure; the rent has none, and is accepted by hand.
        desktop->click("frmMain/uctlFindMatches");
        desktop->waitForWindow("frmMatches");
        desktop->click("frmMatches/cmdConfirmCertainMatches");
        desktop->clickInPage("frmMatches/Wb", "[data-click=\"accept 5\"]");
        desktop->screenshot("frmMatches", "matches.png");
        desktop->click("frmMatches/cmdOK");
        desktop->waitUntilClosed("frmMatches");
        desktop->screenshot("frmMain", "reconciling.png");
        pressRibbon("btnEndBankSync");
        confirm("ההתאמה האוטומטית הסתיימה בהצלחה. תאריך האיפוס החדש הוא " + formatDate(first.addDays(12)));
    }

    /// The report's figures in one column: rent, card charges, all expenses, the opening and the closing balance.
    QString reportCells(int column) const
    {
        const QString month = QString::number(column);
        const QString cell = u"td:nth-child(%1)"_s.arg(column + 2);
        QStringList cells;
        for (const QString& row :
             {"[data-click=\"-1 " + month + "\"]", "[data-click=\"-4 " + month + "\"]",
              "[data-click=\"8888 " + month + "\"]", "tr.opening " + cell, "tr.cumulative " + cell})
            cells.push_back(desktop->pageText(report, row));
        return cells.join(u'|');
    }

    /// Day of the month, amount and details.
    const std::vector<std::tuple<int, QString, QString>> purchases{
        {3, "250.00", "סופר"},  {5, "120.50", "ירקן"}, {8, "310.00", "סופר"},  {10, "45.90", "מאפייה"},
        {13, "275.40", "סופר"}, {16, "98.20", "ירקן"}, {19, "330.00", "סופר"}, {22, "52.00", "מאפייה"},
        {25, "180.00", "סופר"}, {28, "61.30", "ירקן"}};
    const QString grid = "frmMain/msfgMain";
    const QString report = "frmPeriodReportMain/wbReport";
    const QString bank = "frmMain/msfgBank";
    /// The day that the file is made, and the day of the bank's statement.
    const QDate made{2026, 2, 24};
    const QDate first = made.addDays(1 - made.day()).addMonths(1);
    const QDate middle = first.addDays(14);
    const QDate last = first.addMonths(1).addDays(-1);
    /// Whatever this machine has, the programs find nothing that shows workbooks.
    const NoSpreadsheetProgram desktopWithoutSpreadsheet;
    std::optional<Desktop> desktop;
};

TEST_F(MonthInTheLifeTest, AHouseholdPlansItsMonth)
{
    desktop->start("Pekova");
    desktop->waitForWindow("frmFileManager");
    desktop->clickInPage("frmFileManager/wbFileManager", "[data-click=\"new\"]");

    desktop->waitForWindow("frmNewFileWizard");
    desktop->press("Return");
    EXPECT_EQ(eventually([&] { return desktop->focus(); }, "TxtFileName"), "TxtFileName");
    desktop->type("בית");
    // The bank, the lists and the password keep what the wizard offers.
    desktop->press("Return Return Return Return");
    EXPECT_EQ(eventually([&] { return desktop->textOf("frmNewFileWizard/uctlNext"); }, "סיום"), "סיום");
    desktop->press("Return");

    desktop->waitForWindow("frmMain");
    const QString path = inHome("Documents/Pekova/בית.qdlx");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(eventually([&] { return desktop->textOf("frmMain/LblFileName").trimmed(); }, "תכנון - בית"),
              "תכנון - בית");
    ASSERT_EQ(desktop->rowCount(grid), 1);
    EXPECT_EQ(cell(0, Column::Details), "יתרה התחלתית");

    // The opening balance is the income of the reset line.
    clickCell(0, Column::In);
    desktop->type("10000");
    desktop->press("Return");
    confirm("שאינה מאוחרת מתאריך האיפוס");
    confirm("משפיע על שורות לפני שורת האיפוס");
    EXPECT_EQ(eventually([&] { return cell(0, Column::Balance); }, "10,000.00"), "10,000.00");

    pressRibbon("btnAddConst");
    desktop->waitForWindow("frmConstantTransactions");
    fill("frmConstantTransactions/txtKind", "-1");
    fill("frmConstantTransactions/txtFromDate", formatDateShort(first));
    fill("frmConstantTransactions/txtToDate", formatDateShort(first.addMonths(1)));
    fill("frmConstantTransactions/txtDetails", "שכר דירה");
    fill("frmConstantTransactions/txtOut", "3000");
    desktop->screenshot("frmConstantTransactions", "rent.png");
    desktop->click("frmConstantTransactions/cmdOK");
    desktop->waitUntilClosed("frmConstantTransactions");
    const QString yesterday = formatDate(made.addDays(-1));
    EXPECT_EQ(eventually([&] { return column(Column::Balance); }, "10,000.00|7,000.00|4,000.00"),
              "10,000.00|7,000.00|4,000.00");
    EXPECT_EQ(column(Column::Date), yesterday + "|" + rentDay(first) + "|" + rentDay(first.addMonths(1)));
    EXPECT_EQ(column(Column::Details), "יתרה התחלתית|שכר דירה|שכר דירה");

    // The groceries budget is a line of its own, typed into the grid and then made a budget.
    desktop->click("frmMain/uctlAddLine");
    EXPECT_EQ(eventually([&] { return QString::number(desktop->rowCount(grid)); }, "4"), "4");
    clickCell(1, Column::Date);
    desktop->type(formatDateShort(last));
    desktop->press("Return");
    clickCell(1, Column::Details);
    desktop->type("מכולת");
    desktop->press("Return");
    clickCell(1, Column::Out);
    desktop->type("2000");
    desktop->press("Return");
    // Card charges, which the card's lines will take from it.
    clickCell(1, Column::Kind);
    desktop->type("-4");
    desktop->press("Return");
    EXPECT_EQ(eventually([&] { return cell(1, Column::Out); }, "2,000.00"), "2,000.00");
    clickCell(1, Column::Details);
    pressRibbon("btnBudget");
    desktop->waitForWindow("frmBudgetLine");
    EXPECT_EQ(desktop->textOf("frmBudgetLine/lblSum"), "2,000.00");
    desktop->tick("frmBudgetLine/chkBudgetLine");
    desktop->tick("frmBudgetLine/chkHashavshevet");
    desktop->screenshot("frmBudgetLine", "budget.png");
    desktop->click("frmBudgetLine/cmdOk");
    desktop->waitUntilClosed("frmBudgetLine");
    EXPECT_EQ(eventually([&] { return column(Column::Details); }, "יתרה התחלתית|שכר דירה|מכולת|שכר דירה"),
              "יתרה התחלתית|שכר דירה|מכולת|שכר דירה");
    EXPECT_EQ(column(Column::Balance), "10,000.00|7,000.00|5,000.00|2,000.00");
    desktop->screenshot("frmMain", "planned.png");

    convertTheCardStatement();
    defineTheCardImport();
    pressRibbon("btnMainImport");
    desktop->waitForWindow("frmImport_ExcelProcess");
    desktop->click("frmImport_ExcelProcess/cmdOk");
    confirm("היבוא הושלם בהצלחה");
    desktop->waitUntilClosed("frmImport_ExcelProcess");
    // Each purchase lies on its day, and the budget keeps what is left of it to the end of the month.
    EXPECT_EQ(
        eventually([&] { return column(Column::Out); },
                   "0.00|3,000.00|250.00|120.50|310.00|45.90|275.40|98.20|330.00|52.00|180.00|61.30|276.70|3,000.00"),
        "0.00|3,000.00|250.00|120.50|310.00|45.90|275.40|98.20|330.00|52.00|180.00|61.30|276.70|3,000.00");
    EXPECT_EQ(column(Column::Balance),
              "10,000.00|7,000.00|6,750.00|6,629.50|6,319.50|6,273.60|5,998.20|5,900.00|5,570.00|"
              "5,518.00|5,338.00|5,276.70|5,000.00|2,000.00");
    desktop->screenshot("frmMain", "imported.png");
    // After the purchase that is mended below, 10 less on each day from the 19th to the budget, which takes it back.
    const QString balances = "10,000.00|7,000.00|6,750.00|6,629.50|6,319.50|6,273.60|5,998.20|5,900.00|5,560.00|"
                             "5,508.00|5,328.00|5,266.70|5,000.00|2,000.00";

    liveUntilTheMiddleOfTheMonth(path);
    reconcileWithTheBank();
    EXPECT_EQ(eventually([&] { return column(Column::Balance); }, "10,000.00|7,000.00|6,750.00|6,629.50|6,319.50|"
                                                                  "6,273.60|5,998.20|5,900.00|5,570.00|5,518.00|"
                                                                  "5,338.00|5,276.70|5,000.00|2,000.00"),
              "10,000.00|7,000.00|6,750.00|6,629.50|6,319.50|6,273.60|5,998.20|5,900.00|5,570.00|5,518.00|5,338.00|"
              "5,276.70|5,000.00|2,000.00");

    desktop->clickInPage("frmMain/WebBrowserRibbon", "[data-click=\"tab_reports\"]");
    pressRibbon("chkMonthReport");
    desktop->waitForWindow("frmPeriodReportMain");
    // It runs from the new reset date. Columns: the whole range, the rest of the month, the next.
    const QString restOfTheMonth = "0|998|998|5,998|5,000";
    EXPECT_EQ(eventually([&] { return reportCells(1); }, restOfTheMonth), restOfTheMonth);
    EXPECT_EQ(reportCells(2), "3,000|0|3,000|5,000|2,000");
    desktop->screenshot("frmPeriodReportMain", "report.png");
    EXPECT_EQ(reportCells(0), "3,000|998|3,998|" + formatDate(first.addDays(12)) + "|");

    // What is left of the card's month opens its lines; one is mended, and the budget gives way.
    desktop->clickInPage(report, "[data-click=\"-4 1\"]");
    desktop->waitForWindow("frmGridDialog");
    const QString details = "frmGridDialog/msfgMain";
    EXPECT_EQ(desktop->rowCount(details), 6);
    EXPECT_EQ(desktop->textOf("frmGridDialog/lblTotalExpense"), "998.20");
    desktop->clickCell(details, 1, toInt(Column::Out));
    desktop->type("340");
    desktop->press("Return");
    EXPECT_EQ(eventually([&] { return desktop->cell(details, 5, toInt(Column::Out)); }, "266.70"), "266.70");
    EXPECT_EQ(desktop->textOf("frmGridDialog/lblTotalExpense"), "998.20");
    desktop->screenshot("frmGridDialog", "details.png");
    // The lines print as they stand, from the keyboard.
    desktop->press("ctrl+p");
    desktop->waitForWindow("frmPrintPreview");
    desktop->screenshot("frmPrintPreview", "details-print.png");
    desktop->click("frmPrintPreview/cmdClose");
    desktop->waitUntilClosed("frmPrintPreview");
    desktop->waitForWindow("frmGridDialog");
    desktop->click("frmGridDialog/cmdCancel");
    desktop->waitUntilClosed("frmGridDialog");
    EXPECT_EQ(eventually([&] { return reportCells(1); }, restOfTheMonth), restOfTheMonth);

    // Since nothing here shows workbooks, the export is the report's page in the workbook's place, left where the user
    // finds it another day.
    const QDir documents(folders::documents());
    const QStringList exportedPages{"*סיכום חודשי לפי סיווגים*.htm"};
    desktop->click("frmPeriodReportMain/cmdExport");
    EXPECT_TRUE(waitUntil([&] { return !documents.entryList(exportedPages).isEmpty(); }));
    EXPECT_FALSE(QFile::exists(documents.filePath("פקובה חודשי לפי סיווגים.xls")));
    const QString page = QString::fromUtf8(readFile(documents.filePath(documents.entryList(exportedPages).value(0))));
    EXPECT_TRUE(page.contains("חיוב כרטיסי אשראי") && page.contains("5,000")) << page.toStdString();

    desktop->click("frmPeriodReportMain/cmdPrintPreview");
    desktop->waitForWindow("frmPrintPreview");
    desktop->screenshot("frmPrintPreview", "print.png");
    desktop->click("frmPrintPreview/cmdSavePdf");
    desktop->waitForWindow("dlgFile");
    desktop->type(inHome("month.pdf"));
    desktop->press("Return");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(inHome("month.pdf")); }));
    QFile pdf(inHome("month.pdf"));
    ASSERT_TRUE(pdf.open(QFile::ReadOnly));
    // The charts follow on a page of their own.
    const auto pages = readPdf(pdf.readAll());
    ASSERT_EQ(pages.size(), 2);
    for (const char* line : {"3,000 0 3,000 מזומן", "0 998 998 חיוב כרטיסי אשראי", "3,000 998 3,998 סך הכל הוצאות",
                             "2,000 5,000 יתרה מצטברת"})
        EXPECT_THAT(pages[0].text.toStdString(), testing::HasSubstr(line));
    desktop->click("frmPrintPreview/cmdClose");
    desktop->waitUntilClosed("frmPrintPreview");
    desktop->click("frmPeriodReportMain/cmdClose");
    desktop->waitUntilClosed("frmPeriodReportMain");

    // The mended purchase stands in the ledger too, and so does what the budget gave way.
    EXPECT_EQ(eventually([&] { return cell(12, Column::Out); }, "266.70"), "266.70");
    EXPECT_EQ(cell(8, Column::Out), "340.00");
    EXPECT_EQ(column(Column::Balance), balances);

    desktop->clickInPage("frmMain/WebBrowserRibbon", "[data-click=\"tab_file\"]");
    desktop->clickInPage("frmMain/wbFileManager", "[data-click=\"close\"]");
    desktop->waitForWindow("frmFileManager");
    desktop->waitUntilClosed("frmMain");
    EXPECT_FALSE(QFile::exists(inHome("Documents/Pekova/בית lock.txt")));
    desktop->clickInPage("frmFileManager/wbFileManager", u"[data-click=\"FILE:%1\"]"_s.arg(path));
    desktop->waitForWindow("frmMain");
    EXPECT_EQ(eventually([&] { return column(Column::Balance); }, balances), balances);
    EXPECT_EQ(column(Column::Out),
              "0.00|3,000.00|250.00|120.50|310.00|45.90|275.40|98.20|340.00|52.00|180.00|61.30|266.70|"
              "3,000.00");
    desktop->screenshot("frmMain", "reopened.png");
}

/// The month's first steps on Debian's default desktop, whose programs draw natively on a Wayland compositor: the
/// opening page, the wizard of a new file that it opens, and Trovix in a process of its own beside them. No keys reach
/// the compositor from outside, so the page is clicked by its own script.
TEST(MonthInTheLifeOnWaylandTest, TheOpeningPageItsWizardAndTrovixShowOnWayland)
{
    std::optional<Desktop> desktop;
    if (const auto reason = Desktop::startIn(desktop, Desktop::Screen::Wayland))
        GTEST_SKIP() << reason->toStdString();
    desktop->start("Pekova");
    desktop->waitForWindow("frmFileManager");
    EXPECT_THAT(desktop->pageText("frmFileManager/wbFileManager").toStdString(), testing::HasSubstr("פקובה חדש"));
    desktop->clickInPageByScript("frmFileManager/wbFileManager", "[data-click=\"new\"]");
    desktop->waitForWindow("frmNewFileWizard");
    EXPECT_EQ(desktop->textOf("frmNewFileWizard/uctlNext"), "<< הבא");

    desktop->start("Trovix");
    desktop->waitForWindow("frmMain", "Trovix");
    EXPECT_TRUE(desktop->isEnabled("frmMain/cmdConvertNow", "Trovix"));

    // Drawn by the programs, not left to the compositor's own background: the screen holds their many colours.
    const QImage screen = desktop->pictureOfScreen();
    ASSERT_FALSE(screen.isNull());
    std::set<QRgb> colours;
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            colours.insert(screen.pixel(x, y));
    EXPECT_GT(colours.size(), 200U);
    if (const QString folder = qEnvironmentVariable("PEKOVA_SCREENSHOTS"); !folder.isEmpty())
        screen.save(QDir(folder).filePath("wayland.png"));
}

} // namespace
} // namespace pekova::test
