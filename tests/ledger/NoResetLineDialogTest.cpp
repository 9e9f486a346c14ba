#include "ledger/ui/NoResetLineDialog.h"
#include "support/Windows.h"

#include <QRadioButton>

namespace pekova::test {
namespace {

class NoResetLineDialogTest : public ServicesTest {
protected:
    /// Runs the script in the dialog and answers what the dialog returned.
    std::optional<ResetChoice> ask(std::function<void(QWidget& dialog)> script)
    {
        expectDialog("frmNoIpus", std::move(script));
        return askResetLine(nullptr, services);
    }

    static bool chosen(QWidget& dialog, const char* name) { return child<QRadioButton>(dialog, name).isChecked(); }
    static bool okEnabled(QWidget& dialog) { return child(dialog, "cmdOK").isEnabled(); }
};

TEST_F(NoResetLineDialogTest, EnteringTheDateBoxChoosesTheDateAndOkWaitsForOne)
{
    const auto choice = ask([](QWidget& dialog) {
        EXPECT_FALSE(okEnabled(dialog));
        EXPECT_FALSE(chosen(dialog, "opt1stLine") || chosen(dialog, "optDate"));
        click(dialog, "opt1stLine");
        EXPECT_TRUE(okEnabled(dialog));

        // A click in the empty box is already a choice of the date, before anything is typed.
        click(child(dialog, "txtDate"));
        EXPECT_TRUE(chosen(dialog, "optDate"));
        EXPECT_FALSE(okEnabled(dialog));
        type(dialog, "0502");
        EXPECT_FALSE(okEnabled(dialog));
        type(dialog, "24");
        EXPECT_TRUE(okEnabled(dialog));
        click(dialog, "cmdOK");
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->date, QDate(2024, 2, 5));
}

TEST_F(NoResetLineDialogTest, TheDateOptionRechecksTheBoxAndTheFirstLineIgnoresIt)
{
    const auto choice = ask([](QWidget& dialog) {
        click(dialog, "opt1stLine");
        click(dialog, "optDate");
        EXPECT_EQ(focusName(dialog), "txtDate");
        EXPECT_FALSE(okEnabled(dialog));
        type(dialog, "010324");
        EXPECT_TRUE(okEnabled(dialog));
        click(dialog, "opt1stLine");
        EXPECT_TRUE(okEnabled(dialog));
        click(dialog, "cmdOK");
    });
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->date);
}

TEST_F(NoResetLineDialogTest, ClosingWithoutOkChoosesNothing)
{
    EXPECT_FALSE(ask([](QWidget& dialog) {
        click(dialog, "opt1stLine");
        press(dialog, Qt::Key_Escape);
    }));
}

} // namespace
} // namespace pekova::test
