#include "classification/AutoPairing.h"
#include "core/FileLock.h"
#include "core/OpenFile.h"
#include "core/Password.h"
#include "entry/NewLines.h"
#include "entry/ui/AddLineDialog.h"
#include "entry/ui/TransferDialog.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"
#include "support/QtInput.h"
#include "support/TestLedger.h"
#include "support/Windows.h"
#include "widgets/DateBox.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace pekova::test {
namespace {

QString text(const QWidget& box)
{
    return box.property("text").toString();
}

/// Whether the box draws its kind's sign left of the number, as the ledger's grid does. The text stands at the right
/// of the box; the leftmost column of its ink is then the bar of a minus or a plus, much lower than the digits.
bool drawsSignOnTheLeft(QWidget& box)
{
    const QImage drawn = box.grab().toImage();
    std::vector<int> inkHeights;
    for (int x = drawn.width() / 2; x < drawn.width() - 2; ++x) {
        std::optional<int> top;
        int bottom = 0;
        for (int y = 2; y < drawn.height() - 2; ++y) {
            if (drawn.pixelColor(x, y).lightness() < 128) {
                top = top.value_or(y);
                bottom = y;
            }
        }
        if (top)
            inkHeights.push_back(bottom - *top + 1);
    }
    return !inkHeights.empty() && inkHeights.front() * 2 < std::ranges::max(inkHeights);
}

/// Whether the box shows its text whole. A line edit scrolls a text that it cannot show whole, so that its caret then
/// moves less from one end of the text to the other than the text is wide.
bool showsWhole(QLineEdit& box)
{
    const auto caretAt = [&box](int position) {
        box.setCursorPosition(position);
        // The box scrolls to its caret as it paints.
        box.repaint();
        return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    const int end = caretAt(static_cast<int>(box.text().size()));
    const int start = caretAt(0);
    return std::abs(end - start) >= box.fontMetrics().horizontalAdvance(box.text()) - 1;
}

using testing::ElementsAre;
using testing::IsEmpty;

class EntryDialogsTest : public ServicesTest {
protected:
    EntryDialogsTest()
    {
        a.addResetLine("31/12/2025", 5000);
        bReset = b.addResetLine("31/12/2025", 100);
    }

    bool addToB(const std::function<void(QWidget&)>& script)
    {
        expectDialog("frmAddLine", script);
        return showAddLineDialog(nullptr, services, b.path(), {&a, a.path()});
    }

    /// A line of the transfer's grid: its title row, which holds its file, and its cells, by the names of their boxes.
    struct TransferLine {
        QWidget& operator()(const QString& name) const
        {
            for (int column = 0; column < grid.columnCount(); ++column)
                if (QWidget* box = grid.cellWidget(row, column); box && box->objectName() == name)
                    return *box;
            throw std::runtime_error("No cell of the line is named " + name.toStdString());
        }

        QTableWidget& grid;
        int row;
        QWidget& title;
    };

    static TransferLine lineOf(QWidget& dialog, int index)
    {
        return {child<QTableWidget>(dialog, "msfg"), index == 0 ? 2 : 6,
                child(dialog, "frameTitle" + QString::number(index))};
    }

    bool transfer(const std::function<void(QWidget& dialog, TransferLine source, TransferLine target)>& script)
    {
        expectDialog("frmTransfer", [&](QWidget& dialog) {
            expectFileChoice(a.path());
            click(lineOf(dialog, 0).title, "cmdBrowse");
            expectFileChoice(b.path());
            click(lineOf(dialog, 1).title, "cmdBrowse");
            showWindow(dialog);
            script(dialog, lineOf(dialog, 0), lineOf(dialog, 1));
        });
        return showTransferDialog(nullptr, services, {&a, a.path()});
    }

    static QStringList added(const TestLedger& file, const QString& columns)
    {
        return file.rows("SELECT " + columns + " FROM pekova WHERE detail <> 'יתרה התחלתית' ORDER BY id");
    }
    bool isBLocked() const { return QFile::exists(lockPathOf(b.path())); }

    TestLedger a{"A.qdlx"};
    TestLedger b{"B.qdlx"};
    qint64 bReset = 0;
};

TEST_F(EntryDialogsTest, ALineIsTypedIntoAnotherFileBehindItsPassword)
{
    setFilePassword(b, "1234");
    prompts.expectPassword("1234");
    // Over the dialog, which closes after it.
    prompts.expect("השורה התווספה", Answer::Ok, [] { EXPECT_TRUE(findWindow("frmAddLine")); });
    EXPECT_TRUE(addToB([&](QWidget& dialog) {
        EXPECT_TRUE(isBLocked());
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal) << "only the window that opened it waits";
        type(dialog, "\n100326\n\n\nO'Neil\n\n1234.5\n");
        EXPECT_EQ(focusName(dialog), "txtMyType");
        EXPECT_EQ(textOf(dialog, "txtKind"), "-0");
        screenshot(dialog, "add-line");
        click(dialog, "cmdOk");
    }));
    EXPECT_THAT(added(b, "kind, date, origDate, detail, [out], TypeNum, confirm, comment, zee, refDate ISNULL"),
                ElementsAre("-0|2026-03-10|2026-03-10|O`Neil|1234.5|100001| | | |1"));
    EXPECT_EQ(a.count(), 1);
    EXPECT_FALSE(isBLocked());
}

TEST_F(EntryDialogsTest, OnlyOkKeepsTheLineAndItsSubtraction)
{
    const qint64 budget =
        b.add({.date = "31/03/2026", .amount = -1000, .more = {{"IndTzefi", 1}, {"realtzefi", 1000}}});
    b.set(budget, "TzefiID", budget);
    const auto subtractAnd = [&](const std::function<void(QWidget&)>& leave) {
        return addToB([&](QWidget& dialog) {
            fill(dialog, "txtDate", "100326");
            fill(dialog, "txtOut", "300");
            expectDialog("frmSelectBudgetLine", [&](QWidget& picker) {
                clickCell(child<QTableView>(picker, "msfgBudget"), 0, 2);
                prompts.expect("השורה החדשה תופחת");
                click(picker, "cmdOK");
            });
            click(dialog, "cmdSubt");
            expectDialog("frmAssociatedBudgetLine", [](QWidget& details) {
                EXPECT_EQ(textOf(details, "lblSum"), "700.00");
                EXPECT_FALSE(child(details, "cmdCancelSubtraction").isEnabled());
                click(details, "CmdExit");
            });
            click(dialog, "cmdSubt");
            leave(dialog);
        });
    };
    const QString columns = "CAST([out] AS INT), ifnull(CAST(realtzefi AS INT), '-'), ifnull(LinkTzefiID, '-')";
    EXPECT_FALSE(subtractAnd([](QWidget& dialog) { click(dialog, "cmdCancel"); }));
    EXPECT_THAT(added(b, columns), ElementsAre("1000|1000|-"));
    // Closing the window is no Cancel: what was written stays.
    EXPECT_TRUE(subtractAnd([](QWidget& dialog) { dialog.close(); }));
    EXPECT_THAT(added(b, columns), ElementsAre("700|700|-", "300|-|" + QString::number(budget)));
    b.exec("DELETE FROM pekova WHERE LinkTzefiID NOTNULL");
    b.exec("UPDATE pekova SET [out] = 1000, realtzefi = 1000 WHERE id = ?", budget);

    EXPECT_TRUE(subtractAnd([&](QWidget& dialog) {
        prompts.expect("השורה התווספה");
        click(dialog, "cmdOk");
    }));
    EXPECT_THAT(added(b, columns), ElementsAre("700|700|-", "300|-|" + QString::number(budget)));
}

TEST_F(EntryDialogsTest, ThePickerCutsLongDetailsAndProposesTheFirstFlaggedBudgetForEnter)
{
    const auto addBudget = [&](const QString& date, const QString& detail, bool isFlagged) {
        const qint64 id = b.add({.date = date,
                                 .amount = -1000,
                                 .detail = detail,
                                 .more = {{"IndTzefi", 1}, {"realtzefi", 1000}, {"IndAutoSelect", isFlagged}}});
        b.set(id, "TzefiID", id);
        return id;
    };
    addBudget("01/03/2026", "exactly twenty-five chars", false);
    // Before the new line, and still the one proposed: in another file the date plays no part.
    const qint64 proposed = addBudget("02/03/2026", "twenty-six characters long", true);
    addBudget("30/04/2026", "flagged too, but later on", true);
    addToB([&](QWidget& dialog) {
        fill(dialog, "txtDate", "100326");
        fill(dialog, "txtOut", "300");
        expectDialog("frmSelectBudgetLine", [&](QWidget& picker) {
            const auto& table = child<QTableView>(picker, "msfgBudget");
            EXPECT_EQ(cellText(table, 0, 2), "exactly twenty-five chars");
            EXPECT_EQ(cellText(table, 1, 2), "twenty-six characters ...");
            EXPECT_EQ(focusName(picker), "cmdOK");
            prompts.expect("השורה החדשה תופחת");
            press(picker, Qt::Key_Return);
        });
        click(dialog, "cmdSubt");
        prompts.expect("השורה התווספה");
        click(dialog, "cmdOk");
    });
    EXPECT_EQ(b.field<double>(proposed, "out"), 700);
}

TEST_F(EntryDialogsTest, TheTargetsOwnRulesClassifyTheLine)
{
    b.addType(101001, "דלק");
    saveAutoPairRules(b, {{"Fuel", Side::Expense, {Kind{Side::Expense, 2}, 101001}}});
    saveAutoPairMethod(b, AutoPairing::Method::Details, true);
    for (const QString detail : {"Fuel", "Fuel 2"}) {
        prompts.expect("השורה התווספה");
        addToB([&](QWidget& dialog) {
            type(dialog, "\n100326\n\n\n" + detail + "\n\n50");
            click(dialog, "cmdOk");
        });
    }
    EXPECT_THAT(added(b, "kind, TypeNum"), ElementsAre("-2|101001", "-0|100001"));
}

TEST_F(EntryDialogsTest, TheOpenFilesRulesClassifyALineAddedToItByTheirExactText)
{
    a.addType(101001, "דלק");
    saveAutoPairRules(a, {{"Fuel", Side::Expense, {Kind{Side::Expense, 2}, 101001}}});
    saveAutoPairMethod(a, AutoPairing::Method::Details, true);
    for (const QString detail : {"Fuel", "fuel"}) {
        prompts.expect("השורה התווספה");
        expectDialog("frmAddLine", [&](QWidget& dialog) {
            type(dialog, "\n100326\n\n\n" + detail + "\n\n50");
            click(dialog, "cmdOk");
        });
        EXPECT_TRUE(showAddLineDialog(nullptr, services, a.path(), {&a, a.path()}));
    }
    EXPECT_THAT(added(a, "kind, TypeNum"), ElementsAre("-2|101001", "-0|100001"));
}

TEST_F(EntryDialogsTest, AKindTakesThreeTypedCharactersAndAPickedKindOfThreeDigitsWhole)
{
    b.addKind("-100", "רכב");
    // The picker offers the kinds of the file that the line goes to.
    prompts.expect("השורה התווספה");
    addToB([&](QWidget& dialog) {
        type(dialog, "-100");
        EXPECT_EQ(textOf(dialog, "txtKind"), "-10");
        expectDialog("frmSelectKind", [](QWidget& picker) {
            auto& grid = child<QTableView>(picker, "fgKind");
            const auto rows = grid.model()->match(grid.model()->index(0, 1), Qt::DisplayRole, "100- רכב");
            ASSERT_EQ(rows.size(), 1);
            clickCell(grid, rows.front().row(), 1);
        });
        doubleClick(child(dialog, "txtKind"));
        EXPECT_EQ(textOf(dialog, "txtKind"), "-100");
        type(dialog, "\n100326\n\n\n\n\n50");
        click(dialog, "cmdOk");
    });
    EXPECT_THAT(added(b, "kind"), ElementsAre("-100"));
}

TEST_F(EntryDialogsTest, WrongInputIsRefusedAndAHistoryDateMovesTheResetMark)
{
    addToB([&](QWidget& dialog) {
        prompts.expect("יש למלא תאריך");
        click(dialog, "cmdOk");
        // The message shows over what was typed, which then goes.
        prompts.expect("התאריך אינו חוקי", Answer::Ok, [&] { EXPECT_EQ(textOf(dialog, "txtDate"), "31/02/26"); });
        fill(dialog, "txtDate", "310226\t");
        EXPECT_EQ(textOf(dialog, "txtDate"), "");
        EXPECT_EQ(focusName(dialog), "txtDate");
        // The calculator starts from the amount as it is shown.
        fill(dialog, "txtIn", "12.5");
        expectDialog("frmCalc", [&](QWidget& calc) {
            EXPECT_EQ(textOf(dialog, "txtIn"), "12.50");
            calc.close();
        });
        doubleClick(child(dialog, "txtIn"));
        child<QLineEdit>(dialog, "txtIn").clear();
        prompts.expect("הערך בסיווג אינו תואם את הרשימה");
        fill(dialog, "txtKind", "77\t");
        EXPECT_EQ(focusName(dialog), "txtKind");
        fill(dialog, "txtKind", "3\n");
        prompts.expect("לא תהיה מאוחרת מתאריך האיפוס", Answer::No);
        type(dialog, "311225\n");
        EXPECT_EQ(textOf(dialog, "txtDate"), "");
        EXPECT_EQ(focusName(dialog), "txtConfirmDate") << "a date given up is no refusal";
        prompts.expect("לא תהיה מאוחרת מתאריך האיפוס", Answer::Yes);
        fill(dialog, "txtDate", "311225\n");
        // Each leave of a date of history asks again; OK does not.
        prompts.expect("לא תהיה מאוחרת מתאריך האיפוס", Answer::Yes);
        child(dialog, "txtDate").setFocus();
        press(dialog, Qt::Key_Tab);
        prompts.expect("המספר בשדה ההכנסה אינו חוקי");
        fill(dialog, "txtIn", "abc\n");
        fill(dialog, "txtIn", "40\n");
        fill(dialog, "txtKind", "-3");
        prompts.expect("סיווג שלילי אינו יכול להשתייך להכנסה");
        click(dialog, "cmdOk");
        fill(dialog, "txtKind", "3");
        prompts.expect("השורה התווספה");
        click(dialog, "cmdOk");
    });
    EXPECT_THAT(added(b, "kind, TypeNum, zee"), ElementsAre("+3|500001|" + resetMarker));
    EXPECT_EQ(readResetMarks(b).size(), 1);
}

TEST_F(EntryDialogsTest, ALineAfterTheResetDateStillEndsTheBudgetsOfHistoryButKeepsTheirRemaindersAndLinks)
{
    const QVariantMap budget{{"IndTzefi", 1}, {"realtzefi", 200}, {"IndAutoSelect", 1}};
    const qint64 typed = b.add({.date = "01/12/2025", .amount = -200, .more = budget});
    b.set(typed, "TzefiID", typed);
    const qint64 linked = b.add({.date = "05/11/2025", .amount = -50, .more = {{"LinkTzefiID", typed}}});
    QVariantMap imported = budget;
    imported.insert("appTypeNum", 3);
    const qint64 fromImport = b.add({.date = "01/12/2025", .amount = -200, .more = imported});
    const qint64 forecast = b.add({.date = "01/04/2026", .amount = -200, .more = budget});
    prompts.expect("השורה התווספה");
    addToB([&](QWidget& dialog) {
        type(dialog, "\n100326\n\n\n\n\n50");
        click(dialog, "cmdOk");
    });
    const auto budgetOf = [&](qint64 id) {
        return b.rows(u"SELECT IndTzefi, IndAutoSelect, ifnull(TzefiID, '-'), ifnull(realtzefi, '-') FROM pekova "
                      u"WHERE id = %1"_s.arg(id));
    };
    // Another file's history only loses its budget flags, as its own window would find it.
    EXPECT_THAT(budgetOf(typed), ElementsAre("0|0|-|200"));
    EXPECT_EQ(b.rows(u"SELECT LinkTzefiID FROM pekova WHERE id = %1"_s.arg(linked)),
              QStringList{QString::number(typed)});
    EXPECT_THAT(budgetOf(fromImport), ElementsAre("1|1|-|200"));
    EXPECT_THAT(budgetOf(forecast), ElementsAre("1|1|-|200"));
    EXPECT_THAT(readResetMarks(b), ElementsAre(bReset));
}

TEST_F(EntryDialogsTest, ALineAddedElsewhereEndsTheBudgetsOfTheCallersHistoryToo)
{
    const QVariantMap budget{{"IndTzefi", 1}, {"realtzefi", 200}};
    const qint64 history = a.add({.date = "01/12/2025", .amount = -200, .more = budget});
    const qint64 forecast = a.add({.date = "01/04/2026", .amount = -200, .more = budget});
    const std::vector<qint64> marks = readResetMarks(a);
    const auto budgets = [&] { return a.rows("SELECT id FROM pekova WHERE IndTzefi ORDER BY id"); };
    const auto addAnd = [&](const char* button) {
        return addToB([&](QWidget& dialog) {
            fill(dialog, "txtDate", "100326");
            fill(dialog, "txtOut", "50");
            click(dialog, button);
        });
    };
    EXPECT_FALSE(addAnd("cmdCancel"));
    EXPECT_THAT(budgets(), ElementsAre(QString::number(history), QString::number(forecast)));

    prompts.expect("השורה התווספה");
    EXPECT_TRUE(addAnd("cmdOk"));
    EXPECT_THAT(budgets(), ElementsAre(QString::number(forecast)));
    EXPECT_EQ(readResetMarks(a), marks);
    EXPECT_EQ(added(b, "CAST([out] AS INT)"), QStringList{"50"});
}

TEST_F(EntryDialogsTest, AFailedInsertIsReportedAndTheDialogStays)
{
    b.exec("CREATE TRIGGER refuse BEFORE INSERT ON pekova BEGIN SELECT raise(ABORT, 'full'); END");
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        fill(dialog, "txtDate", "100326");
        prompts.expect("");
        click(dialog, "cmdOk");
        EXPECT_THAT(prompts.lastText(), testing::Ne("השורה התווספה"));
        EXPECT_TRUE(child(dialog, "txtDate").isEnabled());
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, ALockedOrReadOnlyFileOpensNoDialog)
{
    const auto holder = OpenFile::open(b.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
    prompts.expect("");
    prompts.expect("הקובץ : \nBפתוח לקריאה בלבד ולא ניתן להוסיף שורה לקובץ זה");
    EXPECT_FALSE(showAddLineDialog(nullptr, services, b.path()));

    DataFile readOnly(a.path(), DataFile::Access::ReadOnly);
    prompts.expect("כי הוא פתוח לקריאה בלבד");
    EXPECT_FALSE(showAddLineDialog(nullptr, services, a.path(), {&readOnly, a.path()}));
}

TEST_F(EntryDialogsTest, ArrowsAtTheEdgeOfAnEmptyFieldWalkTheRowButStayInADate)
{
    const struct {
        const char* from;
        Qt::Key key;
        const char* to;
    } cases[] = {
        {"txtKind", Qt::Key_Left, "txtDate"},
        {"txtKind", Qt::Key_Right, "txtMyType"},
        {"txtDate", Qt::Key_Left, "txtDate"},
        {"txtDate", Qt::Key_Right, "txtDate"},
        {"txtConfirmDate", Qt::Key_Left, "txtConfirmDate"},
        {"txtConfirm", Qt::Key_Right, "txtDate"},
        {"txtConfirm", Qt::Key_Left, "txtDetails"},
        {"txtOut", Qt::Key_Left, "txtMyType"},
        {"txtComment", Qt::Key_Left, "txtKind"},
        {"txtComment", Qt::Key_Right, "txtMyType"},
    };
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        showWindow(dialog);
        for (const auto& step : cases) {
            child(dialog, step.from).setFocus();
            press(dialog, step.key);
            EXPECT_EQ(focusName(dialog), step.to) << step.from << " " << step.key;
        }
        // A date takes no keys but those that edit it: Home leaves the caret at the end, and nothing is pasted.
        QGuiApplication::clipboard()->setText("ab");
        for (const char* name : {"txtDate", "txtConfirmDate"}) {
            fill(dialog, name, "1205");
            press(child(dialog, name), Qt::Key_Home);
            press(child(dialog, name), Qt::Key_V, Qt::ControlModifier);
            press(child(dialog, name), Qt::Key_Backspace);
            EXPECT_EQ(textOf(dialog, name), "12/0") << name;
            child<QLineEdit>(dialog, name).clear();
        }
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, ArrowsLeaveATextByTheCaretsPlaceInItAndAReferenceOrAnAmountAsANumber)
{
    const struct {
        const char* from;
        const char* text;
        int caret;
        Qt::Key key;
        const char* to;
    } cases[] = {
        {"txtConfirm", "אבג", 0, Qt::Key_Left, "txtDetails"}, {"txtConfirm", "אבג", 3, Qt::Key_Right, "txtDate"},
        {"txtConfirm", "123", 3, Qt::Key_Left, "txtConfirm"}, {"txtComment", "123", 3, Qt::Key_Left, "txtKind"},
        {"txtComment", "123", 0, Qt::Key_Right, "txtMyType"}, {"txtComment", "אבג", 0, Qt::Key_Left, "txtComment"},
        {"txtDetails", "abc", 3, Qt::Key_Left, "txtIn"},      {"txtIn", "100", 0, Qt::Key_Left, "txtOut"},
    };
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        showWindow(dialog);
        for (const auto& step : cases) {
            auto& box = child<QLineEdit>(dialog, step.from);
            box.setFocus();
            box.setText(step.text);
            box.setCursorPosition(step.caret);
            press(dialog, step.key);
            EXPECT_EQ(focusName(dialog), step.to) << step.from << " " << step.text << " " << step.key;
            box.clear();
        }
        // A whole selection, as entering gives, counts from its start.
        fill(dialog, "txtIn", "100\t");
        child(dialog, "txtIn").setFocus(Qt::TabFocusReason);
        press(dialog, Qt::Key_Left);
        EXPECT_EQ(focusName(dialog), "txtOut");
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, AnAmountLeftAgainTurnsAKindOfTheOtherSideToItsOwn)
{
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        showWindow(dialog);
        fill(dialog, "txtIn", "100\t");
        fill(dialog, "txtKind", "-3\t");
        EXPECT_EQ(textOf(dialog, "txtKind"), "-3");
        child(dialog, "txtIn").setFocus(Qt::TabFocusReason);
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(textOf(dialog, "txtKind"), "+3");
        EXPECT_EQ(textOf(dialog, "txtMyType"), "הכנסות לא מוגדר");
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, AClickIntoAFieldSelectsItsWholeText)
{
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        showWindow(dialog);
        for (const char* name : {"txtConfirm", "txtDetails", "txtIn", "txtComment"}) {
            fill(dialog, name, "12345\t");
            auto& box = child<QLineEdit>(dialog, name);
            click(box);
            settle();
            EXPECT_EQ(box.selectedText(), box.text()) << name;
        }
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, ATypesNameDeletedWithNoneChosenGivesTheUndefinedTypeOfTheLinesSide)
{
    b.addType(101001, "דלק");
    b.addKind("-7", "רכב");
    prompts.expect("השורה התווספה", Answer::Ok,
                   [&] { EXPECT_EQ(textOf(*findWindow("frmAddLine"), "txtMyType"), "הוצאות לא מוגדר"); });
    EXPECT_TRUE(addToB([&](QWidget& dialog) {
        showWindow(dialog);
        type(dialog, "\n100326\n\n\n\n\n10\n");
        auto& box = child<QLineEdit>(dialog, "txtMyType");
        const auto chooseFuel = [&] {
            expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "דלק\n"); });
            click(box);
            box.setFocus();
            settle();
        };
        chooseFuel();
        ASSERT_EQ(box.text(), "דלק");
        // Keys that type nothing, but the arrows, leave the box as it was.
        box.setCursorPosition(1);
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Insert})
            press(dialog, key);
        EXPECT_EQ(box.cursorPosition(), 1);
        EXPECT_EQ(box.text(), "דלק");
        box.selectAll();
        expectDialog("frmSelectType", [](QWidget& picker) { press(picker, Qt::Key_Escape); });
        press(dialog, Qt::Key_F12);
        EXPECT_EQ(box.text(), "דלק");

