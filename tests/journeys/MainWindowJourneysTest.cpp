#include "core/RecentFiles.h"
#include "files/Instances.h"
#include "ledger/ui/LedgerPane.h"
#include "mainwindow/ui/Subjects.h"
#include "platform/Folders.h"
#include "support/MainWindowTest.h"
#include "support/PdfText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace pekova::test {
namespace {

using testing::ElementsAre;

/// Takes the addresses that are opened, through the signal that a page view has for links.
struct Browser : PageView {
    Browser() : PageView("browser")
    {
        QDesktopServices::setUrlHandler("https", this, "linkClicked");
        connect(this, &PageView::linkClicked, [this](const QUrl& address) { addresses << address.toEncoded(); });
    }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }

    QStringList addresses;
};

class MainWindowJourneysTest : public MainWindowTest {
protected:
    MainWindowJourneysTest() { addShop(); }

    static QString incomeOfLastLine(const QString& path)
    {
        return rowsOf(DataFile(path, DataFile::Access::ReadOnly), "SELECT CAST([in] AS INTEGER) FROM pekova").last();
    }
};

TEST_F(MainWindowJourneysTest, ColumnsAreRememberedAndTheirFiltersFollowThem)
{
    open();
    pressRibbon("tab_sections");
    EXPECT_TRUE(ribbonShows("#Weekday"));

    QWidget* header = grid().horizontalHeader()->viewport();
    const QPoint edge(grid().columnViewportPosition(toInt(Column::Date)) + 1, 10);
    const QPoint target = edge - QPoint(100 - grid().columnWidth(toInt(Column::Date)), 0);
    QTest::mousePress(header, Qt::LeftButton, {}, edge);
    QTest::mouseMove(header, target);
    QTest::mouseRelease(header, Qt::LeftButton, {}, target);
    EXPECT_TRUE(ribbonShows("#Type"));
    expectDialog("frmFields", [](QWidget& dialog) {
        click(dialog, "chkWeekday");
        click(dialog, "chkType");
        // Its top is 50 pixels below the click, measured from the window's outer top edge.
        const QWidget& owner = *dialog.parentWidget();
        const QWidget& name = child(owner, "LblFileName");
        EXPECT_EQ(dialog.frameGeometry().top(),
                  owner.frameGeometry().top() + name.mapTo(&owner, name.rect().center()).y() + 50);
        click(dialog, "cmdOK");
    });
    click(child(*window, "LblFileName"), Qt::RightButton);
    EXPECT_FALSE(ribbonShows("#Weekday"));
    EXPECT_FALSE(ribbonShows("#Type"));
    EXPECT_EQ(settings.value("fields", "Date"), "y 100");
    EXPECT_EQ(settings.value("fields", "Weekday"), "n 30");

    ASSERT_TRUE(window->close());
    process->end();
    open();
    EXPECT_EQ(grid().columnWidth(toInt(Column::Date)), 100);
    EXPECT_TRUE(grid().isColumnHidden(toInt(Column::Weekday)));
    // At the start only the optional columns hide their filters.
    EXPECT_TRUE(grid().isColumnHidden(toInt(Column::Type)));
    pressRibbon("tab_sections");
    EXPECT_FALSE(ribbonShows("#Weekday"));
    EXPECT_TRUE(ribbonShows("#Type"));
}

TEST_F(MainWindowJourneysTest, AFirstStartShowsEveryColumnAtItsOwnWidthAndTheDetailsTheScreensWidthLessTheOthers)
{
    open();
    const std::pair<Column, int> widths[] = {{Column::Kind, 33},     {Column::Date, 75},      {Column::Weekday, 30},
                                             {Column::OrigDate, 75}, {Column::RefDate, 75},   {Column::Confirm, 90},
                                             {Column::In, 90},       {Column::Out, 90},       {Column::Type, 127},
                                             {Column::Comment, 50},  {Column::ModifDate, 75}, {Column::Balance, 90}};
    int others = 0;
    for (const auto& [column, pixels] : widths) {
        EXPECT_EQ(grid().columnWidth(toInt(column)), pixels) << toInt(column);
        others += pixels;
    }
    // The title of the narrowest column is not cut.
    QFont bold = grid().font();
    bold.setBold(true);
    EXPECT_LT(QFontMetrics(bold).horizontalAdvance(columnHeader(Column::Kind)), 33 - 4);
    // The details take the screen's width less the others and 30 pixels more, whatever the window's width.
    EXPECT_EQ(others + 30, 930);
    const int screen = window->screen()->size().width();
    EXPECT_EQ(grid().columnWidth(toInt(Column::Details)),
              screen - 930 >= ColumnLayout::minimumWidth ? screen - 930 : 120);
}

