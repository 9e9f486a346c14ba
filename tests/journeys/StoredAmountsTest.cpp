#include "drilldown/ui/Popup.h"
#include "support/MainWindowTest.h"
#include "support/OpenedFiles.h"
#include "support/Popups.h"
#include "support/Reports.h"
#include "support/Workbooks.h"

namespace pekova::test {
namespace {

using testing::ElementsAreArray;

/// Amounts that another program, or an older one, stored as texts that write no plain number. Each is an expense, and
/// the first also an income of a line of its own.
const QVariant noNumbers[] = {u"1.234,50"_s, u"1.234.567"_s, u"12.345abc"_s, u"12,50"_s,
                              u"abc"_s,      u"12abc"_s,     u"2.500,75"_s,  QVariant()};
constexpr int lines = std::size(noNumbers) + 1;

class StoredAmountsTest : public MainWindowTest {
protected:
    StoredAmountsTest()
    {
        addShop();
        for (int day = 0; day < int(std::size(noNumbers)); ++day)
            add(u"%1/03/2024"_s.arg(day + 1, 2, 10, QChar(u'0')), -1, "out", noNumbers[day]);
        add("20/03/2024", 1, "[in]", noNumbers[0]);
        // Of the rest of the rules: the text of a grouped number is that number, and a number is rounded.
        add("21/03/2024", -1, "out", u"1,234.50"_s);
        add("22/03/2024", -1, "out", 2.675);
    }

    void add(const QString& date, double amount, const QString& column, const QVariant& value)
    {
        const qint64 id = file.add({.date = date, .amount = amount, .kind = amount < 0 ? "-1" : "+1"});
        file.exec(u"UPDATE pekova SET %1 = ? WHERE id = ?"_s.arg(column), value, id);
        ids.push_back(id);
    }

    /// What the table's lines hold, each as SQLite quotes it, expense and income.
    QStringList stored(const QString& table = "pekova") const
    {
        return file.rows(
            u"SELECT quote(out), quote([in]) FROM %1 WHERE kind IN ('-1', '+1') AND [date] >= '2024-03-01' "
            u"AND detail <> 'budget' ORDER BY [date]"_s.arg(table));
    }

    static QStringList asStored()
    {
        QStringList rows;
        for (const QVariant& text : noNumbers)
            rows << (text.isNull() ? u"NULL|0.0"_s : u"'%1'|0.0"_s.arg(text.toString()));
        rows << u"0.0|'1.234,50'"_s;
        return rows;
    }

    /// As a window shows the amounts of the lines of no number: as they are stored.
    static QString shown(Side side)
    {
        QStringList cells;
        for (const QVariant& text : noNumbers)
            cells << (side == Side::Expense ? text.toString() : u"0.00"_s);
        cells << (side == Side::Expense ? u"0.00"_s : noNumbers[0].toString());
        return cells.join(u'|');
    }

