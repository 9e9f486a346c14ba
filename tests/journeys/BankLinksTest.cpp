#include "BankSyncFixture.h"
#include "ledger/Budget.h"
#include "platform/Folders.h"
#include "support/Imports.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace pekova::test {

namespace {

class BankLinksTest : public BankSyncTest {
protected:
    /// A budget of 1,000 on 08/03, from which 300 spent on 01/03 was subtracted.
    void addBudgetWithSpending()
    {
        const qint64 spent = file.add("01/03/2024", -300);
        const qint64 planned = file.add("08/03/2024", -1000);
        Budget budget(file, clock);
        budget.mark({LineTable::Ledger, planned}, AutoReduction::None);
        budget.subtract({LineTable::Ledger, spent}, planned);
    }
};

TEST_F(BankLinksTest, ProposalsComeInFiveGradesAndTheAcceptedOnesAreLinked)
{
    file.add({.date = "02/03/2024", .amount = -100, .detail = "חשמל", .confirm = "1234"});
    file.add("03/03/2024", 500, "לקוח");
    file.add({.date = "04/03/2024", .amount = -90, .detail = "דלק", .confirm = "5678"});
    file.add("05/03/2024", -40, "חניה");
    file.add({.date = "07/03/2024", .amount = -25, .detail = "עמלה", .confirm = "1111"});
    reconcile({{"03/03/2024", 500, 1500},
               {"04/03/2024", -100, 1400, "991234"},
               {"05/03/2024", -95, 1305, "5678"},
               {"06/03/2024", -40, 1265, "4321"},
               {"07/03/2024", -25, 1240, "2222"}});

    expectDialog("frmMatches", [](QWidget& dialog) {
        auto& page = child<PageView>(dialog, "Wb");
        // Its banner, its header and the five proposals, each in two rows and the space after them.
        EXPECT_EQ(page.height(), 72 + 45 * 5);
        EXPECT_EQ(evaluate(page, "document.documentElement.scrollHeight").toInt(), page.height());
        const QStringList details{"חשמל", "לקוח", "דלק", "חניה", "עמלה"};
        for (int level = 0; level < details.size(); ++level)
            EXPECT_TRUE(pageText(page, u"#match%1.level%1"_s.arg(level)).contains(details[level])) << level;
        click(dialog, "cmdConfirmCertainMatches");
        EXPECT_EQ(pageTexts(page, "tbody.accepted .line td:nth-child(8)"), QStringList{"חשמל"});
        screenshot(dialog, "bank-matches");
        for (int index = 1; index < details.size(); ++index)
            clickCommand(page, u"accept %1"_s.arg(index));
        click(dialog, "cmdOK");
    });
    click(*window, "uctlFindMatches");

    EXPECT_EQ(lines(", trim(confirm)"),
              "29/02|1000|, 03/03|500|, 04/03|-100|1234, 05/03|-95|5678, 06/03|-40|4321, 07/03|-25|1111");
    EXPECT_EQ(texts(Column::Date) + bankTexts(Column::Date), "");
    click(*window, "chkShowLinkedRows1");
    EXPECT_EQ(bankTexts(Column::Link).toLower(), "v|v|v|v|v|v");

    prompts.expect("לא נמצאו התאמות");
    click(*window, "uctlFindMatches");
}

TEST_F(BankLinksTest, ADecidedProposalFoldsAwayWhileTheDecidedOnesAreHidden)
{
    file.add({.date = "02/03/2024", .amount = -100, .confirm = "1234"});
    file.add("03/03/2024", -40);
    file.add("04/03/2024", -25);
    ColumnLayout columns;
    columns.setShown(Column::Weekday, false);
    columns.save(settings);
    reconcile({{"02/03/2024", -100, 900, "1234"}, {"03/03/2024", -40, 860}, {"04/03/2024", -25, 835}});

    expectDialog("frmMatches", [](QWidget& dialog) {
        auto& page = child<PageView>(dialog, "Wb");
        // The columns that the ledger shows.
        EXPECT_EQ(pageTexts(page, "th").join(u'|'), "מיקום|סיווג|תאריך|ת. מקורי|ת. אסמכתא|אסמכתא|פירוט|הכנסה|הוצאה|");
        EXPECT_EQ(pageTexts(page, "#match1 td").size(), 1 + 8 + 1 + 1 + 8);
        const auto height = [&](int index) {
            return evaluate(page, u"document.querySelector('#match%1 tr').getBoundingClientRect().height"_s.arg(index))
                .toDouble();
        };
        ASSERT_EQ(height(0), 17);
        clickCommand(page, "accept 0");
        // Its rows shrink over a quarter of a second, rather than vanish.
        const QString fold = "(s => s.animationName + ' ' + s.animationDuration)"
                             "(getComputedStyle(document.querySelector('#match0 td')))";
        EXPECT_EQ(evaluate(page, fold).toString(), "fold 0.25s");
        EXPECT_TRUE(waitUntil([&] { return height(0) == 0; }, 2000));
        EXPECT_EQ(evaluate(page, "getComputedStyle(document.querySelector('#match0 td')).visibility").toString(),
                  "hidden");

        // Shown again at their full height, and hidden at once when the box is unticked again.
        click(dialog, "chkShowAll");
        EXPECT_TRUE(waitUntil([&] { return height(0) == 17; }, 2000));
        clickCommand(page, "reject 1");
        EXPECT_EQ(height(1), 17);
        click(dialog, "chkShowAll");
        EXPECT_TRUE(waitUntil([&] { return height(0) == 0 && height(1) == 0; }, 2000));
        EXPECT_EQ(evaluate(page, "getComputedStyle(document.querySelector('#match1')).display").toString(), "none");
        EXPECT_EQ(height(2), 17);
        click(dialog, "cmdOK");
    });
    click(*window, "uctlFindMatches");
    EXPECT_EQ(lines(", trim(confirm)"), "29/02|1000|, 02/03|-100|1234, 03/03|-40|, 04/03|-25|");
}

TEST_F(BankLinksTest, ALineThatAFilterHidesIsNotProposed)
{
    file.add("02/03/2024", -100, "חשמל");
    open("0 2 normalWithBankCordination");
    LedgerView view = window->session().rows().view();
    view.filter = [](const Line& line) { return line.detail != u"חשמל"; };
    window->session().setView(std::move(view));
    answerDownload({{"29/02/2024", 200, 1000}, {"02/03/2024", -100, 900}});

    prompts.expect("לא נמצאו התאמות");
    click(*window, "uctlFindMatches");
}

/// The match log of the last search, which support asks for.
class MatchLogTest : public BankSyncTest {
protected:
    static QString matchLog()
    {
        waitForMatchLog();
        return QString::fromUtf8(readFile(folders::logs() + "/match_log.txt"));
    }
    static void writeEarlierLog()
    {
        QDir().mkpath(folders::logs());
        replaceFile(folders::logs() + "/match_log.txt", "earlier search\r\n");
    }
};

TEST_F(MatchLogTest, ALedgerWithNothingBelowItsResetLineIsNotSearchedAndTheEarlierLogStays)
{
    reconcile({{"03/03/2024", -100, 900}});
    writeEarlierLog();
    prompts.expect("לא נמצאו התאמות");
    click(*window, "uctlFindMatches");
    EXPECT_EQ(matchLog(), "earlier search\r\n");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->commands().state("uctlFindMatches").isEnabled);
}