        // A deletion opens the picker on the type, whose name stays deleted unless a type is chosen.
        expectDialog("frmSelectType", [&](QWidget& picker) {
            EXPECT_EQ(box.text(), "");
            press(picker, Qt::Key_Return);
        });
        press(dialog, Qt::Key_Delete);
        EXPECT_EQ(box.text(), "דלק");
        box.setFocus();
        box.selectAll();
        expectDialog("frmSelectType", [](QWidget& picker) { press(picker, Qt::Key_Escape); });
        press(dialog, Qt::Key_Backspace);
        EXPECT_EQ(box.text(), "");
        // A kind picked then gives the box the undefined type of its side.
        expectDialog("frmSelectKind", [](QWidget& picker) {
            auto& grid = child<QTableView>(picker, "fgKind");
            const auto rows = grid.model()->match(grid.model()->index(0, 1), Qt::DisplayRole, "7- רכב");
            ASSERT_EQ(rows.size(), 1);
            clickCell(grid, rows.front().row(), 1);
        });
        doubleClick(child(dialog, "txtKind"));
        EXPECT_EQ(box.text(), "הוצאות לא מוגדר");

        // An amount shows the type again.
        chooseFuel();
        const auto deleteName = [&] {
            box.setFocus();
            settle();
            expectDialog("frmSelectType", [](QWidget& picker) { press(picker, Qt::Key_Escape); });
            press(dialog, Qt::Key_Delete);
            EXPECT_EQ(box.text(), "");
        };
        deleteName();
        fill(dialog, "txtOut", "20\t");
        EXPECT_EQ(box.text(), "דלק");
        deleteName();
        click(dialog, "cmdOk");
    }));
    EXPECT_THAT(added(b, "kind, TypeNum"), ElementsAre("-7|100001"));
}

