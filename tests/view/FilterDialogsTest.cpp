#include "view/ui/FilterDialogs.h"

#include "classification/Classification.h"
#include "support/TestLedger.h"
#include "support/Windows.h"
#include "view/ui/DateRangeDialog.h"
#include "widgets/TickList.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>

namespace pekova::test {
namespace {

using FilterDialogsTest = ServicesTest;

TEST_F(FilterDialogsTest, ADateRangeIsCheckedBeforeItIsTaken)
{
    expectDialog("frmFilterByDate", [&](QWidget& dialog) {
        prompts.expect("יש למלא תאריך התחלה");
        click(dialog, "cmdOK");
        // Only digits and the keys that move within a date reach a box: no paste, no Home.
        QGuiApplication::clipboard()->setText("31/12/25");
        press(dialog, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textOf(dialog, "txtFromDate"), "");
        type(dialog, "1");
        press(dialog, Qt::Key_Home);
        type(dialog, "5");
        EXPECT_EQ(textOf(dialog, "txtFromDate"), "15/");
        // The box is emptied once the message has been read.
        prompts.expect("התאריך אינו חוקי", Answer::Ok, [&] { EXPECT_EQ(textOf(dialog, "txtFromDate"), "15/"); });
        click(dialog, "txtToDate");
        EXPECT_EQ(focusName(dialog), "txtFromDate");
        EXPECT_EQ(textOf(dialog, "txtFromDate"), "");

        // Neither Escape nor Enter in an empty box is a way out of the filter's dates.
        fill(dialog, "txtFromDate", "");
        press(dialog, Qt::Key_Escape);
        press(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cmdFutureDate");
        click(dialog, "optBetween");
        prompts.expect("תאריך ההתחלה מאוחר מתאריך הסיום");
        type(dialog, "\t301225\n");
        screenshot(dialog, "frmFilterByDate");
        type(dialog, "\t1504\n");
    });
    EXPECT_EQ(askDateRange(nullptr, services, {.title = "סינון לפי תאריך ", .resetDate = day("31/12/2025")}),
              (DateRange{day("01/01/2026"), day("15/04/2026")}));
}

TEST_F(FilterDialogsTest, ARangeComesBackInItsOwnRow)
{
    const QDate first = day("01/02/2026");
    const std::vector<std::pair<DateRange, QString>> cases{{{first, {}}, "txtFromDate"},
                                                           {{{}, first}, "txtToDate"},
                                                           {{first, first}, "txtExactlyOnDate"},
                                                           {{first, first.addDays(1)}, "txtBetweenFromDate"}};
    for (const auto& each : cases) {
        expectDialog("frmFilterByDate", [&](QWidget& dialog) {
            EXPECT_EQ(focusName(dialog), each.second);
            type(dialog, "\n");
        });
        EXPECT_EQ(askDateRange(nullptr, services, {.range = each.first}), each.first);
    }
}

TEST_F(FilterDialogsTest, AChartsRangeHasBothEndsOrNone)
{
    expectDialog("frmFilterByDateFromTo", [&](QWidget& dialog) {
        screenshot(dialog, "frmFilterByDateFromTo");
        prompts.expect("יש למלא תאריך סיום");
        click(dialog, "cmdOK");
        // Its boxes take the keys of the filter's boxes, and Escape is no way out here either.
        fill(dialog, "txtBetweenFromDate", "\b");
        type(dialog, "1");
        press(dialog, Qt::Key_Home);
        type(dialog, "5");
        EXPECT_EQ(textOf(dialog, "txtBetweenFromDate"), "15/");
        press(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        fill(dialog, "txtBetweenFromDate", "\b");
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(askDateRange(nullptr, services, {.form = DateRangeForm::BetweenOnly, .range = {day("01/02/2026")}}),
              DateRange());
}

TEST_F(FilterDialogsTest, AnAmountRangeOpensInTheRowThatHoldsIt)
{
    struct Case {
        Bounds<double> amounts;
        QString option;
        QString focus;
        QStringList texts;
    };
    const std::vector<Case> cases{
        {{}, "", "optAll", {}},
        {{100, {}}, "optFrom", "txtFrom", {"txtFrom=100.00"}},
        {{{}, 5}, "optTo", "txtTo", {"txtTo=5.00"}},
        {{50, 50}, "optExactly", "txtExactly", {"txtExactly=50.00"}},
        {{-20, 1234.5}, "optBetween", "txtBetweenFrom", {"txtBetweenFrom=20.00-", "txtBetweenTo=1,234.50"}}};
    const QStringList boxes{"txtFrom", "txtTo", "txtExactly", "txtBetweenFrom", "txtBetweenTo"};
    for (const Case& each : cases) {
        expectDialog("frmFilterBySum", [&](QWidget& dialog) {
            QStringList checked;
            for (const QString name : {"optFrom", "optTo", "optExactly", "optBetween"}) {
                if (child<QRadioButton>(dialog, name).isChecked())
                    checked.push_back(name);
            }
            EXPECT_EQ(checked.join(u','), each.option);
            EXPECT_EQ(focusName(dialog), each.focus);
            QStringList texts;
            for (const QString& box : boxes) {
                if (!textOf(dialog, box).isEmpty())
                    texts.push_back(box + "=" + textOf(dialog, box));
            }
            EXPECT_EQ(texts, each.texts) << each.option.toStdString();
            EXPECT_TRUE(child<QRadioButton>(dialog, "optAll").isChecked());
            click(dialog, "cmdCancel");
        });
        EXPECT_FALSE(askSumFilter(nullptr, services, {each.amounts}));
    }

    // With no row chosen, OK asks for the between row.
    expectDialog("frmFilterBySum", [&](QWidget& dialog) {
        prompts.expect("יש למלא מספר מינימום");
        click(dialog, "cmdOK");
        EXPECT_EQ(focusName(dialog), "txtBetweenFrom");
        EXPECT_TRUE(child<QRadioButton>(dialog, "optBetween").isChecked());
        type(dialog, "50\t50\n");
    });
    const auto exactly = askSumFilter(nullptr, services, {});
    ASSERT_TRUE(exactly);
    EXPECT_EQ(exactly->amounts, (Bounds<double>{50, 50}));
    EXPECT_FALSE(exactly->side);

    // A bound of 0.0001 is the mark of an open one.
    expectDialog("frmFilterBySum", [&](QWidget& dialog) {
        click(dialog, "optBetween");
        type(dialog, "0.0001\t500\n");
    });
    EXPECT_EQ(askSumFilter(nullptr, services, {})->amounts, (Bounds<double>{{}, 500}));
}

TEST_F(FilterDialogsTest, AReferenceIsFilteredByTextOrByWholeNumbers)
{
    expectDialog("frmFilterByConfirm", [&](QWidget& dialog) {
        prompts.expect("לא נבחרה צורת סינון");
        click(dialog, "cmdOK");
        fill(dialog, "TextBox1", "abc");
        EXPECT_FALSE(child(dialog, "txtFrom").isEnabled());
        click(dialog, "OptNumber");
        EXPECT_EQ(textOf(dialog, "TextBox1"), "");
        click(dialog, "txtFrom");
        prompts.expect("המספר אינו חוקי");
        type(dialog, "12.5\n");
        click(dialog, "optBetween");
        EXPECT_EQ(textOf(dialog, "txtFrom"), "");
        type(dialog, "007\t9000000000");
        EXPECT_EQ(textOf(dialog, "txtBetweenFrom"), "7");
        screenshot(dialog, "frmFilterByConfirm");
        type(dialog, "\n");
    });
    const auto numbers = askConfirmFilter(nullptr, services, {});
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->numbers, (Bounds<double>{7, 9e9}));

    expectDialog("frmFilterByConfirm", [&](QWidget& dialog) {
        EXPECT_EQ(focusName(dialog), "txtBetweenFrom");
        click(dialog, "OptTxt");
        prompts.expect("יש למלא טקסט לסינון");
        type(dialog, " \n");
        type(dialog, "\tO'Neil\n");
    });
    const auto terms = askConfirmFilter(nullptr, services, *numbers);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->terms.contained, QStringList({" ", "O`Neil"}));
    EXPECT_TRUE(terms->numbers.isOpen());

    // A bound of -1 is the mark of an open one.
    expectDialog("frmFilterByConfirm", [&](QWidget& dialog) {
        click(dialog, "OptNumber");
        click(dialog, "optBetween");
        type(dialog, "-1\t5\n");
    });
    EXPECT_EQ(askConfirmFilter(nullptr, services, {})->numbers, (Bounds<double>{{}, 5}));
}

TEST_F(FilterDialogsTest, AReferenceRowIsChosenByItsOptionAndItsCaptionOnlyGoesToAnOpenBox)
{
    expectDialog("frmFilterByConfirm", [&](QWidget& dialog) {
        click(dialog, "TextBox2");
        click(dialog, "OptTxt");
        EXPECT_EQ(focusName(dialog), "TextBox1");
        click(dialog, "Label4");
        EXPECT_EQ(focusName(dialog), "TextBox1");
        click(dialog, "OptNumber");
        click(dialog, "optFrom");
        type(dialog, "5");
        for (const QString caption : {"Label3", "Label7", "Label6"})
            click(dialog, caption);
        EXPECT_EQ(focusName(dialog), "txtFrom");
        EXPECT_FALSE(child(dialog, "txtTo").isEnabled());

        // The mode chosen again opens every row, and the one entered closes the others.
        click(dialog, "OptNumber");
        click(dialog, "Label3");
        EXPECT_EQ(textOf(dialog, "txtFrom"), "5");
        EXPECT_FALSE(child(dialog, "txtFrom").isEnabled());

        // A fraction from the calculator stays until leaving the box refuses it.
        expectDialog("frmCalc", [](QWidget& calculator) {
            type(calculator, "12.5=");
            clickCaption(calculator, "אישור");
        });
        doubleClick(child(dialog, "txtTo"));
        EXPECT_EQ(textOf(dialog, "txtTo"), "12.5");
        prompts.expect("המספר אינו חוקי");
        type(dialog, "\n");
        EXPECT_EQ(focusName(dialog), "txtTo");
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(askConfirmFilter(nullptr, services, {}));
}

TEST_F(FilterDialogsTest, DetailsEitherContainOrLack)
{
    expectDialog("frmFilterByDetails", [](QWidget& dialog) {
        EXPECT_EQ(focusName(dialog), "TextBox2");
        EXPECT_FALSE(child(dialog, "TextnotContain").isEnabled());
        type(dialog, "\b");
        // The box of what the details lack comes after the buttons.
        type(dialog, "\t\t\t\t\t");
        EXPECT_EQ(focusName(dialog), "cmdCancel");
        type(dialog, "\t");
        EXPECT_EQ(focusName(dialog), "TextnotContain");
        fill(dialog, "TextnotContain", "rent");
        EXPECT_FALSE(child(dialog, "TextBox1").isEnabled());
        type(dialog, "\n");
    });
    EXPECT_EQ(askDetailsFilter(nullptr, prompts, {{"", "fuel"}}).value().lacking, "rent");
}

TEST_F(FilterDialogsTest, AGroupsBoxTicksAllUnderIt)
{
    TestLedger file;
    file.addCategory(190000, "רכב");
    file.addType(190001, "דלק");
    file.addType(190002, "מוסך");
    const auto lists = Classification::load(file);
    const auto tick = [](QWidget& dialog, const QString& name, const QString& id) {
        auto& list = child<TickList>(dialog, name);
        list.scrollTo(list.indexOf(id));
        clickIndex(list, list.indexOf(id));
    };

    expectDialog("frmFilterByKind", [&](QWidget& dialog) {
        // A side's heading has the side's own full colour, above the paler shade of its kinds.
        const auto& incomes = child<TickList>(dialog, "tblIncomes");
        const auto colourOf = [&](const QString& id) {
            return incomes.indexOf(id).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        EXPECT_EQ(colourOf("chkIncomes"), QColor(0, 255, 0));
        EXPECT_EQ(colourOf("+3"), QColor(208, 255, 208));
        tick(dialog, "tblIncomes", "chkIncomes");
        tick(dialog, "tblIncomes", "+3");
        screenshot(dialog, "frmFilterByKind");
        click(dialog, "cmdOK");
    });
    const auto kinds = askKindFilter(nullptr, lists, {{Side::Expense, 2}}).value();
    EXPECT_EQ(kinds.size(), lists.kinds.size() / 2);
    EXPECT_TRUE(kinds.contains({Side::Expense, 2}) && !kinds.contains({Side::Income, 3}));

    expectDialog("frmFilterByType", [&](QWidget& dialog) {
        tick(dialog, "tblExpences", "chkCateg190000");
        tick(dialog, "tblExpences", "chkCateg190000");
        screenshot(dialog, "frmFilterByType");
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(askTypeFilter(nullptr, lists, {}), std::set({190001, 190002}));

    expectDialog("frmFilterByWeekday", [](QWidget& dialog) {
        EXPECT_EQ(focusName(dialog), "cmdCancel");
        QStringList order;
        for (int step = 0; step < 10; ++step) {
            type(dialog, "\t");
            order.push_back(focusName(dialog));
        }
        EXPECT_EQ(order.join(u' '), "cmdOK chkWeekday0 chkWeekday6 chkWeekday5 chkWeekday4 chkWeekday3 chkWeekday2 "
                                    "chkWeekday1 chkAll cmdCancel");
        click(dialog, "chkAll");
        click(dialog, "chkWeekday6");
        EXPECT_EQ(child<QCheckBox>(dialog, "chkAll").checkState(), Qt::PartiallyChecked);
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(askWeekdayFilter(nullptr, Weekdays(1)), Weekdays("0111111"));
}

} // namespace
} // namespace pekova::test