TEST_F(MatchLogTest, LinesHiddenAsLinkedAreStillSearchedAndLogged)
{
    file.add("02/03/2024", -100);
    reconcile({{"02/03/2024", -100, 900}});
    link({1}, {1});
    writeEarlierLog();
    prompts.expect("לא נמצאו התאמות");
    click(*window, "uctlFindMatches");
    EXPECT_EQ(texts(Column::Date), "");
    EXPECT_TRUE(matchLog().startsWith("iRowAboveRed=")) << matchLog().toStdString();
    EXPECT_TRUE(matchLog().endsWith("end of 5th bank loop\r\n"));
}

TEST_F(BankLinksTest, ABankRowsTextsStandAtTheRightAndTheTopOfTheirCellsAndItsGridIsTwoPixelsTallerThanTheLedgers)
{
    reconcile({{"03/03/2024", -100, 900}});
    const auto alignment = [&](Column column) {
        return bank().model()->index(0, toInt(column)).data(Qt::TextAlignmentRole).toInt();
    };
    EXPECT_EQ(alignment(Column::Link), Qt::AlignHCenter);
    // The bank's grid is two pixels taller than the ledger's, whatever the parity of the room they share.
    for (const int height : {768, 701}) {
        window->resize(1366, height);
        settle();
        EXPECT_EQ(bank().height() - grid().height(), 2) << height;
    }
    for (const Column column : {Column::Kind, Column::Date, Column::Details, Column::Out, Column::Balance})
        EXPECT_EQ(alignment(column), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop) << toInt(column);

    // Columns wider than the window give the bank rows no bar to scroll them sideways.
    window->resize(700, window->height());
    QApplication::processEvents();
    ASSERT_GT(bank().horizontalHeader()->length(), bank().viewport()->width());
    EXPECT_FALSE(bank().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(bank().verticalScrollBar()->isVisible());
}

TEST_F(BankLinksTest, F3MarksTheNextBankRowWithTheCellsAmount)
{
    file.add("02/03/2024", -100);
    reconcile({{"03/03/2024", -100, 900}, {"04/03/2024", -7, 893}, {"05/03/2024", -100, 793}});

    select(1, Column::Out);
    press(*window, Qt::Key_F3);
    EXPECT_EQ(focusName(*window), "msfgBank");
    press(*window, Qt::Key_F3);
    click(*window, "uctlCreateRowLink");
    EXPECT_EQ(lines(), "29/02|1000, 05/03|-100");
    EXPECT_EQ(focusName(*window), "msfgMain");

    clickCell(bank(), 2, toInt(Column::Date));
    EXPECT_EQ(texts(Column::Link), "v|v");
    press(*window, Qt::Key_Down);
    EXPECT_EQ(texts(Column::Link), "v|V");
    press(*window, Qt::Key_F10);
    EXPECT_EQ(focusName(*window), "msfgMain");
}

TEST_F(BankLinksTest, AClickOnAGridsTitleStripTakesTheFocusToItsRows)
{
    file.add("02/03/2024", -100);
    reconcile({{"03/03/2024", -100, 900}});

    select(1, Column::Out);
    click(*window, "lblBankInfo");
    EXPECT_EQ(focusName(*window), "msfgBank");
    click(*window, "LblFileName");
    EXPECT_EQ(focusName(*window), "msfgMain");
}

TEST_F(BankLinksTest, F3ComparesTheEndsOfReferencesPastLinkedRowsAndNeverStartsOver)
{
    file.add("01/03/2024", -7);
    file.add({.date = "02/03/2024", .amount = -100, .confirm = "000123456"});
    reconcile({{"03/03/2024", -7, 993, "993456"}, {"04/03/2024", -100, 893, "773456"}});
    link({1}, {1});
    const int confirm = toInt(Column::Confirm);

    // A filter does not change which grid is searched.
    window->commands().run("toggleDateFilter");
    ASSERT_TRUE(window->session().rows().isFiltered());
    select(0, Column::Confirm);
    press(*window, Qt::Key_F3);
    EXPECT_EQ(bank().currentIndex(), bank().model()->index(2, confirm));
    EXPECT_FALSE(child(*window, "uctlFindMatch").isVisible());
    prompts.expect("לא נמצאה התאמה ל- \"3456\" בטור האסמכתא בבנק");
    click(*window, "uctlNextMatch");

    select(1, Column::Kind);
    bank().setFocus();
    click(*window, "uctlFindMatch");
    EXPECT_EQ(window->session().cursor(), (Cell{0, Column::Confirm}));
    click(*window, "uctlCreateRowLink");
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-7, 04/03|-100");
    // The search began in the bank's grid, where the next one will.
    EXPECT_EQ(focusName(*window), "msfgBank");
}

TEST_F(BankLinksTest, ALineWithoutAReferenceTakesTheBanksAsItIsShown)
{
    file.add("02/03/2024", -100);
    file.add({.date = "03/03/2024", .amount = -7, .confirm = "123"});
    reconcile({{"03/03/2024", -100, 900, " 0042"}, {"04/03/2024", -7, 893, "999"}});
    link({1}, {1});
    // The linked line has come to the bank's day, after the other.
    link({1}, {2});
    EXPECT_EQ(lines(", '[' || confirm || ']'"), "29/02|1000|[ ], 03/03|-100|[ 0042], 04/03|-7|[123]");
}

TEST_F(BankLinksTest, AFoundPairStandsOutUntilTheCursorLeavesEachOfItsCells)
{
    file.add({.date = "02/03/2024", .amount = -100, .confirm = "000123456"});
    reconcile({{"03/03/2024", -7, 993, "993456"}, {"04/03/2024", -100, 893, "773456"}});
    const int confirm = toInt(Column::Confirm);
    // Away from the cursor's frame and the text, which sits at the cell's right.
    const auto shade = [confirm](GridView& view, int row) {
        const QRect cell = view.visualRect(view.model()->index(row, confirm));
        return view.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(5, 5));
    };
    const QColor found(1, 0, 0);

    select(1, Column::Confirm);
    press(*window, Qt::Key_F3);
    ASSERT_EQ(bank().currentIndex(), bank().model()->index(1, confirm));
    EXPECT_EQ(shade(grid(), 1), found);
    EXPECT_EQ(shade(bank(), 1), found);
    screenshot(*window, "ledger-found-match");

    // The next match takes the bank's colour along; the ledger's cell, which stays current, keeps it.
    press(*window, Qt::Key_F3);
    ASSERT_EQ(bank().currentIndex(), bank().model()->index(2, confirm));
    EXPECT_EQ(shade(bank(), 2), found);
    EXPECT_NE(shade(bank(), 1), found);
    EXPECT_EQ(shade(grid(), 1), found);

    select(1, Column::Details);
    EXPECT_NE(shade(grid(), 1), found);
    EXPECT_EQ(shade(bank(), 2), found);
    clickCell(bank(), 2, toInt(Column::Date));
    EXPECT_NE(shade(bank(), 2), found);
}

