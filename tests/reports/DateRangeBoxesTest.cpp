#include "reports/ui/DateRangeBoxes.h"
#include "support/Windows.h"
#include "widgets/DateBox.h"
#include "widgets/Dialog.h"

namespace pekova::test {
namespace {

class DateRangeBoxesTest : public ServicesTest {
protected:
    Dialog dialog{nullptr, "frmPeriodReportMain", "סיכום חודשי"};
};

TEST_F(DateRangeBoxesTest, EnterOnADayAndMonthInTheEndBoxShowsWhateverTheyMakeAndANonDateGoesBackToTheStart)
{
    DateRangeBoxes boxes(services, {.endLabel = u" עד תאריך:"_s, .tabReturnsToStart = true, .takesOnlyDateKeys = true});
    std::optional<DateRange> shown;
    int shows = 0;
    QObject::connect(&boxes, &DateRangeBoxes::entered, [&] {
        ++shows;
        shown = boxes.requireRange();
    });
    dialog.addForm()->addRow(&boxes);
    showWindow(dialog);
    boxes.from().setFocus();
    type(dialog, "010324\n");
    EXPECT_EQ(focusName(dialog), "txtTo");

    // 31 April is no day: the report's own check says so, and the end box is emptied for another date.
    prompts.expect("התאריך אינו חוקי");
    type(dialog, "3104\n");
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(textOf(dialog, "txtTo"), "");
    EXPECT_EQ(focusName(dialog), "txtTo");

    type(dialog, "1504\n");
    EXPECT_EQ(shows, 2);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->to, QDate(clock.today().year(), 4, 15));

    // Anything shorter leads back to the start box, whose leaving check of the end box tells what is wrong.
    prompts.expect("תאריך הסיום אינו חוקי");
    type(dialog, "1\n");
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(textOf(dialog, "txtTo"), "");
}

TEST_F(DateRangeBoxesTest, TheSlashesOfEveryRangeMeasureAChangeAgainstTheBoxLastChangedInAnyWindow)
{
    DateRangeBoxes period(services, {.takesOnlyDateKeys = true});
    DateRangeBoxes rotated(services, {.takesOnlyDateKeys = true});
    dialog.addForm()->addRow(&period);
    dialog.addForm()->addRow(&rotated);
    showWindow(dialog);
    period.setRange({QDate(2024, 3, 1), QDate(2024, 3, 12)});
    rotated.setRange({QDate(2024, 3, 1), QDate(2024, 3, 12)});

    // The period's start box was just emptied: the rotated end box's day, cut back to its two digits, is taken as
    // typed anew, where measured against its own last text it would have lost its second digit.
    period.from().clear();
    rotated.to().setFocus();
    rotated.to().setSelection(2, 8);
    press(rotated.to(), Qt::Key_Delete);
    EXPECT_EQ(rotated.to().text(), "12/");
}

} // namespace
} // namespace pekova::test