TEST_F(EntryDialogsTest, DetailsAndCommentAreTypedFromTheLeftOnlyInEnglish)
{
    for (const auto& [language, direction] :
         {std::pair{"עברית", Qt::RightToLeft}, {"אנגלית", Qt::LeftToRight}, {"English", Qt::RightToLeft}}) {
        settings.setValue("misc", "PekovaLanguage", language);
        EXPECT_FALSE(addToB([&](QWidget& dialog) {
            for (const char* name : {"txtDetails", "txtComment"})
                EXPECT_EQ(child(dialog, name).layoutDirection(), direction) << language << " " << name;
            EXPECT_EQ(child(dialog, "txtConfirm").layoutDirection(), Qt::RightToLeft);
            for (const char* name : {"txtDate", "txtConfirmDate"})
                EXPECT_EQ(child<QLineEdit>(dialog, name).alignment() & Qt::AlignHorizontal_Mask,
                          Qt::AlignLeft | Qt::AlignAbsolute)
                    << name;
            click(dialog, "cmdCancel");
        }));
    }
}

TEST_F(EntryDialogsTest, TheRowFitsItsScreenAndKeepsTheStatedWidthsWhereTheScreenHasRoom)
{
    for (const int screen : {1024, 1366}) {
        QWidget owner;
        showOnScreen(owner, screen);
        expectDialog("frmAddLine", [&](QWidget& dialog) {
            showWindow(dialog);
            EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry())) << screen;
            type(dialog, "\n280828\n280828\n12345678\n\n\n1234567\n");
            EXPECT_EQ(textOf(dialog, "txtMyType"), "הוצאות לא מוגדר");
            for (const char* name : {"txtKind", "txtDate", "txtConfirmDate", "txtConfirm", "txtOut", "txtMyType"})
                EXPECT_TRUE(showsWhole(child<QLineEdit>(dialog, name))) << name << " on " << screen;
            // 315 twips high, as a row of the ledger.
            for (const char* name : {"txtKind", "txtDate", "txtDetails", "txtMyType"})
                EXPECT_EQ(child(dialog, name).height(), 21) << name;
            EXPECT_THAT(cutWidgets(dialog), IsEmpty());
            // Only the type has a button, within its box; the kind's picker and the calculator open by a double click.
            for (const QLineEdit* box : dialog.findChildren<QLineEdit*>(Qt::FindChildrenRecursively))
                EXPECT_EQ(box->findChildren<QToolButton*>().size(), box->objectName() == u"txtMyType"_s ? 1 : 0)
                    << box->objectName().toStdString();
            if (screen == 1366) {
                // The widths in twips; the details take the screen less 2,095 twips and the others.
                for (const auto& [name, twips] : {std::pair{"txtKind", 500},
                                                  {"txtDate", 1120},
                                                  {"txtConfirmDate", 1120},
                                                  {"txtConfirm", 1350},
                                                  {"txtIn", 1350},
                                                  {"txtOut", 1350},
                                                  {"txtMyType", 3350},
                                                  {"txtComment", 3000}})
                    EXPECT_EQ(child(dialog, name).width(), twips / 15) << name;
                int others = 0;
                for (const QLineEdit* box : dialog.findChildren<QLineEdit*>(Qt::FindChildrenRecursively))
                    if (box->objectName().startsWith(u"txt"_s) && box->objectName() != u"txtDetails"_s)
                        others += box->width();
                EXPECT_EQ(child(dialog, "txtDetails").width(), screen - 139 - others);
            }
            click(dialog, "cmdCancel");
        });
        EXPECT_FALSE(showAddLineDialog(&owner, services, b.path(), {&a, a.path()}));
    }
}