TEST_F(BankLinksTest, DraggingDownTheMarkColumnTogglesTheRowsThatAreNotLinked)
{
    file.add("02/03/2024", -100);
    file.add("04/03/2024", -50);
    reconcile({{"03/03/2024", -100, 900},
               {"03/03/2024", -7, 893},
               {"04/03/2024", -50, 843},
               {"05/03/2024", -8, 835},
               {"06/03/2024", -9, 826}});
    link({1}, {1});
    link({2}, {3});
    ASSERT_EQ(bankTexts(Column::Link).toLower(), "v|v||v||");
    // Both grids give the link column 11 pixels.
    EXPECT_EQ(grid().columnWidth(GridView::linkColumn), 11);
    EXPECT_EQ(bank().columnWidth(GridView::linkColumn), 11);
    const auto drag = [this](int from, int to) {
        QWidget& viewport = *bank().viewport();
        const auto point = [&](int row) {
            return bank().visualRect(bank().model()->index(row, GridView::linkColumn)).center();
        };
        QTest::mousePress(&viewport, Qt::LeftButton, {}, point(from));
        QMouseEvent move(QEvent::MouseMove, point(to), viewport.mapToGlobal(point(to)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(&viewport, &move);
        QTest::mouseRelease(&viewport, Qt::LeftButton, {}, point(to));
        settle();
    };

    // Over five rows, two of them linked: the other three are marked, and nothing is asked.
    drag(1, 5);
    EXPECT_EQ(textOf(*window, "lblBankLinesSelected"), "3 שורות מסומנות");
    EXPECT_EQ(textOf(*window, "lblBankTotalOut"), "24.00");
    // Upwards over three of them, they are unmarked again.
    drag(5, 3);
    EXPECT_EQ(textOf(*window, "lblBankLinesSelected"), "שורה אחת מסומנת");
    EXPECT_EQ(textOf(*window, "lblBankTotalOut"), "7.00");
}

TEST_F(BankLinksTest, TheCountOfMarkedRowsStandsAtTheLeftEndOfItsTitleWithoutCoveringAnything)
{
    std::vector<TestBankRow> rows;
    for (int row = 0; row < 12; ++row) {
        file.add("03/03/2024", -100);
        rows.push_back({"03/03/2024", -100, 900.0 - 100 * row});
    }
    reconcile(rows);
    clickCell(grid(), 1, GridView::linkColumn);
    clickCell(bank(), 1, GridView::linkColumn);
    settle();
    const auto place = [this](const char* name) {
        const auto& widget = child<QWidget>(*window, name);
        return QRect(widget.mapTo(window, QPoint()), widget.size());
    };
    // Where a label's text stands in it.
    const auto text = [&](const char* name) {
        const QRect label = place(name);
        const int width = child<QLabel>(*window, name).sizeHint().width();
        return child<QLabel>(*window, name).alignment() & Qt::AlignRight
                   ? QRect(label.right() + 1 - width, label.top(), width, label.height())
                   : QRect(label.topLeft(), QSize(width, label.height()));
    };
    const struct {
        const char* count;
        std::vector<const char*> texts;
        std::vector<const char*> buttons;
    } titles[] = {{"lblMainLinesSelected", {"lblMainTotalIn", "lblMainTotalOut"}, {"uctlHelp", "mnuHelp"}},
                  {"lblBankLinesSelected",
                   {"lblBankTotalIn", "lblBankTotalOut", "lblBankInfo"},
                   {"mnuBankSyncSuccessDate", "mnuMaxDayDiffForMatch"}}};
    for (const int width : {1366, 1024}) {
        window->resize(width, 768);
        settle();
        for (const auto& title : titles) {
            SCOPED_TRACE(u"%1 %2"_s.arg(width).arg(title.count).toStdString());
            // Two pixels in from the grid's left end, as wide as the details column less four.
            const QRect count = place(title.count);
            EXPECT_EQ(count.left(), grid().mapTo(window, QPoint()).x() + 2);
            EXPECT_EQ(count.width(), grid().columnWidth(toInt(Column::Details)) - 4);
            std::vector<QRect> taken{text(title.count)};
            for (const char* name : title.texts)
                taken.push_back(text(name));
            for (const char* name : title.buttons)
                taken.push_back(place(name));
            for (std::size_t one = 0; one < taken.size(); ++one)
                for (std::size_t other = one + 1; other < taken.size(); ++other)
                    EXPECT_FALSE(taken[one].intersects(taken[other])) << one << " " << other;
        }
        if (width == 1366) {
            EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "שורה אחת מסומנת");
            for (int row = 2; row <= 12; ++row) {
                clickCell(grid(), row, GridView::linkColumn);
                clickCell(bank(), row, GridView::linkColumn);
            }
            settle();
            EXPECT_EQ(textOf(*window, "lblBankLinesSelected"), "12 שורות מסומנות");
        }
    }
}

TEST_F(BankLinksTest, DraggingTheLedgersMarkColumnLeavesTheCursorInThatColumnOnTheRowItStartedFrom)
{
    for (const QString date : {"02/03/2024", "03/03/2024", "04/03/2024"})
        file.add(date, -10);
    reconcile({{"03/03/2024", -10, 990}});
    clickCell(grid(), 1, toInt(Column::Details));
    QWidget& viewport = *grid().viewport();
    const auto point = [&](int row) {
        return grid().visualRect(grid().model()->index(row, GridView::linkColumn)).center();
    };
    QTest::mousePress(&viewport, Qt::LeftButton, {}, point(1));
    QMouseEvent move(QEvent::MouseMove, point(3), viewport.mapToGlobal(point(3)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&viewport, &move);
    QTest::mouseRelease(&viewport, Qt::LeftButton, {}, point(3));
    settle();
    EXPECT_EQ(grid().currentIndex().row(), 1);
    EXPECT_EQ(grid().currentIndex().column(), GridView::linkColumn);
    EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "3 שורות מסומנות");
    // The bank's grid alike.
    clickCell(bank(), 1, toInt(Column::Details));
    clickCell(bank(), 1, GridView::linkColumn);
    EXPECT_EQ(bank().currentIndex().column(), GridView::linkColumn);
}

TEST_F(BankLinksTest, ClearingTheMarksOfAGridKeepsItsLinks)
{
    file.add("03/03/2024", -100);
    file.add("04/03/2024", -7);
    file.add("05/03/2024", -50);
    reconcile({{"03/03/2024", -100, 900}, {"04/03/2024", -7, 893}, {"05/03/2024", -50, 843}});
    link({1}, {1});
    for (const int row : {2, 3}) {
        clickCell(grid(), row, GridView::linkColumn);
        clickCell(bank(), row, GridView::linkColumn);
    }
    ASSERT_EQ(textOf(*window, "lblBankLinesSelected"), "2 שורות מסומנות");

    // From the last row marked up to a row that is marked, and then onto the linked row: neither marks a range.
    for (const int row : {2, 1}) {
        clickCell(bank(), row, GridView::linkColumn, Qt::ShiftModifier);
        for (const char* label : {"lblBankLinesSelected", "lblBankTotalIn", "lblBankTotalOut"})
            EXPECT_EQ(textOf(*window, label), "") << label << " after row " << row;
        EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "2 שורות מסומנות");
        EXPECT_EQ(bankTexts(Column::Link).toLower(), "v|v||");
    }
    clickCell(grid(), 2, GridView::linkColumn, Qt::ShiftModifier);
    EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "");
    EXPECT_EQ(cellText(grid(), 1, GridView::linkColumn).toLower(), "v");

    // The header of the mark column clears them too, and the cursor stays where it was.
    clickCell(bank(), 3, GridView::linkColumn);
    const QModelIndex bankCell = bank().currentIndex();
    clickHeader(bank(), GridView::linkColumn);
    EXPECT_EQ(textOf(*window, "lblBankLinesSelected"), "");
    EXPECT_EQ(bank().currentIndex(), bankCell);
    clickCell(grid(), 3, GridView::linkColumn);
    select(2, Column::Details);
    clickHeader(grid(), GridView::linkColumn);
    EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "");
    EXPECT_EQ(window->session().cursor(), (Cell{2, Column::Details}));

    // The rows at or above the reset line are shown as linked and asked about alike, but there is no link to cancel.
    prompts.expect("האם ברצונך לבטל התאמה זו", Answer::Yes);
    clickCell(bank(), 0, GridView::linkColumn);
    prompts.expect("האם ברצונך לבטל התאמה זו", Answer::Yes);
    clickCell(grid(), 0, GridView::linkColumn);
    EXPECT_EQ(bankTexts(Column::Link).toLower(), "v|v||");
    EXPECT_EQ(cellText(grid(), 0, GridView::linkColumn).toLower(), "v");
    EXPECT_EQ(textOf(*window, "lblMainLinesSelected"), "");
}

