#include "widgets/DateBox.h"
#include "support/Windows.h"
#include "widgets/AmountBox.h"
#include "widgets/DateTyping.h"
#include "widgets/Dialog.h"

#include <QCalendarWidget>

namespace pekova::test {
namespace {

class DateBoxTest : public ServicesTest {
protected:
    DateBox& open(const DateBoxOptions& options = {})
    {
        auto* box = new DateBox(services, "txtFrom", options);
        QFormLayout* form = dialog.addForm();
        form->addRow("מתאריך", box);
        form->addRow("סכום", new AmountBox(services, "txtSum"));
        dialog.addOkCancel();
        showWindow(dialog);
        return *box;
    }

    Dialog dialog{nullptr, "frmDates", "תאריכים"};
};

TEST(DateTyping, OnlyDigitsThatCanBeginADateAreAccepted)
{
    // The bar is the caret.
    const std::tuple<const char*, char, bool> cases[] = {
        {"|", '3', true},        {"|", '4', false},        {"3|", '1', true},        {"3|", '2', false},
        {"0|", '0', false},      {"31/|", '1', true},      {"31/|", '2', false},     {"31/1|", '2', true},
        {"31/1|", '3', false},   {"12|", '3', false},      {"|0/", '0', true},       {"00/|", '1', false},
        {"5/3/2|", '4', true},   {"0/3/2|", '4', false},   {"1/99/1|", '5', true},   {"1/99/|", '5', false},
        {"|1/05/16", '2', true}, {"|1/05/16", '4', false}, {"|12/05/16", '9', true}, {"12|", 'x', true},
    };
    for (const auto& [text, typed, accepted] : cases)
        EXPECT_EQ(validateDateKeystroke(QString(text).remove(u'|'), QString(text).indexOf(u'|'), typed), accepted)
            << text << typed;
}

TEST_F(DateBoxTest, TheBoxWritesAndTakesBackTheSlashes)
{
    const DateBox& box = open();
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12/"},
        {"1205249", "12/05/24"},
        {"1/aש2", "12/"},
        {"1205\b", "12/0"},
        {"12\b", "1"},
        {"453", "3"},
        // Eight characters take no further digit, not even of a four-digit year.
        {"12/05/2024", "12/05/20"},
        {"1205207", "12/05/20"},
        {"120519991", "12/05/19"},
    };
    for (const auto& [typed, shown] : cases) {
        fill(dialog, "txtFrom", typed);
        EXPECT_EQ(box.text(), shown);
    }
}

TEST_F(DateBoxTest, ADeletionThatLeavesTwoOrFiveCharactersTakesTheLastOfThemToo)
{
    DateBox& box = open();
    // What is typed, how far from the start the caret then goes, and what Delete leaves.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"12", 0, "2"}, {"1203", 2, "1203"}, {"1203", 3, "12/3"}, {"12032", 0, "2/03/2"}};
    for (const auto& [typed, caret, shown] : cases) {
        fill(dialog, "txtFrom", typed);
        press(box, Qt::Key_Home);
        for (int step = 0; step < caret; ++step)
            press(box, Qt::Key_Right);
        press(box, Qt::Key_Delete);
        EXPECT_EQ(box.text(), shown) << typed << caret;
    }
}

TEST_F(DateBoxTest, AReportsBoxTakesOnlyTheKeysThatEditADate)
{
    DateBox& box = open({.takesOnlyDateKeys = true});
    fill(dialog, "txtFrom", "1205");
    // Home and Ctrl+A leave the caret at the end, so Backspace takes the month's last digit with its slash.
    press(box, Qt::Key_Home);
    press(box, Qt::Key_A, Qt::ControlModifier);
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "12/0");
    press(box, Qt::Key_Left);
    press(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "120");
}