TEST_F(MainWindowJourneysTest, ComingBackToTheWindowPutsTheFocusInTheLedger)
{
    open();
    child<QWidget>(*window, "txtLineNum").setFocus();
    QWidget other;
    other.setObjectName("frmOther");
    other.resize(200, 100);
    showWindow(other);
    showWindow(*window);
    EXPECT_EQ(focusName(*window), "msfgMain");
}

TEST_F(MainWindowJourneysTest, ANewSizeShowsTheLedgerFromItsFirstColumnAndKeepsTheCursor)
{
    open();
    window->resize(500, 600);
    select(1, Column::Details);
    QScrollBar& scroll = *grid().horizontalScrollBar();
    scroll.setValue(scroll.maximum());
    ASSERT_GT(scroll.value(), 0);
    window->resize(510, 600);
    settle();
    EXPECT_EQ(scroll.value(), 0);
    EXPECT_EQ(window->session().cursor(), (Cell{1, Column::Details}));
}

TEST_F(MainWindowJourneysTest, ARereadThatFindsNoLineSaysSoAndClosesTheLedger)
{
    open();
    // As another program may leave the file.
    file.exec("DELETE FROM pekova");
    prompts.expect("אין תנועות");
    click(*window, "uctlRefresh");
    settle();
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
    EXPECT_EQ(prompts.lastTitle(), "פקובה מזומנים");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowJourneysTest, AReadOnlyWindowOfAFileThatAnotherWindowWritesMayBeReadAgain)
{
    for (const auto& [status, mayRefresh] : {std::pair("0", false), std::pair("3", true)}) {
        SCOPED_TRACE(status);
        open(u"0 %1 normal"_s.arg(status));
        EXPECT_EQ(child<QWidget>(*window, "uctlRefresh").isEnabled(), mayRefresh);
        const qint64 added = file.add("25/02/2024", -5, "עוד");
        press(grid(), Qt::Key_F5);
        EXPECT_EQ(texts(Column::Details).endsWith("עוד"), mayRefresh);
        file.exec(u"DELETE FROM pekova WHERE id = %1"_s.arg(added));
        window->close();
    }
}

TEST_F(MainWindowJourneysTest, ARereadKeepsTheRibbonAndTheTaskPaneFromCommandsAndHasItsRingReady)
{
    open();
    const auto rings = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), [](const QWidget* widget) {
            return widget->objectName() == "frmProgressAnimation";
        });
    };
    QWidget& ribbon = window->ribbon();
    QWidget& tasks = child<QWidget>(*window, "uctlRefresh");
    // A line of a kind that the lists lack, written by another program, is told of while the lines are read.
    file.add({.date = "25/02/2024", .amount = -5, .detail = "זר", .kind = "-77"});
    prompts.expect("נמצאה שורה ללא סיווג חוקי", Answer::Ok, [&] {
        EXPECT_EQ(rings(), 1);
        EXPECT_FALSE(ribbon.isEnabled());
        EXPECT_FALSE(tasks.isEnabled());
    });
    click(*window, "uctlRefresh");
    settle();
    EXPECT_EQ(rings(), 0);
    EXPECT_TRUE(ribbon.isEnabled());
    EXPECT_TRUE(tasks.isEnabled());

    // However short the re-read, the ring shows from its start.
    struct RingShows : QObject {
        int count = 0;
        bool eventFilter(QObject* target, QEvent* event) override
        {
            count += event->type() == QEvent::Show && target->objectName() == "frmProgressAnimation";
            return false;
        }
    } shows;
    qApp->installEventFilter(&shows);
    click(*window, "uctlRefresh");
    settle();
    qApp->removeEventFilter(&shows);
    EXPECT_EQ(shows.count, 1);
}

TEST_F(MainWindowJourneysTest, TheFileNameDimsWhileTheLedgerHasNotTheFocus)
{
    open();
    const QWidget& name = child<QWidget>(*window, "LblFileName");
    select(1, Column::Details);
    EXPECT_TRUE(name.isEnabled());
    child<QWidget>(*window, "txtLineNum").setFocus();
    settle();
    EXPECT_FALSE(name.isEnabled());
    grid().setFocus();
    settle();
    EXPECT_TRUE(name.isEnabled());
}