TEST_F(BankLinksTest, OneLineTakesTheSumOfSeveralRowsUntilTheLinkIsCancelled)
{
    file.add("02/03/2024", 140);
    reconcile({{"04/03/2024", 100, 1100}, {"04/03/2024", 50, 1150}});

    clickCell(bank(), 1, GridView::linkColumn);
    clickCell(bank(), 2, GridView::linkColumn);
    EXPECT_EQ(textOf(*window, "lblBankTotalIn"), "150.00");
    EXPECT_EQ(textOf(*window, "lblBankLinesSelected"), "2 שורות מסומנות");
    // Each grid's sums stand inside the lower edge of the title above it, the income over its column.
    const auto& income = child<QLabel>(*window, "lblBankTotalIn");
    EXPECT_TRUE(child<QWidget>(*window, "frameBankInfo").isAncestorOf(&income));
    EXPECT_TRUE(child<QWidget>(*window, "PictureFilenameBackground")
                    .isAncestorOf(&child<QLabel>(*window, "lblMainLinesSelected")));
    const int incomeColumn = bank().columnViewportPosition(toInt(Column::In));
    EXPECT_EQ(income.mapToGlobal(QPoint()).x(), bank().viewport()->mapToGlobal(QPoint(incomeColumn, 0)).x());
    link({1}, {});
    EXPECT_EQ(lines(), "29/02|1000, 04/03|150");
    EXPECT_EQ(texts(Column::Link) + " " + bankTexts(Column::Link), "v|V v|V|V");

    cancelLink(1);
    EXPECT_EQ(lines(), "29/02|1000, 02/03|140");
    EXPECT_EQ(texts(Column::In), "1,000.00|140.00");
    EXPECT_EQ(texts(Column::Link) + " " + bankTexts(Column::Link), "v| v||");
}

