#include "core/Password.h"
#include "files/DemoLedger.h"
#include "files/ServerAnswers.h"
#include "import/ImportSources.h"
#include "ledger/ui/NavigationStrip.h"
#include "mainwindow/RibbonPage.h"
#include "mainwindow/ui/Menus.h"
#include "mainwindow/ui/PaneRequests.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/TextFile.h"
#include "platform/Trace.h"
#include "support/Grids.h"
#include "support/MainWindowTest.h"
#include "support/Reports.h"
#include "widgets/Icons.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>

namespace pekova::test {
namespace {

using RibbonTest = MainWindowTest;
using testing::ElementsAre;

TEST_F(RibbonTest, EveryTabFitsASmallScreenAndEveryButtonHasItsIcon)
{
    createDemoLedger(inHome("הדגמה.qdlx"), clock.today());
    open("0 2 normal", inHome("הדגמה.qdlx"));
    Ribbon& ribbon = window->ribbon();
    EXPECT_EQ(ribbon.height(), 119);
    EXPECT_THAT(pageTexts(ribbon, ".tab"), ElementsAre("קובץ", "כללי", "חתכים", "דוחות", "התאמת בנק", "יבוא נתונים1",
                                                       "יבוא נתונים2", "יבוא נתונים3", "אפשרויות"));
    // The test screen is 800 pixels wide: the history stands last in the options.
    EXPECT_THAT(pageTexts(ribbon, ".group_text"),
                ElementsAre("חיפוש והחלפה", "איפוס", "תקציב", "פעולות קבועות", "צבעים ידניים", "יבוא מאקסל"));
    for (const RibbonTab& tab : ribbonLayout(window->screen()->geometry().width())) {
        pressRibbon(tab.id);
        EXPECT_TRUE(ribbonShows("#" + tab.id + ".checked"));
        const QString overflows = "[...document.querySelectorAll('.container, .button')].some(e => "
                                  "e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)";
        EXPECT_FALSE(evaluate(ribbon, overflows).toBool()) << tab.id.toStdString();
        screenshot(*window, "main-1366-" + tab.id);
    }
    const QString glyphs = "[...document.querySelectorAll('.glyph')].map(e => e.dataset.glyph)";
    for (const QString& glyph : evaluate(ribbon, glyphs).toStringList())
        EXPECT_TRUE(hasGlyph(glyph)) << glyph.toStdString();

    pressRibbon("tab_general");
    waitForPage(fileMenu());
    screenshot(*window, "main-1366-file");
    window->resize(1920, 1080);
    pressRibbon("tab_options");
    screenshot(*window, "main-1920");
    screenshot(lineMenu(3, Column::Details), "main-line-menu");
}

TEST_F(RibbonTest, AButtonActsAsTheMouseButtonGoesDownAndATabOnItsClick)
{
    addShop();
    open();
    QWidget& menu = child(*window, "wbFileManager");
    EXPECT_TRUE(pressInPage(window->ribbon(), "#tab_file", [&] { return menu.isVisible(); }));
    pressRibbon("tab_file");
    EXPECT_FALSE(pressInPage(
        window->ribbon(), "#tab_reports", [&] { return ribbonShows("#tab_reports.checked"); }, 500));
    EXPECT_TRUE(waitUntil([&] { return ribbonShows("#tab_reports.checked"); }));
}

TEST_F(RibbonTest, TheFileMenuHasTheFocusAndOnlyThePressThatTookItAwayDoesNotReopenIt)
{
    addShop();
    open();
    QWidget& menu = child(*window, "wbFileManager");
    pressRibbon("tab_file");
    ASSERT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.isAncestorOf(QApplication::focusWidget()) || menu.hasFocus());
    // The page takes no keys, Escape neither.
    press(*window, Qt::Key_Escape);
    EXPECT_TRUE(menu.isVisible());
    // Two pixels in from the window's right edge, six above the navigation strip.
    EXPECT_EQ(std::pair(menu.geometry().right(), menu.geometry().bottom()),
              std::pair(window->rect().right() - 2, window->pane().navigation().y() - 7));

    // A click into the ledger takes the focus away and the menu with it; the tab opens it again at once.
    select(2, Column::Details);
    EXPECT_FALSE(menu.isVisible());
    pressRibbon("tab_file");
    EXPECT_TRUE(menu.isVisible());