TEST_F(MainWindowJourneysTest, TheFileNameStripIs31PixelsHighAndItsNameIsWrittenAt12Points)
{
    open();
    EXPECT_EQ(child<QWidget>(*window, "PictureFilenameBackground").height(), 31);
    EXPECT_EQ(QFontInfo(child<QWidget>(*window, "LblFileName").font()).pixelSize(), 16);
}

TEST_F(MainWindowJourneysTest, AScenarioTakesTheChangesAndOpensInItsOwnProcess)
{
    const QString plan = inHome("plan.qdlx");
    open();
    select(3, Column::In);
    type(*window, "600");
    prompts.expect("האם לשמור את השינויים גם בקובץ הנוכחי?", Answer::No);
    expectFileChoice(file.path());
    prompts.expect("הקובץ קיים. בחר שם אחר.");
    expectFileChoice(plan);
    clickCommand(fileMenu(), "newscenario");
    ASSERT_FALSE(window->isVisible());
    process->end();

    EXPECT_TRUE(waitUntil(&MainInstance::anyRuns));
    EXPECT_TRUE(QFile::exists(inHome("plan lock.txt")));
    Instance([] { return true; }).closeOthers();
    EXPECT_EQ(incomeOfLastLine(plan), "600");
    EXPECT_EQ(incomeOfLastLine(file.path()), "500");
    EXPECT_EQ(loadRecentFiles(settings).first(), plan);
}

TEST_F(MainWindowJourneysTest, AScenarioThatCannotBeWrittenSaysWhyAndTheWindowStays)
{
    const QString plan = inHome("gone/plan.qdlx");
    open();
    prompts.expect("האם לשמור את השינויים גם בקובץ הנוכחי?", Answer::Yes);
    expectFileChoice(plan);
    prompts.expect("לא ניתן לשמור עותק של הקובץ בשם:\n" + shownPath(plan) + "\nלא ניתן לכתוב בתיקייה:\n" +
                   shownPath(inHome("gone")) + "\nהקובץ או התיקייה אינם קיימים.");
    clickCommand(fileMenu(), "newscenario");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(plan));
}

TEST_F(MainWindowJourneysTest, ExitClosesTheOtherWindowsAndCloseBringsBackTheOpeningWindow)
{
    const auto instanceFiles = [] { return QDir(folders::runtime()).entryList({"instance-*"}, QDir::Files); };
    // Another ledger window, which gives way when it is asked to.
    std::optional<MainInstance> other;
    int asked = 0;
    other.emplace([&] {
        ++asked;
        QTimer::singleShot(0, [&] { other.reset(); });
        return true;
    });
    open();
    // The question mark leads, as the question is read from left to right.
    const QString question = "  ? כל חלונות הפקובה ,כולל התאמת בנק ודוחות יסגרו , האם אתה בטוח שברצונך לצאת ";
    prompts.expect(question, Answer::No);
    clickCommand(fileMenu(), "exit");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompts.lastIcon(), Message::Icon::Information);
    EXPECT_TRUE(prompts.lastReadsLeftToRight());
    prompts.expect(question, Answer::Yes);
    clickCommand(fileMenu(), "exit");
    ASSERT_FALSE(window->isVisible());
    process->end();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(other);
    EXPECT_THAT(instanceFiles(), ElementsAre());

    // Alone, closing the file goes back to the opening window, in a process of its own.
    open();
    clickCommand(fileMenu(), "close");
    ASSERT_FALSE(window->isVisible());
    process->end();
    ASSERT_TRUE(waitUntil([&] { return !instanceFiles().isEmpty(); }));
    EXPECT_FALSE(MainInstance::anyRuns());
    Instance([] { return true; }).closeOthers();
    EXPECT_THAT(instanceFiles(), ElementsAre());
}

TEST_F(MainWindowJourneysTest, ARefusedCloseLeavesNoWishToDiscardAndAnOpenCellKeepsTheWindowUntilItIsEntered)
{
    open();
    select(3, Column::In);
    press(*window, Qt::Key_Insert);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompts.expect("בשורה החדשה אין תאריך", answer);
        EXPECT_FALSE(window->closeAs({.discardChanges = true}));
    }
    select(3, Column::In);
    type(*window, "700");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->pane().isEditorOpen());
    press(*window, Qt::Key_Return);
    ASSERT_TRUE(window->close());
    process->end();
    EXPECT_EQ(incomeOfLastLine(file.path()), "700");
    EXPECT_FALSE(QFile::exists(inHome("shop lock.txt")) || QFile::exists(inHome("shop.qdlb")));
}