TEST_F(EntryDialogsTest, TheTransfersColumnsOfAScreenOfTwelveThousandTwipsKeepTheCommentWithinTheGrid)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(), 800) << "the test screen is 12,000 twips wide";
    // The transfer's columns of that screen leave the detail and the comment little room, and both stay within it.
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine, TransferLine) {
        auto& grid = child<QTableWidget>(dialog, "msfg");
        constexpr int comment = 8;
        EXPECT_LE(grid.columnViewportPosition(comment) + grid.columnWidth(comment), grid.viewport()->width());
        EXPECT_GE(grid.columnViewportPosition(comment), 0);
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, AFileWithTwoResetLinesIsReportedAndStillOpens)
{
    b.addResetLine("31/01/2026", 200);
    prompts.expect("number of ipus lines in DB is 2");
    EXPECT_FALSE(addToB([&](QWidget& dialog) {
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None) << "a plain box";
        EXPECT_EQ(prompts.lastTitle(), " ") << "without a title of its own";
        click(dialog, "cmdCancel");
    }));

    // The transfer names the end whose file it is.
    prompts.expect("number of ipus lines in DB 1 is 2");
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine, TransferLine target) {
        EXPECT_EQ(textOf(target.title, "TxtFileName"), "B");
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, AFileWithoutTypesIsReportedAndNoTypeCanBeChosenForIt)
{
    b.exec("DELETE FROM types");
    prompts.expect("error: no types in file 1");
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine, TransferLine target) {
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Error);
        EXPECT_EQ(prompts.lastTitle(), " ");
        EXPECT_EQ(textOf(target.title, "TxtFileName"), "B");
        prompts.expect("לא ניתן לשנות סוג לפני שנבחר קובץ");
        click(target("txtMyType"));
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, ATransferWritesTheSameAmountToBothFiles)
{
    EXPECT_TRUE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        EXPECT_FALSE(child(dialog, "cmdOk").isEnabled());
        EXPECT_EQ(dialog.focusWidget(), &source("txtKind"));
        EXPECT_EQ(text(source("txtKind")) + ' ' + text(target("txtKind")), "0- 0+");
        // A kind emptied before it was ever left stays empty, and the undefined one is written. It takes no typing.
        type(dialog, "3\n");
        press(dialog, Qt::Key_Delete);
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(text(source("txtKind")), "");
        fill(source("txtDate"), "100326\n");
        // The date opens as it is typed; Escape gives the cell back its text.
        source("txtDate").setFocus();
        type(dialog, "\n");
        EXPECT_EQ(text(source("txtDate")), "10/03/26");
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(text(source("txtDate")), "10/03/2026");
        fill(source("txtOut"), "7\n");
        fill(target("txtIn"), "\b\n");
        EXPECT_EQ(text(source("txtOut")), "0.00");
        // Worked out in an open cell, an amount stays the cell's own until the cell is left.
        target("txtIn").setFocus();
        type(dialog, "80");
        expectDialog("frmCalc", [](QWidget& calculator) {
            type(calculator, "*2=");
            clickCaption(calculator, "אישור");
        });
        doubleClick(target("txtIn"));
        EXPECT_EQ(text(target("txtIn")) + ' ' + text(source("txtOut")), "160.00 0.00");
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(text(target("txtIn")) + ' ' + text(source("txtOut")), "160.00 160.00");
        fill(target("txtIn"), "1234.5\n");
        EXPECT_EQ(text(source("txtOut")), "1,234.50");
        // The other side's zero can be emptied; 0 is written.
        source("txtIn").setFocus();
        press(dialog, Qt::Key_Delete);
        EXPECT_EQ(text(source("txtIn")), "");
        screenshot(dialog, "transfer");
        // Over the dialog, which closes after it.
        prompts.expect("בוצע בהצלחה", Answer::Ok, [] { EXPECT_TRUE(findWindow("frmTransfer")); });
        click(dialog, "cmdOk");
    }));
    const QString columns = "kind, date, [in] - [out], detail, TypeNum, total, [like-total]";
    EXPECT_THAT(added(a, columns), ElementsAre("-0|2026-03-10|-1234.5|העברה ל: B|100001|0|0"));
    EXPECT_THAT(added(b, columns), ElementsAre("+0|2026-03-10|1234.5|העברה מ: A|500001|0|0"));
    EXPECT_FALSE(isBLocked());
}