    // The press on the tab itself takes the menu away, and its click only ends that.
    clickInPage(window->ribbon(), "#tab_file");
    EXPECT_FALSE(menu.isVisible());
    pressRibbon("tab_file");
    EXPECT_TRUE(menu.isVisible());

    // Pressed while the menu is shown, the tab closes it and the ledger has the cursor again.
    pressRibbon("tab_file");
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(grid().hasFocus());
}

TEST_F(RibbonTest, TheTargetDatesIdOnlyBringsTheCursorBackToTheLedger)
{
    addShop();
    open();
    QWidget& menu = fileMenu();
    ASSERT_TRUE(menu.isAncestorOf(window->focusWidget()));
    EXPECT_TRUE(window->commands().run(u"TBSyncTargetDate"_s));
    EXPECT_TRUE(grid().isAncestorOf(window->focusWidget()));
}

TEST_F(RibbonTest, EachReplaceOfTheRibbonOpensItsDialogReadyForTyping)
{
    addShop();
    open();
    for (const auto& [tab, id] : {std::pair("tab_sections", "btnReplace2"), std::pair("tab_general", "btnReplace")}) {
        pressRibbon(tab, id);
        ASSERT_TRUE(findWindow("frmReplace"));
        EXPECT_EQ(focusName(*findWindow("frmReplace")), "txtWhat") << id;
    }
}

TEST_F(RibbonTest, TheNarrowAndTheWideLayoutsFitTheirTabs)
{
    addShop();
    open();
    const QString overflows = "[...document.querySelectorAll('.container.checked, .container.checked .button')]"
                              ".some(e => e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight)";
    // Just past 1024 pixels the general tab holds the history too, with the spacing of a small screen.
    for (const int width : {1024, 1025, 1199, 1200, 3000}) {
        QWidget host;
        auto& ribbon = *new Ribbon(window->commands(), width, &host);
        ribbon.resize(width, ribbon.height());
        host.resize(width, ribbon.height());
        showWindow(host);
        waitForPage(ribbon);
        const auto tabs = ribbonLayout(width);
        ASSERT_EQ(pageTexts(ribbon, ".tab").size(), tabs.size() + 1) << width;
        for (const RibbonTab& tab : tabs) {
            clickCommand(ribbon, tab.id);
            ASSERT_TRUE(waitUntil([&] { return !pageTexts(ribbon, "#" + tab.id + ".checked").isEmpty(); }));
            EXPECT_FALSE(evaluate(ribbon, overflows).toBool()) << width << " " << tab.id.toStdString();
        }
        const QString widths = "['btnFields', 'btnCurrency', 'btnCredit'].map(id => "
                               "document.getElementById(id).getBoundingClientRect().width == 50)";
        const QVariantList isFifty =
            width == 1024 ? QVariantList{true, true, false} : QVariantList{false, false, false};
        EXPECT_EQ(evaluate(ribbon, widths).toList(), isFifty) << width;
        screenshot(host, "ribbon-" + QString::number(width) + "-options");
    }
}

TEST_F(RibbonTest, AWindowKeepsItsTabsAndGroupsWhateverWidthItTakes)
{
    addShop();
    open();
    const QStringList tabs = pageTexts(window->ribbon(), ".tab");
    const QStringList groups = pageTexts(window->ribbon(), ".group_text");
    for (const int width : {1025, 3200, 700}) {
        window->resize(width, 768);
        settle();
        EXPECT_EQ(pageTexts(window->ribbon(), ".tab"), tabs) << width;
        EXPECT_EQ(pageTexts(window->ribbon(), ".group_text"), groups) << width;
    }
}

TEST_F(RibbonTest, OnlyWhatDoesNotApplyToAPlainLedgerIsGrey)
{
    addShop();
    open();
    const QString greyIds = "[...document.querySelectorAll('.container.checked .disabled[data-click]:not([hidden]), "
                            ".container.checked select:disabled')].map(e => e.id)";
    QStringList grey;
    for (const RibbonTab& tab : ribbonLayout(window->width())) {
        pressRibbon(tab.id);
        ASSERT_TRUE(ribbonShows("#" + tab.id + ".checked"));
        grey += evaluate(window->ribbon(), greyIds).toStringList();
    }
    for (const auto* button : child(*window, "frameGeneralTaskpane").findChildren<QPushButton*>()) {
        if (button->isVisible() && !button->isEnabled())
            grey += button->objectName();
    }
    for (const QAction* entry : lineMenu(2, Column::Details).actions()) {
        if (!entry->isEnabled())
            grey += entry->objectName();
    }
    EXPECT_EQ(
        grey.join(u' '),
        "btnShowBudgetLine LBBalanceMode chkSubTotals btnSyncShowBudgetLine uctlBackToMain uctlBackToMain mnuAddToAutoPair");
}

TEST_F(RibbonTest, EveryButtonMenuEntryAndKeyHasACommand)
{
    addShop();
    open();
    const CommandTable& commands = window->commands();
    QSet<QString> checked;
    QStringList missing;
    const auto check = [&](const QString& id) {
        if (!id.isEmpty() && !commands.has(id) && !missing.contains(id))
            missing += id;
        checked += id;
    };

    // Every layout of the ribbon, hidden elements too; the tabs are the ribbon's own.
    const QRegularExpression clicked(R"re(data-click="([^"]+)")re");
    for (const int screenWidth : {1024, 1366, 3000}) {
        const auto tabs = ribbonLayout(screenWidth);
        for (const auto& found : clicked.globalMatch(ribbonPage(tabs))) {
            if (std::ranges::count(tabs, found.captured(1), &RibbonTab::id) == 0)
                check(found.captured(1));
        }
    }
    for (const auto* button : child(*window, "frameGeneralTaskpane").findChildren<QAbstractButton*>())
        check(button->objectName());
    for (const QAction* entry : lineMenu(2, Column::Details).actions())
        check(entry->objectName());
    showHelpMenu(window, window->commands(), {});
    for (const QAction* entry : child<QMenu>(*window, "mnuHelpPages").actions())
        check(entry->objectName());
    for (int request = 0; request <= int(LedgerPane::Request::ClearLinkMarks); ++request)
        check(commandOf(LedgerPane::Request(request)));
    EXPECT_THAT(missing, testing::IsEmpty());
    // So that a page that no longer says what it runs cannot pass unseen.
    EXPECT_GT(checked.size(), 100);
}

TEST_F(RibbonTest, TheAboutBoxGivesTheVersionThatTheOpeningWindowGives)
{
    addShop();
    open();
    click(*window, "mnuHelp");
    expectDialog("frmAbout", [&](QWidget& about) {
        // The program's own page, shown modally over the window that asked for it.
        EXPECT_TRUE(about.isModal());
        EXPECT_EQ(about.parentWidget(), window);
        auto& page = child<PageView>(about, "Wb");
        waitForPage(page);
        EXPECT_EQ(pageText(page, "#spnVer"), "גרסה: " + programVersion());
        EXPECT_EQ(pageText(page, "h1"), "פקובה מזומנים");
        screenshot(about, "about");
        click(about, "cmdClose");
    });
    choose(child<QMenu>(*window, "mnuHelpPages"), "mnuAbout");
}

TEST_F(RibbonTest, TheLanguageOpensFromTheRibbonAndTheBalanceAnalysisOnlyByItsCommand)
{
    addShop();
    open();
    expectDialog("frmLanguage", [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "בחירת שפה");
        dialog.close();
    });
    pressRibbon("tab_options", "btnLanguage");
    expectDialog("frmAnalyzeBalance", [&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "ניתוח יתרה");
        dialog.close();
    });
    // No element of the ribbon carries it; the command table still answers to its id.
    for (const int screenWidth : {1024, 1366, 3000})
        EXPECT_FALSE(ribbonPage(ribbonLayout(screenWidth)).contains("btnAnalyzeBalance")) << screenWidth;
    window->commands().run("btnAnalyzeBalance");
}

TEST_F(RibbonTest, TheUpperHalfOfAColourButtonRepeatsTheLastColour)
{
    addShop();
    open();
    const auto expectColour = [](QColor colour) {
        expectDialog("dlgColour", [colour](QWidget& dialog) {
            dynamic_cast<QColorDialog&>(dialog).setCurrentColor(colour);
            dynamic_cast<QDialog&>(dialog).accept();
        });
    };
    select(2, Column::Details);
    expectColour(Qt::red);
    pressRibbon("btnForeColor_top");
    select(3, Column::Details);
    pressRibbon("btnForeColor_top");
    select(0, Column::Details);
    expectColour(Qt::blue);
    pressRibbon("btnForeColor_bottom");
    EXPECT_THAT(file.rows("SELECT ownForeColor FROM pekova ORDER BY id"), ElementsAre("16711680", "-1", "255", "255"));
    EXPECT_EQ(focusName(*window), "msfgMain");

    select(3, Column::Details);
    pressRibbon("btnClearColors");
    EXPECT_THAT(file.rows("SELECT ownForeColor FROM pekova ORDER BY id"), ElementsAre("16711680", "-1", "255", "-1"));
}

TEST_F(RibbonTest, ALineBeingTypedTakesItsOwnColoursWithTheMarkedLinesAndIsStoredWithThem)
{
    addShop();
    open();
    const auto stored = [&] { return file.rows("SELECT Detail, ownForeColor, ownBackColor FROM pekova ORDER BY id"); };
    clickSelector(grid(), 1, Qt::ControlModifier);
    press(*window, Qt::Key_Insert);
    const auto typing = window->session().pendingRow();
    ASSERT_TRUE(typing);
    expectDialog("dlgColour", [](QWidget& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
        dynamic_cast<QDialog&>(dialog).accept();
    });
    pressRibbon("btnForeColor_bottom");
    pressRibbon("btnClearColors");
    expectDialog("dlgColour", [](QWidget& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::blue);
        dynamic_cast<QDialog&>(dialog).accept();
    });
    pressRibbon("btnBackColor_bottom");
    pressRibbon("btnForeColor_top");
    // The marked line has its colours at once; the line being typed only in memory, and shown in them.
    EXPECT_EQ(window->session().pendingRow(), typing);
    EXPECT_THAT(stored(), ElementsAre("פתיחה|-1|-1", "חשמל|255|16711680", "דלק|-1|-1", "לקוח|-1|-1"));
    EXPECT_EQ(grid().model()->index(*typing, toInt(Column::Details)).data(Qt::BackgroundRole).value<QColor>(),
              QColor(Qt::blue));