TEST_F(BankLinksTest, SeveralLinesThatFallShortGetABalancingLine)
{
    file.add("01/03/2024", -60);
    file.add("02/03/2024", -30);
    file.add("09/03/2024", -7);
    reconcile({{"05/03/2024", -100, 900}});

    expectPopup([](Popup popup) { popup.window.reject(); });
    link({1, 2}, {1});
    EXPECT_EQ(lines(), "29/02|1000, 01/03|-60, 02/03|-30, 09/03|-7");

    expectPopup([](Popup popup) {
        EXPECT_TRUE(popup.texts(Column::Details).contains("(שורת איזון יתרה)"));
        popup.click("cmdOk");
    });
    for (const int row : {1, 2})
        clickCell(grid(), row, GridView::linkColumn);
    select(3, Column::Details);
    clickCell(bank(), 1, GridView::linkColumn);
    click(*window, "uctlCreateRowLink");
    EXPECT_EQ(lines(", kind, TypeNum"), "29/02|1000|+0|500001, 05/03|-60|-0|100001, 05/03|-30|-0|100001, "
                                        "05/03|-10|-0|100001, 09/03|-7|-0|100001");
    EXPECT_EQ(texts(Column::Link).toLower(), "v|v|v|v|");
    // The ledger is back on the first of the linked lines, and the keys in the grid of the bank's row.
    EXPECT_EQ(window->session().cursor().row, 1);
    EXPECT_EQ(focusName(*window), "msfgBank");

    cancelLink(2);
    EXPECT_EQ(lines(), "29/02|1000, 01/03|-60, 02/03|-30, 09/03|-7");
}