TEST_F(MainWindowJourneysTest, TheLedgerIsReadAgainOnTheLineThatWasTypedLast)
{
    // Typed into the grid, and not yet read again.
    const qint64 typed =
        file.add({.date = "12/01/2024", .amount = -50, .detail = "דואר", .more = {{"memo", "newline ירוק"}}});
    const auto colourMark = [&](int row) { return window->session().rows().lineAt(row)->memo; };

    // A window that only reads shows its colour, and leaves it to a window that writes.
    open("0 0 normal");
    EXPECT_EQ(window->session().currentLine()->detail, "חשמל");
    EXPECT_EQ(colourMark(2), "ירוק");
    ASSERT_TRUE(window->close());
    process->end();
    EXPECT_EQ(file.field(typed, "memo"), "newline ירוק");

    open();
    EXPECT_EQ(window->session().currentLine()->ref.id, typed);
    EXPECT_EQ(file.field(typed, "memo"), "ירוק");
    EXPECT_EQ(colourMark(2), "ירוק");

    // A line typed at the end with an earlier date is stored there, and found at its place after a refresh.
    select(4, Column::Details);
    press(*window, Qt::Key_Insert);
    type(*window, "\t150124\t");
    select(0, Column::Details);
    EXPECT_EQ(file.rows("SELECT memo FROM pekova WHERE [date] = '2024-01-15'"), QStringList{"newline ללא צבע"});
    press(*window, Qt::Key_F5);
    EXPECT_EQ(window->session().cursor().row, 3);
    EXPECT_EQ(window->session().currentLine()->date, QDate(2024, 1, 15));
    EXPECT_EQ(file.rows("SELECT memo FROM pekova WHERE [date] = '2024-01-15'"), QStringList{"ללא צבע"});
}

TEST_F(MainWindowJourneysTest, TheLineMenuActsOnTheClickedLine)
{
    file.add({.date = "29/02/2024",
              .amount = -120,
              .detail = "תקציב",
              .more = {{"IndTzefi", 1}, {"TzefiID", 5}, {"RealTzefi", 120}}});
    file.addRow("HHHFiles", {{"AppTypeNum", 1}, {"FileNum", 3}, {"IndNewOnly", 1}});
    file.add({.date = "21/02/2024",
              .amount = -80,
              .detail = "O'Neil",
              .confirm = "77",
              .more = {{"relate", -1}, {"AppTypeNum", 1}, {"FileNum", 3}, {"LinkTzefiID", 5}}});
    open();

    // The menu's right edge is at the mouse, as in a right-to-left menu.
    QMenu& menu = lineMenu(5, Column::Type);
    const QPoint mouse =
        grid().viewport()->mapToGlobal(grid().visualRect(grid().model()->index(5, toInt(Column::Type))).center());
    EXPECT_EQ(menu.geometry().right() + 1, mouse.x());
    EXPECT_EQ(menu.geometry().top(), mouse.y());
    prompts.expect("לא ניתן לשכפל שורות תקציב");
    choose(menu, "mnuDuplicate");
    prompts.expect("ההורדה מתקציב לשורות אלה תתבטל");
    prompts.expect("שורה אחת הועברה לטבלת חריגים");
    choose(lineMenu(4, Column::Details), "mnuMoveToIgnoreAlways");
    EXPECT_EQ(texts(Column::Out), "0.00|200.00|300.00|0.00|200.00");
    EXPECT_THAT(file.rows("SELECT Confirm, Detail, CAST([OUT] AS INTEGER), inDate FROM pekova_ResetLine_IgnoreAlways"),
                ElementsAre("77|O`Neil|80|2024-02-21"));

    choose(lineMenu(2, Column::Details), "mnuDuplicate");
    EXPECT_EQ(texts(Column::Details), "פתיחה|חשמל|דלק|דלק|לקוח|תקציב");
}