    select(*typing, Column::Details);
    type(*window, "מונית\t");
    select(*typing, Column::Out);
    type(*window, "40\t");
    select(*typing, Column::Date);
    type(*window, "210324\t");
    select(0, Column::Details);
    EXPECT_FALSE(window->session().pendingRow());
    EXPECT_THAT(stored(),
                ElementsAre("פתיחה|-1|-1", "חשמל|255|16711680", "דלק|-1|-1", "לקוח|-1|-1", "מונית|255|16711680"));
}

TEST_F(RibbonTest, TheColourChooserStartsOnTheUsualColourOfALineWithoutItsOwn)
{
    addShop();
    open();
    for (const auto& [button, usual] :
         {std::pair{"btnBackColor_bottom", QColor(Qt::white)}, std::pair{"btnForeColor_bottom", QColor(Qt::black)}}) {
        QColor shown;
        expectDialog("dlgColour", [&shown](QWidget& dialog) {
            shown = dynamic_cast<QColorDialog&>(dialog).currentColor();
            dialog.close();
        });
        select(1, Column::Details);
        pressRibbon(button);
        EXPECT_EQ(shown, usual) << button;
    }
    EXPECT_THAT(file.rows("SELECT ownBackColor FROM pekova ORDER BY id"), testing::Each("-1"));
}