TEST_F(BankLinksTest, CancellingALinkBringsItsBudgetBackWithItsLines)
{
    addBudgetWithSpending();
    reconcile({{"01/03/2024", -320, 680}, {"05/03/2024", -650, 30}});
    const QString budgets = ", ifnull(IndTzefi, 0), sign(ifnull(LinkTzefiID, 0))";

    link({2}, {2});
    EXPECT_EQ(lines(budgets), "29/02|1000|0|0, 01/03|-300|0|-1, 05/03|-650|0|0");
    cancelLink(2);
    EXPECT_EQ(lines(budgets), "29/02|1000|0|0, 01/03|-300|0|1, 08/03|-700|1|0");

    link({1}, {1});
    EXPECT_EQ(lines(), "29/02|1000, 01/03|-320, 08/03|-680");
    cancelLink(1);
    EXPECT_EQ(lines(), "29/02|1000, 01/03|-300, 08/03|-700");
}

TEST_F(BankLinksTest, TheSplitWindowHidesTheBudgetCommandAndOpensABudgetsDetails)
{
    addBudgetWithSpending();
    reconcile({{"01/03/2024", -300, 700}});
    link({1}, {1});
    const auto state = [&](const char* id) { return window->commands().state(id); };
    for (const char* id : {"btnBudget", "btnSyncBudget"})
        EXPECT_FALSE(state(id).isVisible) << id;

    select(0, Column::Details);
    EXPECT_FALSE(state("btnSyncShowBudgetLine").isEnabled);
    select(2, Column::Details);
    ASSERT_TRUE(state("btnSyncShowBudgetLine").isEnabled);
    screenshot(*window, "bank-split-budget");
    expectPopup([](Popup popup) {
        EXPECT_EQ(popup.texts(Column::Out), "300.00");
        popup.click("cmdOk");
    });
    pressSync("btnSyncShowBudgetLine");
    EXPECT_EQ(lines(), "29/02|1000, 01/03|-300, 08/03|-700");
}