TEST_F(EntryDialogsTest, ATransfersKindsDrawTheirSignsOnTheLeftAsTheLedgerDoes)
{
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, 1); });
        doubleClick(source("txtKind"));
        for (QWidget* kind : {&source("txtKind"), &target("txtKind")})
            EXPECT_TRUE(drawsSignOnTheLeft(*kind)) << text(*kind).toStdString();
        EXPECT_EQ(text(source("txtKind")) + ' ' + text(target("txtKind")), "3- 0+");
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, AKindOfTheWrongSideGivesBackTheKindLastTakenAndNoneBeforeTheFirst)
{
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine) {
        auto& kind = static_cast<QLineEdit&>(source("txtKind"));
        const auto leaveWith = [&](const QString& text) {
            kind.setFocus();
            kind.setText(text);
            prompts.expect("סיווג חיובי אינו יכול להשתייך להוצאה");
            press(dialog, Qt::Key_Tab);
        };
        leaveWith("5+");
        EXPECT_EQ(kind.text(), "");
        EXPECT_EQ(dialog.focusWidget(), &kind);

        expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, 1); });
        doubleClick(kind);
        ASSERT_EQ(kind.text(), "3-");
        leaveWith("5+");
        EXPECT_EQ(kind.text(), "3-");
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, ATransferTextThatIsTooLongIsCutAfterAMessage)
{
    EXPECT_TRUE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        fill(source("txtDate"), "100326\n");
        fill(source("txtOut"), "50\n");
        // A paste, too, goes into the box whole.
        auto& details = static_cast<QLineEdit&>(source("txtDetails"));
        fill(source("txtDetails"), "");
        QGuiApplication::clipboard()->setText(QString(200, u'ד'));
        press(details, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(details.text().size(), 200);
        prompts.expect("הערך בטור הפירוט ארוך מדי. האורך המירבי המותר הוא 150 אותיות. הערך יקוצר");
        press(details, Qt::Key_Tab);
        EXPECT_EQ(details.text(), QString(150, u'ד'));
        // Leaving it again without a change says nothing.
        details.setFocus();
        press(details, Qt::Key_Tab);
        prompts.expect("הערך בטור ההערה ארוך מדי. האורך המירבי המותר הוא 150 אותיות. הערך יקוצר");
        fill(target("txtComment"), QString(151, u'x') + u'\t');
        prompts.expect("בוצע בהצלחה");
        click(dialog, "cmdOk");
    }));
    EXPECT_THAT(added(a, "length(detail), length(comment)"), ElementsAre("150|1"));
    EXPECT_THAT(added(b, "length(comment)"), ElementsAre("150"));
}