TEST_F(MainWindowJourneysTest, ALineBeingTypedIsStoredBeforeItIsMovedAndTheLedgerHasTheFocusAfter)
{
    open();
    select(3, Column::Details);
    press(*window, Qt::Key_Insert);
    const auto typing = window->session().pendingRow();
    ASSERT_TRUE(typing);
    // With no date yet, the line waits on its row; the date is still in the cell's editor.
    select(*typing, Column::Details);
    type(*window, "מונית\t");
    select(*typing, Column::Out);
    type(*window, "40\t");
    select(*typing, Column::Date);
    type(*window, "210324");
    ASSERT_EQ(file.count(), 4);

    QStringList whileChoosing;
    expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
        whileChoosing = file.rows("SELECT Detail, CAST([OUT] AS INTEGER), [date] FROM pekova WHERE Detail = 'מונית'");
        dialog.close();
    });
    ASSERT_EQ(window->session().pendingRow(), typing);
    // The task pane waits for the line, as it does from the add on; its menu stores the line first.
    for (const char* id :
         {"uctlAddLine", "uctlDelete", "uctlRefresh", "uctlPrint", "uctlMove", "uctlSaveTo", "uctlBackToMain"})
        EXPECT_FALSE(child(*window, id).isEnabled()) << id;
    // The move stores the line first, as soon as its row is left.
    select(*typing, Column::Date);
    press(*window, Qt::Key_Tab);
    choose(lineMenu(*typing, Column::Date), "mnuMove");
    EXPECT_THAT(whileChoosing, ElementsAre("מונית|40|2024-03-21"));
    EXPECT_FALSE(window->session().pendingRow());
    EXPECT_TRUE(child(*window, "uctlMove").isEnabled());
    EXPECT_EQ(window->focusWidget(), &grid());
}

TEST_F(MainWindowJourneysTest, ALineBeingTypedWaitsWhileTheFocusGoesElsewhereFromItsRow)
{
    open();
    select(3, Column::Details);
    press(*window, Qt::Key_Insert);
    const auto typing = window->session().pendingRow();
    ASSERT_TRUE(typing);
    // Without a date it is not asked about: it waits on its row.
    QLineEdit& lineNumber = child<QLineEdit>(*window, "txtLineNum");
    lineNumber.setFocus();
    settle();
    EXPECT_EQ(window->session().pendingRow(), typing);
    select(*typing, Column::Out);
    type(*window, "40\t");
    // Nor with a date still in the cell's editor.
    select(*typing, Column::Date);
    type(*window, "210324");
    lineNumber.setFocus();
    settle();
    EXPECT_EQ(window->session().pendingRow(), typing);
    EXPECT_EQ(file.count(), 4);
    // The box's line is another row, which stores it.
    lineNumber.clear();
    type(lineNumber, "1");
    press(lineNumber, Qt::Key_Return);
    EXPECT_FALSE(window->session().pendingRow());
    EXPECT_THAT(file.rows("SELECT [date] FROM pekova WHERE [OUT] = 40"), ElementsAre("2024-03-21"));
    EXPECT_EQ(window->session().cursor().row, 0);
}

TEST_F(MainWindowJourneysTest, ARightClickLeavesALineBeingTypedWhereItIsAndOpensNoMenu)
{
    open();
    // A line without a date, and one copied with its date: neither is stored or asked about, on its row or another.
    select(3, Column::Details);
    press(*window, Qt::Key_Insert);
    for (int copy = 0; copy < 2; ++copy) {
        const auto typing = window->session().pendingRow();
        ASSERT_TRUE(typing);
        for (const int row : {*typing, 0}) {
            rightClick(grid(), row, toInt(Column::Details));
            EXPECT_FALSE(window->findChild<QMenu*>("mnuContext")) << copy << row;
            EXPECT_EQ(window->session().pendingRow(), typing) << copy << row;
            EXPECT_EQ(window->session().cursor().row, *typing) << copy << row;
            EXPECT_EQ(file.count(), 4) << copy << row;
        }
        press(grid(), Qt::Key_Escape);
        if (copy == 0)
            choose(lineMenu(1, Column::Details), "mnuDuplicate");
    }
}

