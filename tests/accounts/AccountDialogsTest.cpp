#include "accounts/CreditLines.h"
#include "accounts/ui/ConvertDialog.h"
#include "accounts/ui/CurrencyDialog.h"
#include "accounts/ui/EditCreditDialog.h"
#include "accounts/ui/SelectAccountDialog.h"
#include "support/QtInput.h"
#include "support/TestLedger.h"
#include "support/Windows.h"

#include <QListWidget>
#include <QRadioButton>

namespace pekova::test {
namespace {

class AccountDialogsTest : public ServicesTest {
protected:
    void editCredit(const std::function<void(QWidget& dialog, QTableView& grid)>& script)
    {
        expectDialog("frmEditCredit", [&](QWidget& dialog) {
            script(dialog, child<QTableView>(dialog, "MSHFlexGrid1"));
            click(dialog, "cmdClose");
        });
        EditCreditDialog(nullptr, services, file).run();
    }

    void addStoredPeriods()
    {
        file.exec("UPDATE defaults SET credit = 1000");
        file.exec("INSERT INTO credits (credit, startDate, endDate) "
                  "VALUES (4000, '2024-03-01', '2099-01-01'), (5000, '2024-06-01', '2024-12-31')");
    }

    QString stored() const
    {
        const CreditLines lines = CreditLines::load(file);
        QString text = QString::number(lines.mainCredit);
        for (const CreditPeriod& period : lines.periods)
            text += u"; %1 %2-%3"_s.arg(period.credit).arg(formatDate(period.startDate), formatDate(period.endDate));
        return text;
    }