    std::vector<qint64> ids;
};

TEST_F(StoredAmountsTest, AnAmountThatIsNoNumberStaysAsStoredUntilTheUserTypesOne)
{
    const QString counted = u"ב-%1 שורות הסכום השמור אינו מספר"_s.arg(lines);
    const QStringList before = stored();
    const QStringList repaired = asStored() + QStringList{"1234.5|0.0", "2.68|0.0"};

    // Each role of the drill-down window shows them and changes none, even where it may write.
    const qint64 budget = file.add(
        {.date = "31/03/2024", .amount = -5000, .detail = "budget", .more = {{"IndTzefi", 1}, {"RealTzefi", 10}}});
    file.set(budget, "TzefiID", budget);
    file.exec(u"UPDATE pekova SET LinkTzefiID = ? WHERE id >= ? AND id < ?"_s, budget, ids.front(), budget);
    file.exec(u"INSERT INTO pekova_summary_details (kind, [date], confirm, detail, [in], out, TypeNum, summaryid) "
              u"SELECT kind, [date], confirm, detail, [in], out, TypeNum, 7 FROM pekova WHERE id >= ? AND id < ?"_s,
              ids.front(), budget);
    const PopupContext context{services, file, file.path()};
    const PopupQuery roles[] = {ReportLines{}, SyncLines{.ids = ids}, BudgetLines{.budgetId = budget},
                                SummaryLines{.summaryId = 7}};
    for (const PopupQuery& role : roles) {
        SCOPED_TRACE(role.index());
        prompts.expect(counted);
        expectPopup([&](Popup popup) {
            const QStringList out = popup.texts(Column::Out).split(u'|');
            // Null shows as an empty cell.
            for (const QVariant& text : noNumbers)
                EXPECT_EQ(out.count(text.toString()), 1) << text.toString().toStdString();
            popup.click("cmdCancel");
        });
        openPopup(nullptr, context, role);
        EXPECT_EQ(stored(), before);
    }
    EXPECT_EQ(stored("pekova_summary_details"), before);
    file.exec("DELETE FROM pekova_summary_details");
    file.exec(u"UPDATE pekova SET LinkTzefiID = NULL"_s);
    file.exec(u"DELETE FROM pekova WHERE id = ?"_s, budget);

    // A read-only window counts them as 0, says so once, and its export holds them as they are stored.
    prompts.expect(counted);
    open("0 0 normal");
    EXPECT_EQ(texts(Column::Out).section(u'|', 4, lines + 3), shown(Side::Expense));
    EXPECT_EQ(texts(Column::In).section(u'|', 4, lines + 3), shown(Side::Income));
    const OpenedFiles opened;
    const QString workbook = inHome("shop.xls");
    prompts.expect("ללא צבעי השורות", Answer::No);
    click(*window, "uctlSaveTo");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(workbook); }));
    const QStringList rows = workbookRows(workbook);
    ASSERT_GT(rows.size(), 7 + lines);
    const auto in = rows[2].split(u'|').indexOf(u"'הכנסה"_s);
    QStringList exported;
    for (int line = 0; line < lines; ++line)
        exported << rows[7 + line].section(u'|', in, in + 1);
    EXPECT_EQ(exported.join(u'|'),
              u"0|'1.234,50|0|'1.234.567|0|'12.345abc|0|'12,50|0|'abc|0|'12abc|0|'2.500,75|0||'1.234,50|0"_s);
    // So does a report, whose sums count them as 0.
    prompts.expect(counted);
    expectReport("frmPeriodReportMain", [](Report report) {
        // In March: 1,234.50 and 2.675 of expenses, and no income.
        EXPECT_THAT(report.rows(),
                    testing::IsSupersetOf({u"\u00a0מזומן|1,237|0|0|1,237"_s, u"\u00a0מזומן|500|0|500|0"_s}));
    });
    pressRibbon("tab_reports", "chkMonthReport");
    EXPECT_EQ(stored(), before);
    ASSERT_TRUE(window->close());
    process->end();

    // Opened for writing, the bad-lines window shows them as stored, and a Cancel leaves them so.
    expectPopup([&](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Out), shown(Side::Expense));
        EXPECT_EQ(popup.texts(Column::In), shown(Side::Income));
        popup.click("cmdCancel");
    });
    EXPECT_THROW(open(), std::runtime_error);
    process.reset();
    EXPECT_THAT(stored(), ElementsAreArray(repaired));

    // OK stays while an amount is no number; what the user types is stored, and nothing else.
    expectPopup([&](Popup popup) {
        prompts.expect("בשורה זו הסכום אינו מספר ולכן יש להקליד בה סכום או למחוק אותה");
        popup.click("cmdOk");
        EXPECT_TRUE(popup.window.isVisible());
        EXPECT_EQ(popup.window.session().cursor(), (Cell{0, Column::Out}));
        // A missing amount, an empty cell, is left for OK to store as 0.
        for (int line = 0; line + 2 < lines; ++line)
            popup.enter(line, Column::Out, u"%1\n"_s.arg(line + 1));
        popup.enter(lines - 1, Column::In, "1234.5\n");
        popup.click("cmdOk");
    });
    open();
    QStringList typed;
    for (int line = 0; line + 2 < lines; ++line)
        typed << u"%1.0|0.0"_s.arg(line + 1);
    typed << "0.0|0.0"
          << "0.0|1234.5"
          << "1234.5|0.0"
          << "2.68|0.0";
    EXPECT_THAT(stored(), ElementsAreArray(typed));
}

} // namespace
} // namespace pekova::test