TEST_F(BankLinksTest, ALinkOutlivesUndoAndIsCancelledWithoutItsDeletedLine)
{
    const qint64 linked = file.add("02/03/2024", -100);
    file.add("09/03/2024", -7);
    reconcile({{"03/03/2024", -95, 905}});
    select(1, Column::Out);
    type(*window, "90\n");
    link({1}, {1});
    window->session().undo();
    EXPECT_EQ(lines(), "29/02|1000, 03/03|-95, 09/03|-7");

    window->session().change([&] { window->session().file().exec("DELETE FROM pekova WHERE id = ?", linked); });
    prompts.expect("האם ברצונך לבטל התאמה זו", Answer::Yes);
    clickCell(bank(), 1, GridView::linkColumn);
    EXPECT_EQ(texts(Column::Out) + " " + bankTexts(Column::Link), "0.00|7.00 v|");
}

TEST_F(BankLinksTest, ANarrowerDayWindowDropsTheDistantProposal)
{
    file.add({.date = "02/03/2024", .amount = -100, .confirm = "1234"});
    reconcile({{"05/03/2024", -100, 900, "1234"}});
    expectDialog("frmMaxDayDiffForMatch", [&](QWidget& dialog) {
        // A click into the box selects its whole text, as Tab does.
        auto& box = child<QLineEdit>(dialog, "txtMaxDiff");
        child(dialog, "cmdOK").setFocus();
        click(box);
        EXPECT_EQ(box.selectedText(), box.text());
        prompts.expect("על המספר להיות בין 0 ל- 40");
        fill(dialog, "txtMaxDiff", "40.5\n");
        fill(dialog, "txtMaxDiff", "2.5\n");
    });
    click(*window, "mnuMaxDayDiffForMatch");
    prompts.expect("לא נמצאו התאמות");
    click(*window, "uctlFindMatches");
}

TEST_F(BankLinksTest, TheRowsBehindASummaryStillAddUpToIt)
{
    file.add({.date = "02/03/2024", .amount = 100, .more = {{"is_summary", 1}, {"summaryid", 7}}});
    file.add({.date = "02/03/2024", .amount = 100, .more = {{"summaryid", 7}}, .table = "pekova_summary_details"});
    reconcile({{"04/03/2024", 90, 1090}});

    link({1}, {1});
    EXPECT_EQ(
        rowsOf(window->session().file(), "SELECT date, kind, printf('%g', [in] - out) FROM pekova_summary_details")
            .join(", "),
        "2024-03-04|+0|100, 2024-03-04|-0|-10");
    EXPECT_EQ(
        rowsOf(window->session().file(),
               "SELECT confirm, detail, comment ISNULL, memo ISNULL FROM pekova_summary_details WHERE kind = '-0'"),
        QStringList{" |שורת איזון יתרה לשורת סיכום|1|1"});
}

TEST_F(BankLinksTest, AnImportedSummaryWrittenAgainForItsRowsKeepsItsLink)
{
    ImportDefinition definition = bankDefinition();
    definition.income.groupsByDate = true;
    storeDefinition(file, definition);
    const QVariantMap imported{{"relate", -1}, {"filenum", 1}, {"apptypenum", 1}, {"summaryid", 7}};
    QVariantMap summary = imported;
    summary.insert("is_summary", 1);
    file.add(
        {.date = "02/03/2024", .amount = 100, .kind = "+1", .typeNum = 500001, .confirm = "[ + ]", .more = summary});
    file.add({.date = "02/03/2024", .amount = 100, .kind = "+1", .more = imported, .table = "pekova_summary_details"});
    reconcile({{"04/03/2024", 100, 1100}});
    link({1}, {1});

    expectPopup([&](Popup popup) {
        popup.enter(0, Column::Comment, "נבדק\n");
        popup.click("cmdOk");
    });
    doubleClickCell(grid(), 1, toInt(Column::Confirm));
    const auto summaryId = window->session().file().value<qint64>("SELECT id FROM pekova WHERE is_summary");
    ASSERT_TRUE(summaryId);
    EXPECT_GT(*summaryId, 2);
    const Line& shown = *window->session().rows().lineAt(1);
    EXPECT_EQ(shown.ref.id, *summaryId);
    EXPECT_TRUE(window->session().linkMarks().isLinked(shown));
}

