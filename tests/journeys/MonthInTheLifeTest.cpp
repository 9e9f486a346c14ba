#include "core/Dates.h"
#include "ledger/LedgerColumns.h"
#include "support/Desktop.h"
#include "support/Paths.h"
#include "support/Windows.h"

#include <gmock/gmock.h>

namespace pekova::test {
namespace {

using Column = LedgerColumn;

/// A household's month on the real programs, each in its own process, as a new user lives it: from an empty home
/// folder to a closed and reopened file. The month is the next one, since a new file starts at today's balance.
///
/// The figures, worked out by hand:
///   opening balance                      10,000.00
///   rent, on the 1st of this month and the next, 3,000 each
///   groceries budget, on the last day of the month, 2,000
///   after the rent of the month           7,000.00
///   after the budget                      5,000.00
///   after the next month's rent           2,000.00
class MonthInTheLifeTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto reason = Desktop::unavailable())
            GTEST_SKIP() << reason->toStdString();
        desktop.emplace();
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
        EXPECT_THAT(shown.toStdString(), testing::HasSubstr(text.toStdString()));
        desktop->press("Return");
        // Another message may follow at once.
        EXPECT_TRUE(
            waitUntil([&] { return !desktop->shows("frmMessage") || desktop->textOf("frmMessage/Label") != shown; }));
    }

    const QString grid = "frmMain/msfgMain";
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addMonths(1);
    const QDate last = first.addMonths(1).addDays(-1);
    std::optional<Desktop> desktop;
};

/// A rent that falls on the Sabbath is paid on the Sunday.
QString rentDay(QDate date)
{
    return formatDate(date.dayOfWeek() == Qt::Saturday ? date.addDays(1) : date);
}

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
    fill("frmConstantTransactions/txtFromDate", formatDate(first));
    fill("frmConstantTransactions/txtToDate", formatDate(first.addMonths(1)));
    fill("frmConstantTransactions/txtDetails", "שכר דירה");
    fill("frmConstantTransactions/txtOut", "3000");
    desktop->screenshot("frmConstantTransactions", "rent.png");
    desktop->click("frmConstantTransactions/cmdOK");
    desktop->waitUntilClosed("frmConstantTransactions");
    const QString yesterday = formatDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(eventually([&] { return column(Column::Balance); }, "10,000.00|7,000.00|4,000.00"),
              "10,000.00|7,000.00|4,000.00");
    EXPECT_EQ(column(Column::Date), yesterday + "|" + rentDay(first) + "|" + rentDay(first.addMonths(1)));
    EXPECT_EQ(column(Column::Details), "יתרה התחלתית|שכר דירה|שכר דירה");

    // The groceries budget is a line of its own, typed into the grid and then made a budget.
    desktop->click("frmMain/uctlAddLine");
    EXPECT_EQ(eventually([&] { return QString::number(desktop->rowCount(grid)); }, "4"), "4");
    clickCell(1, Column::Date);
    desktop->type(formatDate(last));
    desktop->press("Return");
    clickCell(1, Column::Details);
    desktop->type("מכולת");
    desktop->press("Return");
    clickCell(1, Column::Out);
    desktop->type("2000");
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
}

} // namespace
} // namespace pekova::test