TEST_F(EntryDialogsTest, TabAndTheArrowsWalkFromTheSourcesLastBoxToTheTargetsKindAndBackAndStopAtEitherEnd)
{
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        const auto after = [&](QWidget& box, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            box.setFocus();
            press(dialog, key, modifiers);
            return dialog.focusWidget();
        };
        for (const auto& [next, previous] : {std::pair(Qt::Key_Tab, Qt::Key_Backtab), {Qt::Key_Left, Qt::Key_Right}}) {
            const Qt::KeyboardModifiers back = previous == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            EXPECT_EQ(after(source("txtComment"), next), &target("txtKind"));
            EXPECT_EQ(after(target("txtKind"), previous, back), &source("txtComment"));
            EXPECT_EQ(after(target("txtComment"), next), &target("txtComment"));
            EXPECT_EQ(after(source("txtKind"), previous, back), &source("txtKind"));
        }
        // An arrow leaves a box whatever the place of its caret.
        fill(source("txtDetails"), "abc");
        EXPECT_EQ(after(source("txtDetails"), Qt::Key_Right), &source("txtConfirmDate"));
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, TheTransferIsAGridOfTwoLinesUnderTheirFilesWhoseCurrentCellIsBlack)
{
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        QTableWidget& grid = source.grid;
        ASSERT_EQ(grid.rowCount(), 7);
        ASSERT_EQ(grid.columnCount(), 9);
        const QStringList captions{"סיווג", "תאריך", "אסמכתא", "תאריך אסמכתא", "פירוט",
                                   "הכנסה", "הוצאה", "סוג",    "הערה"};
        for (int row : {1, 5}) {
            QStringList shown;
            for (int column = 0; column < 9; ++column)
                shown << grid.item(row, column)->text();
            EXPECT_EQ(shown, captions) << row;
        }
        EXPECT_EQ(grid.cellWidget(0, 0), &source.title);
        EXPECT_EQ(grid.cellWidget(4, 0), &target.title);
        EXPECT_EQ(textOf(source.title, "lblTransfer") + textOf(target.title, "lblTransfer"),
                  "העברה מחשבון:העברה לחשבון:");
        EXPECT_EQ(grid.cellWidget(3, 0)->objectName(), "frameSeparator");

        // The current cell is black, with its text in white, until typing opens it. Seen on the left of the cell,
        // where no text of the right-to-left window reaches.
        const auto backgroundOf = [](QWidget& cell) { return cell.grab().toImage().pixelColor(4, cell.height() / 2); };
        QWidget& details = source("txtDetails");
        EXPECT_EQ(backgroundOf(details), Qt::white);
        // Beside its file, the title row too.
        const int overDate = grid.columnViewportPosition(1) + grid.columnWidth(1) / 2;
        QTest::mouseClick(&target.title, Qt::LeftButton, {}, {overDate - target.title.x(), 5});
        EXPECT_EQ(dialog.focusWidget(), &target("txtDate"));
        // The gap below the source's line belongs to it.
        QWidget& gap = child(dialog, "frameSeparator");
        QTest::mouseClick(&gap, Qt::LeftButton, {}, {overDate - gap.x(), gap.height() / 2});
        EXPECT_EQ(dialog.focusWidget(), &source("txtDate"));
        clickCell(grid, 1, 4);
        EXPECT_EQ(dialog.focusWidget(), &details) << "a caption lands on its line";
        EXPECT_EQ(backgroundOf(details), QColor(1, 0, 0));
        screenshot(dialog, "transfer-grid");
        type(dialog, "abc");
        EXPECT_EQ(backgroundOf(details), Qt::white);
        EXPECT_EQ(text(details), "abc");

        // Home and End go to the ends of the line; Delete empties a cell; Enter opens it on its text, and in an open
        // cell goes on.
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(text(details), "העברה ל: B");
        press(dialog, Qt::Key_End);
        EXPECT_EQ(dialog.focusWidget(), &source("txtComment"));
        press(dialog, Qt::Key_Home);
        EXPECT_EQ(dialog.focusWidget(), &source("txtKind"));
        fill(target("txtConfirm"), "12\t");
        press(dialog, Qt::Key_Home);
        EXPECT_EQ(dialog.focusWidget(), &target("txtKind"));
        target("txtConfirm").setFocus();
        type(dialog, "\n3");
        EXPECT_EQ(text(target("txtConfirm")), "312") << "a text is opened at its start";
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(text(target("txtConfirm")), "12");
        press(dialog, Qt::Key_Delete);
        EXPECT_EQ(text(target("txtConfirm")), "");
        // In an open cell too, Delete empties it, and closes it.
        type(dialog, "45\n");
        target("txtConfirm").setFocus();
        type(dialog, "\n");
        press(dialog, Qt::Key_Delete);
        EXPECT_EQ(text(target("txtConfirm")), "");
        press(dialog, Qt::Key_Home);
        EXPECT_EQ(dialog.focusWidget(), &target("txtKind"));
        target("txtConfirm").setFocus();
        type(dialog, "\n\n");
        EXPECT_EQ(dialog.focusWidget(), &target("txtConfirmDate"));

        // A kind of the wrong side is refused in its picker, which opens again; a kind that is taken moves on.
        expectDialog("frmSelectKind", [&](QWidget& picker) {
            prompts.expect("סיווג חיובי אינו יכול להשתייך להוצאה");
            clickCell(child<QTableView>(picker, "fgKind"), 5, 0);
        });
        expectDialog("frmSelectKind", [](QWidget& picker) { clickCell(child<QTableView>(picker, "fgKind"), 3, 1); });
        doubleClick(source("txtKind"));
        EXPECT_EQ(text(source("txtKind")), "3-");
        EXPECT_EQ(dialog.focusWidget(), &source("txtDate"));

        // A date takes no keys but those that edit it: Home leaves the caret at the end, and nothing is pasted. A paste
        // on the cell opens it on its own date.
        auto& date = static_cast<DateBox&>(source("txtDate"));
        const OptionalDate before = date.date();
        QGuiApplication::clipboard()->setText("ab");
        press(dialog, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(date.date(), before);
        press(dialog, Qt::Key_Escape);
        type(dialog, "1205");
        press(dialog, Qt::Key_Home);
        press(dialog, Qt::Key_V, Qt::ControlModifier);
        press(dialog, Qt::Key_Backspace);
        EXPECT_EQ(text(date), "12/0");
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(date.date(), before);

        // The other side's amount can be the current cell, but takes no typing and opens no calculator.
        details.setFocus();
        type(dialog, "\t7\b");
        EXPECT_EQ(dialog.focusWidget(), &source("txtIn"));
        EXPECT_EQ(text(source("txtIn")), "0.00");
        doubleClick(source("txtIn"));
        type(dialog, "\t\n");
        EXPECT_EQ(dialog.focusWidget(), &source("txtOut"));
        press(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "an open cell that did not change closes, and not the window";
        press(dialog, Qt::Key_Escape);
    }));
}

