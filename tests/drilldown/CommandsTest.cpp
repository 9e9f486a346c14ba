#include "drilldown/PopupTest.h"

namespace pekova::test {
namespace {

using Step = SyncLines::Step;

class CommandsTest : public PopupTest {
protected:
    CommandsTest()
    {
        // Of the wrong side, so that the review of bad lines lists it too.
        line = file.add({.date = "05/03/2024", .amount = -70, .typeNum = 500001, .more = {{"zee", "coord1"}}});
    }

    /// The menu of a line, each item followed by "-" when it is greyed.
    static QString menuItems(Popup popup)
    {
        QStringList items;
        for (const QAction* action : lineMenuOf(popup.grid(), 0, toInt(LedgerColumn::Details)).actions()) {
            if (!action->isSeparator())
                items << action->objectName().sliced(3) + (action->isEnabled() ? "" : "-");
        }
        popup.window.findChild<QMenu*>("mnuContext")->close();
        return items.join(u' ');
    }

    qint64 line = 0;
};

TEST_F(CommandsTest, EveryRoleListsTheSameMenuAndGreysWhatItRefuses)
{
    const QString colours = " OwnForeColor OwnBackColor ClearOwnColors";
    const struct Case {
        PopupQuery query;
        QString items;
    } cases[] = {
        {ReportLines{.from = day("01/03/2024"), .to = day("31/03/2024"), .side = Side::Expense},
         "BackToMain- AddLine Duplicate Delete Refresh Move MoveToIgnoreAlways AutoPair-" + colours},
        {BadLines{}, "BackToMain- AddLine- Duplicate- Delete Refresh- Move- MoveToIgnoreAlways AutoPair-" + colours},
        {SyncLines{.step = Step::UnmatchedBankLines, .ids = {{line}}},
         "BackToMain- AddLine- Duplicate- Delete Refresh- Move- Subt MoveToIgnoreAlways AutoPair" + colours},
        {SyncLines{.ids = {{line}}, .balancingLineId = line},
         "BackToMain- AddLine- Duplicate- Delete Refresh- Move- MoveToIgnoreAlways AutoPair-" + colours},
    };
    for (const Case& each : cases) {
        show(each.query, [&](Popup popup) {
            EXPECT_EQ(menuItems(popup), each.items) << each.query.index();
            popup.click("cmdCancel");
        });
    }
    // Deleting is always offered, and where the role keeps its lines it does nothing.
    const int lines = file.count();
    show(cases[3].query, [&](Popup popup) {
        choose(lineMenuOf(popup.grid(), 0, toInt(LedgerColumn::Details)), "mnuDelete");
        EXPECT_EQ(file.count(), lines);
        popup.click("cmdCancel");
    });
    // Moving and subtracting have their keys, as in the main window.
    show(cases[2].query, [&](Popup popup) {
        QMenu& menu = lineMenuOf(popup.grid(), 0, toInt(LedgerColumn::Details));
        EXPECT_EQ(child<QAction>(menu, "mnuSubt").text(), "ה&פחת מתקציב");
        EXPECT_EQ(child<QAction>(menu, "mnuMove").text(), "ה&עבר");
        menu.close();
        popup.click("cmdCancel");
    });
}

TEST_F(CommandsTest, ARuleAddedFromAnUnmatchedBankLineWarnsThatItWaitsForTheReconciliation)
{
    file.exec("UPDATE pekova SET detail = 'פז'");
    show(SyncLines{.step = Step::UnmatchedBankLines, .ids = {{line}}}, [&](Popup popup) {
        expectDialog("frmEditAutoPair", [](QWidget& editor) { click(editor, "cmdOk"); });
        prompts.expect("שים לב!!! השינויים יכנסו לתוקף רק לאחר סיום התאמת בנק");
        choose(lineMenuOf(popup.grid(), 0, toInt(LedgerColumn::Details)), "mnuAutoPair");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        popup.click("cmdCancel");
    });
}

TEST_F(CommandsTest, TheBudgetLineIsOfferedByTheReportsOfKindsAndTypesButNotForADayNorBehindASummaryInAWindow)
{
    addSummary();
    using enum ReportLines::Style;
    const std::pair<PopupQuery, bool> cases[] = {
        {ReportLines{.style = ByKind, .from = day("01/03/2024"), .to = day("31/03/2024")}, true},
        {ReportLines{.style = ByType, .from = day("01/03/2024"), .to = day("31/03/2024")}, true},
        {ReportLines{.style = DayExpenses, .from = day("05/03/2024")}, false},
        {ReportLines{.style = DayLines, .from = day("05/03/2024")}, false},
        {SummaryLines{7}, false},
    };
    for (const auto& [query, isOffered] : cases) {
        show(query, [&](Popup popup) {
            EXPECT_EQ(popup.window.findChild<QWidget*>("uctlBudget") != nullptr, isOffered) << query.index();
            popup.click("cmdCancel");
        });
    }
    // As the process's own window the rows behind a summary offer it.
    context.isProcessWindow = true;
    show(SummaryLines{7}, [&](Popup popup) {
        EXPECT_NE(popup.window.findChild<QWidget*>("uctlBudget"), nullptr);
        popup.click("cmdCancel");
    });
}

TEST_F(CommandsTest, TheButtonsBesideOkAreOnlyOkAndCancel)
{
    // The lines of one link show the delete button, but may not lose a line.
    show(SyncLines{.ids = {{line}}, .balancingLineId = line}, [&](Popup popup) {
        EXPECT_FALSE(child(popup.window, "uctlDelete").isEnabled());
        EXPECT_EQ(popup.commands(), "Refresh Print SaveTo Help");
        QStringList buttons;
        for (const QPushButton* button : popup.window.findChildren<QPushButton*>()) {
            if (button->isVisible() && button->parentWidget()->objectName() != "frameGeneralTaskpane")
                buttons << button->objectName();
        }
        EXPECT_THAT(buttons, testing::UnorderedElementsAre("cmdOk", "cmdCancel"));
        // Nor does the title bar offer a close box.
        EXPECT_FALSE(popup.window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        popup.click("cmdCancel");
    });
}

} // namespace
} // namespace pekova::test
