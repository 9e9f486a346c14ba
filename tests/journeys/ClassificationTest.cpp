#include "support/MainWindowTest.h"

namespace pekova::test {
namespace {

using testing::ElementsAre;

class ClassificationTest : public MainWindowTest {
protected:
    ClassificationTest()
    {
        prepare(file, 101000, 101001);
        file.addCategory(102000, "משרד");
        file.addType(102001, "דואר");
        file.add("05/02/2026", -300, "פז");
        file.add("06/02/2026", -200, "פז חיפה");
    }

    static void prepare(TestLedger& ledger, int carCategory, int fuel)
    {
        ledger.exec("DELETE FROM types WHERE CategoryNum NOT IN (100000, 500000)");
        ledger.exec("DELETE FROM typesCategories WHERE CategoryNum NOT IN (100000, 500000)");
        ledger.addCategory(carCategory, "רכב");
        ledger.addType(fuel, "דלק");
        ledger.addResetLine("01/01/2026", 1000);
    }

    static QStringList expenses(const TestLedger& ledger)
    {
        return ledger.rows("SELECT kind, TypeNum FROM pekova WHERE out > 0 ORDER BY id");
    }
};

TEST_F(ClassificationTest, ATypedTypeIsStoredAndShownWithItsCategoryAfterARestart)
{
    open();
    window->session().moveTo({1, Column::Type});
    window->focusLedger();
    expectDialog("frmSelectType", [](QWidget& picker) {
        EXPECT_EQ(textOf(picker, "txt"), "דואר");
        type(picker, "ל\n");
    });
    type(*window, "ד");
    EXPECT_THAT(expenses(file), ElementsAre("-0|101001", "-0|100001"));

    pressRibbon("tab_options", "chkCategPrefix");
    ASSERT_TRUE(window->close());
    process->end();
    open();
    EXPECT_EQ(texts(Column::Type).section('|', 1, 1), "רכב: דלק");
}

TEST_F(ClassificationTest, AReadOnlyLedgerShowsAMissingTypeUnderTheCategoryOfItsFirstDigit)
{
    settings.setValue("misc", "useCategPrefix", "1");
    file.exec("UPDATE pekova SET TypeNum = 299999 WHERE detail = 'פז'");
    file.exec("UPDATE pekova SET TypeNum = 101500 WHERE detail = 'פז חיפה'");
    open("0 0 normal");
    EXPECT_EQ(texts(Column::Type).section('|', 1), "הכנסות כלליות: [not found]|הוצאות כלליות: [not found]");
}

TEST_F(ClassificationTest, ARuleClassifiesTheLedgerAndThenALineAsItIsEdited)
{
    open();
    expectDialog("frmEditAutoPair", [](QWidget& editor) {
        auto& rules = child<QTableView>(editor, "fg");
        click(editor, "cmdAdd");
        type(editor, "פז\n");
        clickCell(rules, 0, 2);
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "דל\n"); });
        clickCell(rules, 0, 4);
        click(editor, "cbAutoPair");
        click(editor, "obDetails");
        click(editor, "cmdOk");
    });
    pressRibbon("tab_options", "btnEditAutoPair");
    ASSERT_TRUE(waitUntil([&] { return texts(Column::Type).endsWith("|דלק|הוצאות לא מוגדר"); }));

    showWindow(*window);
    select(2, Column::Details);
    type(*window, "פז");
    press(*window, Qt::Key_Delete);
    type(*window, "\n");
    EXPECT_THAT(expenses(file), ElementsAre("-0|101001", "-0|101001"));
}

TEST_F(ClassificationTest, ACopiedLineTakesTheOtherFilesNumbersUnlessTheMappingIsCancelled)
{
    TestLedger other("other.qdlx");
    prepare(other, 102000, 102005);
    file.addKind("+9", "שכר דירה");
    file.addKind("-9", "שכירות");
    file.exec("UPDATE pekova SET kind = '-9', TypeNum = 101001 WHERE detail = 'פז'");
    open();
    const auto copy = [&](const QString& lastButton, const QStringList& messages) {
        showWindow(*window);
        select(1, Column::Details);
        expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
            expectFileChoice(other.path());
            click(dialog, "cmdBrowse");
            click(dialog, "optCopy");
            expectDialog("frmDifferentKinds", [](QWidget& kinds) {
                clickCell(child<QTableView>(kinds, "MSHFlexGrid"), 0, 1);
                chooseItem(kinds, "cmbKind", "-2, שיקים לפירעון");
                click(kinds, "CmdSave");
            });
            expectDialog("frmDifferentTypesCategories", [&](QWidget& types) { click(types, lastButton); });
            prompts.expect("ההתאמות ישמרו בסוף התהליך");
            for (const QString& message : messages)
                prompts.expect(message);
            click(dialog, "cmdOk");
        });
        click(*window, "uctlMove");
    };

    copy("cmdCancel", {"תהליך הסינכרון בוטל", "תהליך העתקת / העברת השורות בוטל"});
    EXPECT_THAT(expenses(other), ElementsAre());

    copy("CmdSave", {"הסוג/סיווג הוחלף מכיוון שהוא לא קיים בקובץ היעד"});
    EXPECT_THAT(expenses(other), ElementsAre("-2|102005"));
    EXPECT_THAT(expenses(file), ElementsAre("-9|101001", "-0|100001"));
}

} // namespace
} // namespace pekova::test