TEST_F(DateBoxTest, AClickIntoAFullDateThatHasTheFocusLetsTypingReplaceIt)
{
    DateBox& box = open();
    for (const char* typed : {"120324", "12032024"}) {
        click(box);
        type(dialog, typed);
        ASSERT_EQ(focusName(dialog), "txtFrom");
        click(box);
        type(dialog, "0502");
        EXPECT_EQ(box.text(), "05/02/") << typed;
        type(dialog, "\t");
    }
    // The digit is checked as if put before what is selected, which the whole date makes too long to check.
    fill(dialog, "txtFrom", "120324");
    click(box);
    type(dialog, "5");
    EXPECT_EQ(box.text(), "5");
    // A digit typed over the end of a date stays, and leads the day's slash in.
    fill(dialog, "txtFrom", "120324");
    box.setSelection(1, 20);
    type(dialog, "5");
    EXPECT_EQ(box.text(), "15/");
}

TEST_F(DateBoxTest, LeavingTidiesADateAndRefusesAnythingElse)
{
    DateBox& box = open({.onLeave = DateBoxOptions::Leave::Check,
                         .onEnter = DateBoxOptions::Enter::NextField,
                         .invalidMessage = "תאריך ההתחלה אינו חוקי",
                         .completesYear = true});
    type(dialog, "1203\n1234.5");
    EXPECT_EQ(box.text(), "12/03/2026");
    click(box);
    type(dialog, "1205207\t");
    EXPECT_EQ(box.text(), "12/05/2020");

    click(box);
    EXPECT_EQ(textOf(dialog, "txtSum"), "1,234.50");
    screenshot(dialog, "fields");
    // A date written out in full still takes a digit, and the check on leaving judges what it made.
    press(dialog, Qt::Key_End);
    type(dialog, "5");
    EXPECT_EQ(box.text(), "12/05/20205");
    // The message stands over the text it refuses, which goes once it has been read.
    prompts.expect("תאריך ההתחלה אינו חוקי", Answer::Ok, [&] { EXPECT_EQ(box.text(), "12/05/20205"); });
    type(dialog, "\t");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(focusName(dialog), "txtFrom");

    // The box is emptied once the message has been read.
    prompts.expect("תאריך ההתחלה אינו חוקי", Answer::Ok, [&] { EXPECT_EQ(box.text(), "31/04/24"); });
    type(dialog, "310424\t");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(focusName(dialog), "txtFrom");

    type(dialog, "1");
    click(dialog, "cmdCancel");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DateBoxTest, TheCalendarStartsFromTodayOrTheDayLastPickedAnywhereAndFillsTheBox)
{
    const DateBox& box = open();
    dialog.move(400, 100);
    expectDialog("frmCalendar", [&](QWidget& calendar) {
        EXPECT_EQ(child<QCalendarWidget>(calendar, "MonthView1").selectedDate(), clock.today());
        // Level with the box, and ending where its button begins.
        const QWidget& button = child<QWidget>(box, "txtFromCalendar");
        EXPECT_EQ(calendar.pos().y(), box.mapToGlobal(QPoint(0, 0)).y());
        EXPECT_EQ(calendar.pos().x() + calendar.width(), button.mapToGlobal(QPoint(0, 0)).x());
        screenshot(calendar, "calendar");
        calendar.close();
    });
    click(dialog, "txtFromCalendar");
    EXPECT_EQ(box.text(), "");

    expectCalendar("03/02/2027");
    click(dialog, "txtFromCalendar");
    EXPECT_EQ(box.text(), "03/02/2027");

    // Another empty field of the program opens on the day picked last, until a calendar is closed without one.
    const auto opensOn = [&](DateBox& other, QDate shown, bool picks) {
        expectDialog("frmCalendar", [&](QWidget& calendar) {
            EXPECT_EQ(child<QCalendarWidget>(calendar, "MonthView1").selectedDate(), shown);
            if (picks)
                press(calendar, Qt::Key_Return);
            else
                calendar.close();
        });
        other.openCalendar();
    };
    Dialog second(nullptr, "frmOther", "תאריכים");
    auto* until = new DateBox(services, "txtTo");
    second.addForm()->addRow("עד תאריך", until);
    showWindow(second);
    opensOn(*until, day("03/02/2027"), false);
    EXPECT_EQ(until->text(), "");
    opensOn(*until, clock.today(), true);
    EXPECT_EQ(until->text(), formatDate(clock.today()));

    press(dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace pekova::test