TEST_F(RibbonTest, ButtonsFollowTheViewAndTheLineBeingTyped)
{
    addShop();
    open();
    EXPECT_FALSE(child(*window, "uctlBackToMain").isEnabled());
    clickHeader(grid(), toInt(Column::In));
    EXPECT_TRUE(ribbonShows("#btnSetIpus.disabled"));
    pressRibbon("btnSetIpus");
    // Nor does its key, which leaves a new line without a date alone.
    press(*window, Qt::Key_Insert);
    press(*window, Qt::Key_F6);
    EXPECT_TRUE(window->session().pendingRow());
    press(*window, Qt::Key_Escape);
    pressRibbon("tab_options");
    click(*window, "uctlBackToMain");
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|1,000.00");
    EXPECT_EQ(grid().resetBar(), 2);

    select(2, Column::Details);
    prompts.expect("האם אתה בטוח שברצונך לשנות את שורת האיפוס?", Answer::Yes);
    pressRibbon("btnSetIpus");
    EXPECT_EQ(grid().resetBar(), 3);

    click(*window, "uctlAddLine");
    // In the ledger's own order the key's command runs, and first stores the line, which has no date yet.
    prompts.expect("בשורה החדשה אין תאריך", Answer::No);
    press(*window, Qt::Key_F6);
    EXPECT_EQ(grid().resetBar(), 3);
    // The refusal left the cursor on its date. Once it has one, the key stores the line and sets the reset line there.
    type(*window, "250224");
    press(*window, Qt::Key_F6);
    EXPECT_EQ(window->session().ledger().resetDate, QDate(2024, 2, 25));
    EXPECT_EQ(file.count(), 5);
    click(*window, "uctlAddLine");
    // Beside it no command runs, on whichever tab or menu it stands, but those that only show a page.
    for (const char* id : {"btnSetIpus", "btnSyncSetIpus", "btnBudget"})
        EXPECT_FALSE(window->commands().state(id).isEnabled) << id;
    for (const char* id : {"mnuGeneralHelp", "uctlHelp", "mnuAbout"})
        EXPECT_TRUE(window->commands().state(id).isEnabled) << id;
    EXPECT_FALSE(window->commands().run("btnSyncSetIpus"));
    EXPECT_TRUE(window->session().pendingRow());
    // The ribbon looks as it did, and only refuses the press, but for the reset line and the budget, which wait for
    // the line's amount and date.
    EXPECT_FALSE(ribbonShows("#btnMoveToHistory.disabled"));
    EXPECT_TRUE(ribbonShows("#btnSetIpus.disabled"));
    EXPECT_TRUE(ribbonShows("#btnBudget.disabled"));
    pressRibbon("tab_general", "btnSetIpus");
    pressRibbon("tab_file");
    EXPECT_FALSE(child(*window, "wbFileManager").isVisible());
    EXPECT_TRUE(window->session().pendingRow());
    EXPECT_FALSE(child(*window, "uctlDelete").isEnabled());
    press(*window, Qt::Key_Escape);
    EXPECT_TRUE(child(*window, "uctlDelete").isEnabled());

    // Those commands wait for the line's amount and date, given here as leaving their cells gives them.
    click(*window, "uctlAddLine");
    const int typing = *window->session().pendingRow();
    window->session().setField({typing, Column::Out}, u"40"_s);
    settle();
    pressRibbon("tab_general");
    EXPECT_TRUE(ribbonShows("#btnSetIpus.disabled"));
    EXPECT_FALSE(child(*window, "uctlSubt").isEnabled());
    EXPECT_FALSE(window->commands().state("mnuMove").isEnabled);
    window->session().setField({typing, Column::Date}, u"01/03/2024"_s);
    settle();
    EXPECT_FALSE(ribbonShows("#btnSetIpus.disabled"));
    EXPECT_FALSE(ribbonShows("#btnBudget.disabled"));
    EXPECT_TRUE(child(*window, "uctlSubt").isEnabled());
    EXPECT_TRUE(window->commands().state("mnuMove").isEnabled);
    EXPECT_FALSE(child(*window, "uctlDelete").isEnabled());
    // The reset line's button stores the line first, and then sets the reset line on it.
    prompts.expect("האם אתה בטוח שברצונך לשנות את שורת האיפוס?", Answer::Yes);
    pressRibbon("btnSetIpus");
    EXPECT_FALSE(window->session().pendingRow());
    EXPECT_EQ(file.count(), 6);
    EXPECT_EQ(window->session().ledger().resetDate, QDate(2024, 3, 1));
}