TEST_F(MainWindowJourneysTest, ALineStartsAnAutoPairingRule)
{
    file.exec("UPDATE defaults SET AutoPairMethod = '_details'");
    open();
    expectDialog("frmEditAutoPair", [](QWidget& dialog) {
        const QAbstractItemModel* rules = dialog.findChild<QTableView*>()->model();
        QStringList cells;
        for (int cell = 0; cell < rules->rowCount() * rules->columnCount(); ++cell)
            cells << rules->index(cell / rules->columnCount(), cell % rules->columnCount()).data().toString();
        EXPECT_THAT(cells, testing::Contains("דלק"));
        dynamic_cast<QDialog&>(dialog).done(QDialog::Rejected);
    });
    choose(lineMenu(2, Column::Out), "mnuAddToAutoPair");

    // A line without the chosen text still opens the editor, only without a rule of its own.
    file.exec("UPDATE defaults SET AutoPairMethod = 'comments'");
    file.exec("UPDATE pekova SET comment = ''");
    window->session().refresh();
    expectDialog("frmEditAutoPair", [](QWidget& dialog) {
        EXPECT_EQ(dialog.findChild<QTableView*>()->model()->rowCount(), 0);
        dynamic_cast<QDialog&>(dialog).done(QDialog::Rejected);
    });
    choose(lineMenu(2, Column::Out), "mnuAddToAutoPair");
}

TEST_F(MainWindowJourneysTest, OnlyAFitLineIsHandedToTheFiltersOrTheConstants)
{
    file.set(4, "ConstantLineNum", 7);
    open();
    QStringList handed;
    addFilterByChoiceCommand(*window,
                             [&](const Line& line, Column column) { handed << line.detail + columnKey(column); });
    addConvertToConstantCommand(*window, [&](const Line& line) { handed << line.detail; });

    prompts.expect("אין אפשרות לבצע סינון לפי תא ריק");
    for (const Column column : {Column::Comment, Column::Balance, Column::Out})
        choose(lineMenu(2, column), "mnuFilterByChoice");
    prompts.expect("לא ניתן ליצור פעולה קבועה");
    for (const int row : {3, 1})
        choose(lineMenu(row, Column::Details), "mnuConvertToConstantLine");
    EXPECT_THAT(handed, ElementsAre("דלקOut", "חשמל"));
    EXPECT_TRUE(ribbonShows("#tab_sections.checked"));
}