TEST_F(BankLinksTest, ABudgetsDetailsKeepTheAmountOfARowBehindALinkedSummary)
{
    const qint64 planned =
        file.add({.date = "08/03/2024", .amount = -900, .more = {{"IndTzefi", 1}, {"RealTzefi", 900}}});
    file.set(planned, "TzefiID", planned);
    file.add({.date = "02/03/2024", .amount = -100, .more = {{"is_summary", 1}, {"summaryid", 7}}});
    file.add({.date = "02/03/2024",
              .amount = -100,
              .more = {{"summaryid", 7}, {"LinkTzefiID", planned}},
              .table = "pekova_summary_details"});
    reconcile({{"04/03/2024", -100, 900}});
    link({1}, {1});

    expectPopup([&](Popup popup) {
        prompts.expect("לא ניתן לשנות סכום בשורה מותאמת");
        popup.enter(0, Column::Out, "5");
        popup.click("cmdOk");
    });
    doubleClickCell(grid(), 2, toInt(Column::Out));
    EXPECT_EQ(rowsOf(window->session().file(), "SELECT printf('%g', out) FROM pekova_summary_details").join(u','),
              "100");
}

TEST_F(BankLinksTest, AnEarlierTargetDateCancelsTheLinksOfLaterRows)
{
    file.add("02/03/2024", -100);
    reconcile({{"07/03/2024", -100, 900}});
    link({1}, {1});

    // A day after the reconciliation began, the target date must still come before that day.
    clock.set("12/03/2024");
    expectDialog("frmSetTargetDate", [&](QWidget& dialog) {
        // Typed alone: Home does not move the caret, and there is no calendar.
        auto& box = child<QLineEdit>(dialog, "txtDate");
        EXPECT_TRUE(box.actions().isEmpty());
        press(box, Qt::Key_Home);
        EXPECT_EQ(box.cursorPosition(), box.text().size());
        // What was typed is emptied once the user has read that it is no date.
        prompts.expect("התאריך אינו חוקי", Answer::Ok,
                       [&] { EXPECT_EQ(child<QLineEdit>(dialog, "txtDate").text(), "31/02/24"); });
        fill(dialog, "txtDate", "310224\n");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtDate").text(), "");
        prompts.expect("יש למלא תאריך מאוחר מתאריך האיפוס הנוכחי");
        fill(dialog, "txtDate", "290224\n");
        prompts.expect("יש למלא תאריך מוקדם מ: 11/03/2024");
        fill(dialog, "txtDate", "110324\n");
        prompts.expect("יבוטלו ההתאמה/ות");
        fill(dialog, "txtDate", "060324\n");
    });
    pressSync("btnLastSyncDate");
    EXPECT_EQ(lines(), "29/02|1000, 02/03|-100");

    prompts.expect("יש לבחור לפחות שורה אחת בבנק");
    link({1}, {1});

    // Later again, the row turns white, its mark cell too, which the fill had coloured as that of an open row.
    const auto background = [this](int row, Column column) {
        return bank().model()->index(row, toInt(column)).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(1, Column::Link), QColor(192, 192, 192));
    expectDialog("frmSetTargetDate", [&](QWidget& dialog) { fill(dialog, "txtDate", "090324\n"); });
    pressSync("btnLastSyncDate");
    for (const Column column : {Column::Link, Column::Details})
        EXPECT_EQ(background(1, column), QColor(Qt::white)) << toInt(column);
    EXPECT_EQ(background(0, Column::Link), QColor(220, 255, 220));
}

TEST_F(BankLinksTest, ASearchSwitchedToTheBankGoesOnFromItsRow)
{
    for (const QString date : {"02/03/2024", "03/03/2024", "04/03/2024"})
        file.add(date, -1, "ledger");
    reconcile({{"02/03/2024", -1, 999}, {"03/03/2024", -1, 998}, {"04/03/2024", -1, 997}});
    select(2, Column::Details);
    pressRibbon("tab_banksync", "btnSyncFind");
    QWidget& dialog = *findWindow("frmFind");
    EXPECT_EQ(focusName(dialog), "txtWhat");
    click(dialog, "optBank");
    fill(dialog, "txtWhat", "תנועה\n");
    EXPECT_EQ(bank().currentIndex(), bank().model()->index(3, toInt(Column::Details)));
}

} // namespace

} // namespace pekova::test