    TestLedger file;
};

TEST_F(AccountDialogsTest, CreditsAreStoredAsTheyAreTyped)
{
    editCredit([&](QWidget& dialog, QTableView& grid) {
        EXPECT_FALSE(grid.isEnabled());
        fill(dialog, "txtCreditA", "999.6\n");
        EXPECT_EQ(textOf(dialog, "txtCreditA"), "1,000");
        click(dialog, "cmdAdd");
        type(dialog, "4a000\n010324\n");
        EXPECT_EQ(stored(), "1000; 4000 01/03/2024-01/01/2099");

        // The open end is edited as 01/01/99, and must not come back as 1999.
        type(dialog, " ");
        EXPECT_EQ(textOf(dialog, "txtCellMasked"), "01/01/99");
        type(dialog, "\n");
    });
    editCredit([&](QWidget& dialog, QTableView& grid) {
        EXPECT_EQ(cellText(grid, 0, 1) + ' ' + cellText(grid, 0, 2) + ' ' + cellText(grid, 0, 3),
                  "4,000 01/03/2024 01/01/2099");
        doubleClickCell(grid, 0, 1);
        fill(dialog, "txtCellMasked", "4500");
        screenshot(dialog, "credit-editor");
    });
    EXPECT_EQ(stored(), "1000; 4500 01/03/2024-01/01/2099") << "closing keeps what was being typed";
}

TEST_F(AccountDialogsTest, WrongCreditsAndDatesAreRefused)
{
    addStoredPeriods();
    const QString before = stored();
    editCredit([&](QWidget& dialog, QTableView& grid) {
        const struct {
            int column;
            const char* typed;
            const char* message;
        } cases[] = {{1, "999", "מסגרת אשראי ב' חייבת להיות גדולה או שווה למסגרת אשראי א'"},
                     {1, "9\b", "תקרת אשראי שגויה"},
                     {2, "3102", "תאריך שגוי"},
                     {2, "311224", "תאריך התחלה גדול/שווה לתאריך סיום"},
                     {3, "010624", "תאריך סיום קטן/שווה לתאריך התחלה"}};
        for (const auto& c : cases) {
            clickCell(grid, 1, c.column);
            type(dialog, c.typed);
            prompts.expect(c.message);
            clickCell(grid, 0, 1);
            EXPECT_EQ(focusName(dialog), "txtCellMasked");
            press(dialog, Qt::Key_Escape);
        }
        // Only the start date refuses a digit that no date could have; the end date is checked when it is left.
        clickCell(grid, 1, 3);
        type(dialog, "99");
        EXPECT_EQ(textOf(dialog, "txtCellMasked"), "99/");
        press(dialog, Qt::Key_Escape);

        prompts.expect("מסגרת אשראי א' חייבת להיות קטנה או שווה למסגרת אשראי ב'");
        fill(dialog, "txtCreditA", "6000");
        click(dialog, "cmdUpdateCreditA");
    });
    EXPECT_EQ(stored(), before);
}

TEST_F(AccountDialogsTest, AHalfFilledRowIsNeverStored)
{
    addStoredPeriods();
    const QString before = stored();
    editCredit([&](QWidget& dialog, QTableView& grid) {
        click(dialog, "cmdAdd");
        type(dialog, "7000");
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(grid.model()->rowCount(), 2);

        click(dialog, "cmdAdd");
        type(dialog, "7000");
        for (const auto& [answer, rows] : {std::pair{Answer::No, 3}, {Answer::Yes, 2}}) {
            EXPECT_FALSE(child(dialog, "cmdDelete").isEnabled());
            prompts.expect("בשורה החדשה חסרים פרטים", answer);
            press(dialog, Qt::Key_Up);
            EXPECT_EQ(grid.model()->rowCount(), rows);
            EXPECT_EQ(grid.currentIndex().row(), rows - 1);
            EXPECT_EQ(focusName(dialog) == "txtCellMasked", answer == Answer::No) << "No goes back into the cell";
        }
    });
    EXPECT_EQ(stored(), before);
}

TEST_F(AccountDialogsTest, TheEditorOpensAgainOnThePeriodLastStored)
{
    addStoredPeriods();
    editCredit([&](QWidget& dialog, QTableView& grid) {
        EXPECT_EQ(grid.currentIndex().row(), 0);
        clickCell(grid, 1, 1);
        type(dialog, "6000\n");
        clickCell(grid, 0, 1);
    });
    editCredit([&](QWidget&, QTableView& grid) { EXPECT_EQ(grid.currentIndex().row(), 1); });
}

TEST_F(AccountDialogsTest, APeriodStoredWithoutAStartDateHidesNoOtherPeriod)
{
    addStoredPeriods();
    file.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (9000, NULL, '2024-12-31')");
    EXPECT_EQ(stored(), "1000; 4000 01/03/2024-01/01/2099; 5000 01/06/2024-31/12/2024");
    EXPECT_EQ(CreditLines::load(file).creditOn(day("15/06/2024")), 5000);
}

TEST_F(AccountDialogsTest, TheClickedPeriodIsDeletedEvenWhenAnEditSortedTheRowsAgain)
{
    addStoredPeriods();
    editCredit([&](QWidget& dialog, QTableView& grid) {
        clickCell(grid, 1, 2);
        type(dialog, "010124");
        clickCell(grid, 0, 1);
        prompts.expect("למחוק את תקרת האשראי המסומנת", Answer::Yes);
        click(dialog, "cmdDelete");
    });
    EXPECT_EQ(stored(), "1000; 5000 01/01/2024-31/12/2024");
}

TEST_F(AccountDialogsTest, TheCurrencyIsStoredAsChosen)
{
    expectDialog("frmCurrency", [&](QWidget& dialog) {
        chooseItem(dialog, "cmbCurrency", "דולר ארה\"ב");
        screenshot(dialog, "currency");
        prompts.expect("המטבע התעדכן");
        click(dialog, "CmdSave");
    });
    CurrencyDialog(nullptr, services, file).run();
    EXPECT_EQ(file.value<QString>("SELECT currency FROM defaults"), "דולר ארה\"ב");
    EXPECT_EQ(textOf(CurrencyDialog(nullptr, services, file), "cmbCurrency"), "דולר ארה\"ב");

    expectDialog("frmCurrency", [&](QWidget& dialog) {
        child<QComboBox>(dialog, "cmbCurrency").setEditText("ג'וק");
        prompts.expect("המטבע התעדכן");
        click(dialog, "CmdSave");
    });
    CurrencyDialog(nullptr, services, file).run();
    EXPECT_EQ(file.value<QString>("SELECT currency FROM defaults"), "ג`וק");
}

TEST_F(AccountDialogsTest, AFactorReopensUnchangedAndMustBeAPositiveNumberThatFits)
{
    for (const double factor : {0.0, 3.7, -0.27, 0.00012345}) {
        expectDialog("frmConvert", [&](QWidget& dialog) { click(dialog, "cmdOK"); });
        EXPECT_EQ(ConvertDialog::choose(nullptr, services, factor), factor);
    }

    // The merged report shows a factor with four decimals, the rotated one as a whole number.
    expectDialog("frmConvert", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "txtMult"), "4.0000");
        click(dialog, "cmdCancel");
    });
    ConvertDialog::choose(nullptr, services, 4);
    expectDialog("frmConvert", [&](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "txtMult"), "4");
        screenshot(dialog, "convert");
        prompts.expect("ערך ההכפלה / חלוקה גדול מידי");
        fill(dialog, "txtMult", "1000\n");
        EXPECT_EQ(prompts.lastTitle(), " ");
        click(dialog, "optDiv");
        prompts.expect("יש למלא מספר");
        type(dialog, "\n");
        prompts.expect("יש למלא מספר חיובי");
        type(dialog, "0");
        click(dialog, "optNone");
        EXPECT_EQ(focusName(dialog), "txtDiv");
        type(dialog, "4\n");
    });
    EXPECT_EQ(ConvertDialog::choose(nullptr, services, 4, [](double factor) { return factor < 100; }), -4);

    // The rotated report reads a factor back as its whole number, and one that comes to 1 as none.
    for (const auto& [factor, shown] :
         {std::pair(2.5, "optMult 2"), std::pair(-3.5, "optDiv 4"), std::pair(1.4, "optNone "),
          // Every digit counts, however many.
          std::pair(12345678901.0, "optMult 12345678901")}) {
        expectDialog("frmConvert", [&, shown = shown](QWidget& dialog) {
            QString chosen;
            for (const char* option : {"optNone", "optMult", "optDiv"}) {
                if (child<QRadioButton>(dialog, option).isChecked())
                    chosen = option;
            }
            EXPECT_EQ(chosen + ' ' + textOf(dialog, "txtMult") + textOf(dialog, "txtDiv"), shown);
            click(dialog, "cmdCancel");
        });
        ConvertDialog::choose(nullptr, services, factor, [](double) { return true; });
    }
}

