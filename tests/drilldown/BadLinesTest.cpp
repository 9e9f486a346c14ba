#include "drilldown/PopupTest.h"

namespace pekova::test {
namespace {

using BadLinesTest = PopupTest;

TEST_F(BadLinesTest, ATypeOfTheWrongSideIsCorrectedFromTheSideOfTheAmount)
{
    file.addType(101002, "ביטוח רכב");
    for (const char* date : {"05/03/2024", "06/03/2024"})
        file.add({.date = date, .amount = -70, .typeNum = 500001});
    const PopupResult result = show(BadLines{}, [&](Popup popup) {
        prompts.expect("סוג חיובי להוצאה");
        popup.click("cmdOk");
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "יטוח ר\n"); });
        type(popup.window, "ב");
        prompts.expect("סוג חיובי להוצאה");
        popup.click("cmdOk");
        press(popup.window, Qt::Key_F2);
        popup.click("cmdOk");
    });
    EXPECT_TRUE(result.isAccepted);
    EXPECT_THAT(file.rows("SELECT TypeNum FROM pekova WHERE id > 1"), testing::ElementsAre("101002", "101002"));
}

TEST_F(BadLinesTest, DeleteAllTakesTheBadLinesAndNoOthers)
{
    file.add({.date = "04/03/2024", .amount = -20});
    for (const char* date : {"05/03/2024", "06/03/2024"})
        file.add({.date = date, .amount = -70, .typeNum = 500001});
    show(BadLines{}, [&](Popup popup) {
        prompts.expect("למחוק", Answer::Yes);
        popup.click("cmdDelAll");
    });
    EXPECT_THAT(file.rows("SELECT id FROM pekova ORDER BY id"), testing::ElementsAre("1", "2"));
}

} // namespace
} // namespace pekova::test