TEST_F(RibbonTest, AnOpenTabThatIsDisabledStaysOpenUntilAnotherIsChosen)
{
    addShop();
    open();
    pressRibbon("tab_reports", "chkDailySummary");
    EXPECT_TRUE(ribbonShows("#tab_reports.checked.disabled"));
    EXPECT_TRUE(ribbonShows("#container_reports.checked"));
    screenshot(*window, "main-daily-summary");
    pressRibbon("tab_general");
    pressRibbon("tab_reports");
    EXPECT_TRUE(ribbonShows("#tab_general.checked"));

    // Its toggle leaves the view once the tab is back.
    click(*window, "cmdClose");
    pressRibbon("tab_reports", "chkDailySummary");
    pressRibbon("chkDailySummary");
    EXPECT_FALSE(window->showsSummaryView());
    EXPECT_TRUE(ribbonShows("#tab_reports.checked:not(.disabled)"));
}

TEST_F(RibbonTest, OptionsAreStoredAndACommandFirstStoresTheOpenCell)
{
    addShop();
    settings.setValue("misc", "defaultinterface", "many");
    open();
    EXPECT_EQ(pageText(window->ribbon(), "#generalGroupImportCaption"), "יבוא מאקסל");
    select(2, Column::Details);
    type(*window, "סולר");
    pressRibbon("tab_options", "chkCategPrefix");
    EXPECT_EQ(file.field(3, "detail"), "סולר");
    EXPECT_EQ(settings.value("misc", "useCategPrefix"), "1");
    EXPECT_TRUE(ribbonShows("#chkCategPrefix.checked"));

    for (const bool isOn : {true, false}) {
        pressRibbon("chkLog");
        EXPECT_EQ(isLogging(), isOn);
        EXPECT_EQ(settings.wantsTraceLog(), isOn);
        EXPECT_EQ(ribbonShows("#chkLog.checked"), isOn);
    }

    expectDialog("frmPassword", [](QWidget& dialog) { type(dialog, "סוד\tסוד\n"); });
    pressRibbon("btnFilePassword");
    EXPECT_TRUE(passwordMatches(readFilePassword(file), "סוד"));

    const std::map<QString, QString> dialogs{{"btnCredit", "frmEditCredit"},
                                             {"btnCurrency", "frmCurrency"},
                                             {"btnColoringRules", "frmColoringRules"},
                                             {"btnEditKinds", "frmEditKinds"},
                                             {"btnEditTypes", "frmEditTypes"},
                                             {"btnEditAutoPair", "frmEditAutoPair"},
                                             {"btnConfiguarion", "frmConfiguration"},
                                             {"btnPrintingConfiguration", "frmPrintingConfiguration"},
                                             {"btnFields", "frmFields"}};
    for (const auto& [button, dialog] : dialogs) {
        expectDialog(dialog, [](QWidget& shown) { shown.close(); });
        pressRibbon(button);
    }
    // The button's dialog has its top right corner at a fixed place from the window's top left corner.
    window->move(200, 40);
    expectDialog("frmFields", [&](QWidget& shown) {
        const int screenWidth = shown.screen()->geometry().width();
        EXPECT_EQ(shown.frameGeometry().topLeft() - window->frameGeometry().topLeft(),
                  QPoint((screenWidth - shown.width()) / 2 + 4 - shown.width(), 350));
        shown.close();
    });
    pressRibbon("btnFields");
    // The print-column dialog stands the same way, from the main window under the printing options.
    window->move(400, 40);
    expectDialog("frmPrintingConfiguration", [&](QWidget& options) {
        expectDialog("frmPrintFields", [&](QWidget& shown) {
            const int screenWidth = shown.screen()->geometry().width();
            EXPECT_EQ(shown.frameGeometry().topLeft() - window->frameGeometry().topLeft(),
                      QPoint((screenWidth - shown.width()) / 2 + 4 - shown.width(), 350));
            shown.close();
        });
        click(options, "btnPrintFieldSelection");
        options.close();
    });
    pressRibbon("btnPrintingConfiguration");
    pressRibbon("btnFileLocation");
    EXPECT_TRUE(findWindow("frmFolderConfiguration"));
}