TEST_F(EntryDialogsTest, ATransfersTypeChosenByEnterOrTheMouseWaitsInItsBoxForTabAndIsWrittenByOk)
{
    b.addType(501001, "מענק");
    b.addType(501002, "ריבית");
    // A type just chosen shows its category, as the ledger does when asked to; its cell, once left, its own name.
    settings.setFlag("misc", "useCategPrefix", true);
    EXPECT_TRUE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        fill(source("txtDate"), "100326\n");
        fill(source("txtOut"), "50\n");
        auto& typeBox = target("txtMyType");
        expectDialog("frmSelectType", [](QWidget& picker) { type(picker, "ריב\n"); });
        click(typeBox);
        EXPECT_EQ(dialog.focusWidget(), &typeBox);
        EXPECT_EQ(text(typeBox), "הכנסות מהעסק: ריבית");
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), &target("txtComment"));
        EXPECT_EQ(text(typeBox), "ריבית");

        // The first click on a type after a choice only lands there.
        click(typeBox);
        EXPECT_EQ(dialog.focusWidget(), &typeBox);
        expectDialog("frmSelectType", [](QWidget& picker) {
            auto& list = child<QListWidget>(picker, "t1");
            doubleClickCell(list, list.row(list.findItems("מענק", Qt::MatchContains).first()), 0);
        });
        click(typeBox);
        EXPECT_EQ(dialog.focusWidget(), &typeBox);
        click(typeBox);
        prompts.expect("בוצע בהצלחה");
        click(dialog, "cmdOk");
    }));
    EXPECT_THAT(added(b, "TypeNum"), ElementsAre("501001"));
}