TEST_F(MainWindowJourneysTest, ASummaryViewGivesWayStepByStepAndAReconciliationDoesNot)
{
    open();
    int closings = 0;
    window->showView({.lowerPane = new QLabel, .cover = new QLabel, .closed = [&] { ++closings; }});
    pressRibbon("tab_sections", "toggleDateFilter");
    EXPECT_EQ(window->session().rows().count(), 2);
    click(*window, "uctlBackToMain");
    EXPECT_EQ(window->session().rows().count(), 4);
    EXPECT_FALSE(grid().isVisible());
    EXPECT_FALSE(window->close());
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(grid().isVisible());

    auto* bank = new QLabel;
    window->showView({.lowerPane = bank, .isReconciliation = true});
    window->goBackToMainNow();
    settle();
    const auto top = [&](const QWidget& widget) { return widget.mapTo(window, QPoint()).y(); };
    const QWidget& tasks = child(*window, "frameGeneralTaskpane");
    EXPECT_TRUE(tasks.isVisible());
    EXPECT_TRUE(top(window->ribbon()) == 0 && top(grid()) < top(tasks) && top(tasks) < top(*bank));
    for (const auto* button : tasks.findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
    EXPECT_EQ(window->width(), 1366);
    waitForPage(window->ribbon());
    screenshot(*window, "main-split");
}

TEST_F(MainWindowJourneysTest, TheFileMenuLeavesASummaryViewForTheMergedReportButNotAReconciliation)
{
    open();
    int reports = 0;
    addReportCommand(*window, "chkBankReport", [&] { ++reports; });
    pressRibbon("tab_reports", "chkDash");
    PageView& menu = fileMenu();
    // Its print is offered in a summary view too, and asks for the range of the ledger to print.
    EXPECT_THAT(pageTexts(menu, ".disabled"), testing::IsEmpty());
    expectDialog("frmFilterByDate", [](QWidget& dialog) { click(dialog, "cmdCancel"); });
    clickCommand(menu, "printpekova");
    clickCommand(fileMenu(), "mergedpekova");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(window->showsSummaryView());

    window->showView({.lowerPane = new QLabel, .isReconciliation = true});
    EXPECT_THAT(pageTexts(fileMenu(), "#mergedpekova.disabled"), testing::SizeIs(1));
}

TEST_F(MainWindowJourneysTest, AnIdThatTheFileMenuDoesNotKnowIsShownAndTheMenuStays)
{
    open();
    PageView& menu = fileMenu();
    evaluate(menu, "const entry = document.createElement('div'); entry.dataset.click = 'zzz'; entry.textContent = 'x';"
                   "document.body.append(entry);");
    prompts.expect("zzz");
    clickCommand(menu, "zzz");
    EXPECT_EQ(prompts.lastText(), "zzz");
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainWindowJourneysTest, TheFileMenuClearsTheRecentFilesAndStaysOpen)
{
    pushRecentFile(settings, inHome("a.qdlx"));
    pushRecentFile(settings, inHome("b.qdlx"));
    open();
    PageView& menu = fileMenu();
    clickCommand(menu, "clearfiles");
    EXPECT_THAT(loadRecentFiles(settings), testing::Each(QString()));
    EXPECT_TRUE(pageTexts(menu, ".pekovafile").isEmpty());
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(MainWindowJourneysTest, TheFileMenuShowsTheLogoUnderItsItemsWhereTheyLeaveItRoom)
{
    open();
    for (const auto& [height, isShown] : {std::pair(768, true), {480, false}}) {
        window->resize(1366, height);
        letEventsRun(200);
        PageView& menu = fileMenu();
        ASSERT_TRUE(menu.isVisible()) << height;
        waitForPage(menu);
        screenshot(*window, u"main-file-%1"_s.arg(height));
        const QString room = "document.getElementById('bglogodiv').getBoundingClientRect()";
        // Down to the bottom of the menu, or nothing where the items need more than the menu's height.
        EXPECT_EQ(evaluate(menu, room + ".bottom").toInt(),
                  evaluate(menu, "document.documentElement.scrollHeight").toInt())
            << height;
        EXPECT_EQ(evaluate(menu, room + ".height >= 78").toBool(), isShown) << height;
        EXPECT_EQ(evaluate(menu, "getComputedStyle(document.getElementById('logodiv')).display != 'none'").toBool(),
                  isShown)
            << height;
    }
}

TEST_F(MainWindowJourneysTest, ExitInAnotherWindowClosesAReportButNotADialog)
{
    open();
    Instance other([] { return true; });
    expectDialog("frmCurrency", [&](QWidget& dialog) {
        other.closeOthers();
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    pressRibbon("tab_options", "btnCurrency");
    EXPECT_TRUE(window->isVisible());

    expectDialog("frmPeriodReportMain", [&](QWidget& report) {
        // Not through closeOthers, which would wait for this very process to end.
        for (const QString& name : QDir(folders::runtime()).entryList({"instance-*"}, QDir::Files))
            Mailbox::send(name.section(u'-', 1), "close 00000000");
        EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
        EXPECT_FALSE(report.isVisible());
        report.close();
    });
    window->commands().run("chkMonthReport");
}

TEST_F(MainWindowJourneysTest, TheLedgerIsPrintedAndSavedAsPdf)
{
    open();
    std::vector<PdfPage> pages;
    expectDialog("frmFilterByDate", [](QWidget& dialog) { fill(dialog, "txtToDate", "310124\n"); });
    expectPrint(pages);
    press(*window, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(pages.size(), 1);
    // Headed by the caption above the ledger and the range.
    EXPECT_TRUE(pages[0].text.contains("תכנון") && pages[0].text.contains("עד תאריך 31/01/2024"));
    EXPECT_TRUE(pages[0].text.contains("10/01/2024"));
    EXPECT_FALSE(pages[0].text.contains("05/02/2024"));

    // The range is remembered, and an empty box means every date.
    expectDialog("frmFilterByDate", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "txtToDate"), "31/01/2024");
        type(dialog, "\b");
        click(dialog, "cmdOK");
    });
    expectFileChoice(inHome("shop.pdf"));
    clickCommand(fileMenu(), "saveaspdf");
    EXPECT_TRUE(QFile::exists(inHome("shop.pdf")));
}

TEST_F(MainWindowJourneysTest, HelpComesFromTheConfiguredSite)
{
    open();
    Browser browser;
    const auto askFor = [&](const QString& id) {
        click(*window, "mnuHelp");
        choose(child<QMenu>(*window, "mnuHelpPages"), id);
    };
    prompts.expect("לא הוגדרה");
    press(*window, Qt::Key_F1);
    settings.setValue("server", "site", "https://help.example/");
    // The help pages open beside a new line that is being typed, and leave it as it is.
    press(*window, Qt::Key_Insert);
    const auto typing = window->session().pendingRow();
    ASSERT_TRUE(typing);
    press(*window, Qt::Key_F1);
    askFor("mnuCustomerPage");
    EXPECT_EQ(window->session().pendingRow(), typing);
    EXPECT_EQ(file.count(), 4);
    press(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->session().pendingRow());
    settings.setValues("server", {{"customerUser", "shop"}, {"customerPassword", "a&x=1"}});
    askFor("mnuCustomerPage");
    EXPECT_THAT(browser.addresses,
                ElementsAre("https://help.example/pekova/manual.asp",
                            "https://help.example/pekova/clientszone.asp?user=&pass=&x=21&y=8",
                            "https://help.example/pekova/clientszone.asp?user=shop&pass=a%26x%3D1&x=21&y=8"));
    expectDialog("frmAbout", [](QWidget& dialog) { dialog.close(); });
    askFor("mnuAbout");
}

TEST_F(MainWindowJourneysTest, TheStatusSaysWhatAReadingReadsAndThenThatTheWindowIsReady)
{
    /// The texts that the label was painted with, each once in a row.
    struct PaintedTexts : QObject {
        bool eventFilter(QObject* label, QEvent* event) override
        {
            const QString text = static_cast<QLabel*>(label)->text();
            if (event->type() == QEvent::Paint && (texts.isEmpty() || texts.last() != text))
                texts.push_back(text);
            return false;
        }
        QStringList texts;
    };
    const auto textsWhile = [&](const std::function<void()>& reading) {
        auto& status = child<QLabel>(*window, "LblStatus");
        EXPECT_EQ(status.text(), "מוכן");
        PaintedTexts painted;
        status.installEventFilter(&painted);
        reading();
        status.removeEventFilter(&painted);
        return painted.texts;
    };

    open();
    screenshot(*window, "main-status");
    EXPECT_THAT(textsWhile([&] { press(*window, Qt::Key_F5); }), ElementsAre("קורא שורות...", "קורא סוגים...", "מוכן"));
    process->end();

    // A merged file reads its accounts first.
    file.exec("ALTER TABLE pekova ADD COLUMN FileSource TEXT");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    file.exec("INSERT INTO mergedBanks VALUES (0, '', '', 0, 0, 'שקל')");
    file.exec("CREATE TABLE Credits0 AS SELECT * FROM credits");
    open("mergedFull 0");
    EXPECT_THAT(textsWhile([&] { window->goBackToMainNow(); }),
                ElementsAre("קורא בנקים...", "קורא שורות...", "קורא סוגים...", "מוכן"));
}

TEST_F(MainWindowJourneysTest, AFullMergedLedgerLeavesItsReportToItsCaller)
{
    file.exec("ALTER TABLE pekova ADD COLUMN FileSource TEXT");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    file.exec("INSERT INTO mergedBanks VALUES (0, '', '', 0, 0, 'שקל')");
    file.exec("CREATE TABLE Credits0 AS SELECT * FROM credits");
    Mailbox caller;
    QStringList answers;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers.push_back(text); });
    open("mergedFull " + caller.handle());
    pressRibbon("tab_reports", "chkMonthReport");
    ASSERT_FALSE(window->isVisible());
    process->end();
    caller.deliverPending();
    EXPECT_THAT(answers, ElementsAre("7430945"));
}