TEST_F(RibbonTest, AReportsToggleStaysDownAndItsChangesShowAfterwards)
{
    addShop();
    open();
    addReportCommand(*window, "chkSuppliersReport", [&] {
        EXPECT_TRUE(window->commands().state("chkSuppliersReport").isChecked);
        file.add("01/03/2024", 25);
    });
    pressRibbon("tab_reports", "chkSuppliersReport");
    EXPECT_FALSE(ribbonShows("#chkSuppliersReport.checked"));
    EXPECT_EQ(texts(Column::Balance), "1,000.00|800.00|500.00|1,000.00|1,025.00");

    // Pressed over the daily summary, the toggle is unchecked with the summary, and its report opens so.
    pressRibbon("chkDailySummary");
    ASSERT_TRUE(window->showsSummaryView());
    addReportCommand(*window, "chkMonthReport", [&] {
        EXPECT_FALSE(window->showsSummaryView());
        EXPECT_FALSE(window->commands().state("chkMonthReport").isChecked);
    });
    pressRibbon("chkMonthReport");
}

TEST_F(RibbonTest, APeriodReportFirstBringsTheLedgerBackToItsOrderAndTheComparisonLeavesIt)
{
    addShop();
    open();
    pressRibbon("tab_reports");
    const struct {
        const char* command;
        const char* report;
        bool keepsOrder;
    } cases[] = {{"chkComparison", "frmCompare", true}, {"chkMonthReport", "frmPeriodReportMain", false}};
    for (const auto& each : cases) {
        clickHeader(grid(), toInt(Column::In));
        ASSERT_NE(window->session().rows().view().sort, SortOrder{});
        expectReport(each.report, [](Report) {});
        pressRibbon(each.command);
        EXPECT_EQ(window->session().rows().view().sort != SortOrder{}, each.keepsOrder) << each.command;
    }
}