TEST_F(EntryDialogsTest, AnEndWhoseFilesPasswordIsNotGivenHasNoFileAndALockedOneKeepsItsOwn)
{
    TestLedger c("C.qdlx");
    c.addResetLine("31/12/2025", 0);
    setFilePassword(c, "1234");
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        fill(source("txtDate"), "100326\n");
        fill(source("txtOut"), "50\n");
        EXPECT_TRUE(child(dialog, "cmdOk").isEnabled());

        auto holder = OpenFile::open(c.path(), prompts, {.mode = OpenFile::Mode::WriteOrRefuse});
        prompts.expect("");
        expectFileChoice(c.path());
        click(target.title, "cmdBrowse");
        EXPECT_EQ(textOf(target.title, "TxtFileName"), "B");
        EXPECT_TRUE(isBLocked());
        holder.reset();

        prompts.expectPassword(std::nullopt);
        expectFileChoice(c.path());
        click(target.title, "cmdBrowse");
        EXPECT_EQ(textOf(target.title, "TxtFileName"), "");
        // Without a file the end has no lists: its pickers say so, and none opens; nor does a key on its kind.
        prompts.expect("לא ניתן לשנות סיווג לפני שנבחר קובץ");
        doubleClick(target("txtKind"));
        prompts.expect("לא ניתן לשנות סיווג לפני שנבחר קובץ");
        type(dialog, "5");
        EXPECT_EQ(text(target("txtKind")), "0+");
        prompts.expect("לא ניתן לשנות סוג לפני שנבחר קובץ");
        click(target("txtMyType"));
        EXPECT_FALSE(child(dialog, "cmdOk").isEnabled());
        EXPECT_FALSE(isBLocked());
        EXPECT_FALSE(QFile::exists(lockPathOf(c.path())));
        click(dialog, "cmdCancel");
    }));
}

TEST_F(EntryDialogsTest, EscapeGivesAChangedTransferFieldBackItsTextAndOnlyThenCloses)
{
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine) {
        fill(source("txtConfirm"), "12\n");
        source("txtConfirm").setFocus();
        type(dialog, "345");
        press(dialog, Qt::Key_Escape);
        EXPECT_EQ(text(source("txtConfirm")), "12");
        EXPECT_TRUE(dialog.isVisible());
        press(dialog, Qt::Key_Escape);
    }));
}

TEST_F(EntryDialogsTest, ATransferIsRefusedOnAResetDateAndWithinOneFile)
{
    b.set(bReset, "date", day("10/03/2026"));
    EXPECT_FALSE(transfer([&](QWidget& dialog, TransferLine source, TransferLine target) {
        fill(source("txtDate"), "100326\n");
        fill(source("txtOut"), "50");
        EXPECT_FALSE(child(dialog, "cmdOk").isEnabled()) << "typing alone does not enable OK";
        type(dialog, "\n");
        // The cursor is on the target's date while the message names its file.
        prompts.expect("קובץ היעד:\n10/03/2026", Answer::Ok,
                       [&] { EXPECT_EQ(dialog.focusWidget(), &target("txtDate")); });
        click(dialog, "cmdOk");
        expectFileChoice(b.path());
        click(source.title, "cmdBrowse");
        EXPECT_EQ(dialog.focusWidget(), &target("txtDate")) << "back on the cell that it stood on";
        prompts.expect("קובץ המקור הוא גם קובץ היעד");
        click(dialog, "cmdOk");
        click(dialog, "cmdCancel");
    }));
    EXPECT_EQ(a.count() + b.count(), 2);
    EXPECT_FALSE(isBLocked());
}

TEST_F(EntryDialogsTest, ATransferThatTheTargetRefusesLeavesTheSourceAlone)
{
    const Line expense{.kind = Kind{Side::Expense, 0}, .date = day("10/03/2026"), .out = 5};
    const Line income{.kind = Kind{Side::Income, 0}, .date = day("10/03/2026"), .in = 5};
    b.exec("CREATE TRIGGER refuse BEFORE INSERT ON pekova BEGIN SELECT raise(ABORT, 'full'); END");
    EXPECT_THROW(writeTransfer(clock, a, expense, b, income), Failure);
    EXPECT_THAT(added(a, "id"), IsEmpty());

    // A deferred constraint of the target makes the one commit of both files fail.
    a.exec("PRAGMA foreign_keys = ON");
    for (const char* sql :
         {"DROP TRIGGER refuse", "CREATE TABLE orphan (line REFERENCES pekova (id) DEFERRABLE INITIALLY DEFERRED)",
          "CREATE TRIGGER late AFTER INSERT ON pekova BEGIN INSERT INTO orphan VALUES (-5); END"})
        b.exec(sql);
    EXPECT_THROW(writeTransfer(clock, a, expense, b, income), Failure);
    EXPECT_EQ(a.count() + b.count(), 2);
}

} // namespace
} // namespace pekova::test