TEST_F(MainWindowJourneysTest, AMergedLedgerAnswersItsReportOnlyWhenItEnds)
{
    // A ledger is no report process: changed lines or not, its report hears "closed" or "nochange" from nobody.
    file.exec("ALTER TABLE pekova ADD COLUMN FileSource TEXT");
    file.exec("CREATE TABLE mergedBanks ([index], path, fileName, conv, credit, currency)");
    file.exec("INSERT INTO mergedBanks VALUES (0, '', '', 0, 0, 'שקל')");
    file.exec("CREATE TABLE Credits0 AS SELECT * FROM credits");
    Mailbox caller;
    QStringList answers;
    QObject::connect(&caller, &Mailbox::received, [&](const QString& text) { answers.push_back(text); });

    open("mergedFull " + caller.handle());
    process->end();
    caller.deliverPending();
    EXPECT_THAT(answers, ElementsAre());

    const QStringList before = file.rows("SELECT count(*) FROM pekova");
    open("mergedNormal " + caller.handle());
    choose(lineMenu(2, Column::Details), "mnuDuplicate");
    // The copy is written as the cursor leaves it.
    select(0, Column::Details);
    ASSERT_NE(file.rows("SELECT count(*) FROM pekova"), before);
    process->end();
    caller.deliverPending();
    EXPECT_THAT(answers, ElementsAre("pekova CLOSED"));
}

} // namespace
} // namespace pekova::test