TEST_F(AccountDialogsTest, ABoxLeftForCancelMustStillHoldANumberButEscapeClosesTheDialog)
{
    expectDialog("frmConvert", [&](QWidget& dialog) {
        fill(dialog, "txtMult", "abc");
        // The press takes the focus from the box; the warning gives it back, and the release clicks nothing.
        QWidget& cancel = child(dialog, "cmdCancel");
        QTest::mousePress(&cancel, Qt::LeftButton);
        prompts.expect("יש למלא מספר");
        settle();
        QTest::mouseRelease(&cancel, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(focusName(dialog), "txtMult");
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ConvertDialog::choose(nullptr, services, 0), std::nullopt);
}

TEST_F(AccountDialogsTest, AnAccountIsChosenByOkOrADoubleClick)
{
    const auto answer = [](const std::function<void(QWidget&)>& script) {
        expectDialog("frmSelectAccount", script);
        return selectAccount(nullptr, {" 123-456 ", "789"}, "עסק");
    };
    EXPECT_EQ(answer([](QWidget& dialog) {
                  screenshot(dialog, "select-account");
                  click(dialog, "cmdOK");
              }),
              "123-456");
    EXPECT_EQ(answer([](QWidget& dialog) { doubleClickCell(child<QListWidget>(dialog, "List1"), 1, 0); }), "789");
    EXPECT_EQ(answer([](QWidget& dialog) { clickCaption(dialog, "בטל התאמה"); }), std::nullopt);
}

} // namespace
} // namespace pekova::test