TEST_F(RibbonTest, ImportButtonsNameTheirSource)
{
    addShop();
    settings.setValue("misc", "defaultinterface", "5");
    open();
    QStringList opened;
    addImportSourceCommands(*window, [&](const ImportSource& source, ImportWindow which) {
        opened << source.name + (which == ImportWindow::Run ? "" : " הגדרות");
    });
    EXPECT_EQ(pageText(window->ribbon(), "#generalGroupImportCaption"), "יבוא מזום לעסקים");
    pressRibbon("btnMainImportProperties");
    pressRibbon("tab_imports2", "btnImportsKaspitImport");
    EXPECT_THAT(opened, ElementsAre("זום לעסקים הגדרות", "כספית"));

    // The two commands of the tab that serve every source.
    prompts.expect("אין רשומות בטבלת החריגים");
    pressRibbon("tab_imports1", "btnImportsIgnoreAlways");
    const QString multiImport = inHome("multi import");
    replaceFile(multiImport, "#!/bin/sh\nsleep 0.2; echo \"$@\" > \"$0.given\"\n");
    QFile(multiImport).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    settings.setValue("programs", "Norvilex", multiImport);
    click(*window, "txtLineNum");
    pressRibbon("chkRunNorvilexOnLoad");
    EXPECT_EQ(readFile(multiImport + ".given"), "setting\n");
    EXPECT_EQ(focusName(*window), "msfgMain");
    // A program that does not start ends the command with its message, before the ledger takes the focus.
    QFile::remove(multiImport);
    click(*window, "txtLineNum");
    prompts.expect("לא מצליח להפעיל תוכנה ליבוא מרובה");
    pressRibbon("chkRunNorvilexOnLoad");
    EXPECT_EQ(focusName(*window), "txtLineNum");
}

TEST_F(RibbonTest, TheGeneralImportGroupNamesTheDefaultSourceAndNoneForANumberWithoutOne)
{
    addShop();
    const struct {
        const char* number;
        const char* caption;
        int appTypeNum;
    } cases[] = {{"1", "יבוא מאקסל", 1}, {"0", "יבוא מ", 0}, {"17", "יבוא מ", 17}, {"101", "יבוא מ", 1}};
    for (const auto& each : cases) {
        settings.setValue("misc", "defaultinterface", each.number);
        process.reset();
        open();
        EXPECT_EQ(pageText(window->ribbon(), "#generalGroupImportCaption"), each.caption) << each.number;
        // A number that no source has is imported from as a source without a name.
        std::optional<ImportSource> opened;
        addImportSourceCommands(*window, [&](const ImportSource& source, ImportWindow) { opened = source; });
        pressRibbon("btnMainImport");
        ASSERT_TRUE(opened) << each.number;
        EXPECT_EQ(opened->appTypeNum, each.appTypeNum) << each.number;
        EXPECT_EQ(opened->name.isEmpty(), each.appTypeNum != 1) << each.number;
    }
}

TEST_F(RibbonTest, AReadOnlyWindowOffersNothingThatWrites)
{
    addShop();
    open("0 0 normal");
    pressRibbon("tab_banksync");
    EXPECT_TRUE(ribbonShows("#tab_general.checked"));
    EXPECT_THAT(pageTexts(window->ribbon(), ".tab.disabled"),
                ElementsAre("התאמת בנק", "יבוא נתונים1", "יבוא נתונים2", "יבוא נתונים3"));
    pressRibbon("tab_options");
    EXPECT_THAT(pageTexts(window->ribbon(), ".button:not(.disabled)"),
                ElementsAre("שפה", "שדות", "צור קובץ דיווח שגיאות", "הגדרות הדפסה", "הגדרות כלליות", "מיקום קבצים",
                            "הצג קטגוריה לפני סוג"));
    EXPECT_THAT(pageTexts(fileMenu(), "#exitwithoutsaving"), ElementsAre());
}

} // namespace
} // namespace pekova::test
