#include "charts/BalanceChart.h"
#include "charts/ui/ChartView.h"
#include "core/Password.h"
#include "files/Instances.h"
#include "ledger/CellText.h"
#include "mainwindow/ui/GroupReportProcess.h"
#include "mainwindow/ui/ReportProcess.h"
#include "platform/Folders.h"
#include "platform/Mailbox.h"
#include "platform/TextFile.h"
#include "printing/PrintOptions.h"
#include "reports/ReportSheet.h"
#include "reports/groups/MergedFile.h"
#include "reports/ui/BankReportWindow.h"
#include "reports/ui/Dashboard.h"
#include "reports/ui/GroupCommands.h"
#include "reports/ui/TreasurerWindow.h"
#include "support/MainWindowTest.h"
#include "support/NoSpreadsheetProgram.h"
#include "support/OfficeSuite.h"
#include "support/OpenedFiles.h"
#include "support/PdfText.h"
#include "support/Popups.h"
#include "support/Workbooks.h"
#include "widgets/TickList.h"
#include "workbook/ArrayFile.h"
#include "workbook/RateStore.h"
#include "workbook/ui/SheetExport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

namespace pekova::test {
namespace {

/// An open report window, as its user sees it.
struct GroupReport {
    QWidget& window;

    PageView& page() const { return child<PageView>(window, "wbReport"); }
    QString texts(const QString& selector) const { return pageTexts(page(), selector).join(' '); }
    /// Both count the page's cells from 1, the heading among them.
    QString column(int number) const { return texts(u"tbody td:nth-child(%1)"_s.arg(number)); }
    QString row(int number) const { return texts(u"tbody tr:nth-child(%1) td"_s.arg(number)); }
    void click(const QString& name) const { test::click(window, name); }
    void show(const QString& from, const QString& to) const
    {
        showWindow(window);
        fill(window, "txtFrom", from + '\t' + to + '\n');
    }
    void picture(const QString& name) const
    {
        waitForPage(page());
        letEventsRun(qEnvironmentVariableIsSet("PEKOVA_SCREENSHOTS") ? 900 : 0);
        screenshot(window, name);
    }
};

/// Each workbook's rows as an office suite shows them: every cell's text with the colour of its font, conditions and
/// all.
std::vector<QStringList> officeRows(const QStringList& paths)
{
    const QString folder = inHome("office");
    EXPECT_EQ(convertWithOfficeSuite(paths, "html", folder), 0);
    static const QRegularExpression rowPattern("<tr.*?</tr>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellPattern("<td.*?</td>", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression colourPattern(R"re(color="(#\w{6})")re");
    static const QRegularExpression tagPattern("<[^>]*>");
    std::vector<QStringList> workbooks;
    for (const QString& path : paths) {
        const QString html = QString::fromUtf8(readFile(folder + '/' + QFileInfo(path).completeBaseName() + ".html"));
        QStringList& rows = workbooks.emplace_back();
        for (const auto& row : rowPattern.globalMatch(html)) {
            QStringList cells;
            for (const auto& cell : cellPattern.globalMatch(row.captured())) {
                QString colour;
                for (const auto& each : colourPattern.globalMatch(cell.captured()))
                    colour = each.captured(1).toLower();
                cells << QString(cell.captured()).remove(tagPattern).trimmed() + ' ' + colour;
            }
            rows << cells.join('|');
        }
    }
    return workbooks;
}

void expectReport(const QString& name, const std::function<void(GroupReport)>& script)
{
    expectDialog(name, [script](QWidget& window) {
        window.showNormal();
        window.resize(1366, 768);
        script({window});
        window.close();
    });
}

void expectFactor(const QString& operation, const QString& number)
{
    expectDialog("frmConvert", [=](QWidget& dialog) {
        click(dialog, "opt" + operation);
        fill(dialog, "txt" + operation, number + '\n');
    });
}

void expectEdit(LedgerColumn column, const QString& amount)
{
    expectPopup([=](Popup popup) {
        popup.enter(0, column, amount + '\n');
        popup.window.close();
    });
}

/// A stand-in for the program itself, which notes the arguments of each start and ends, once it may.
struct StandIn {
    QString path = inHome("stand in");

    StandIn()
    {
        replaceFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" . >> \"$0.started\"\n"
                          "while [ -e \"$0.waits\" ]; do sleep 0.02; done\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    /// Each start from now on lives until it is let go.
    void wait() const { replaceFile(path + ".waits", ""); }
    void letGo() const { QFile::remove(path + ".waits"); }

    std::vector<QStringList> noted() const
    {
        std::vector<QStringList> noted{{}};
        const QString text = QFile::exists(path + ".started") ? readFile(path + ".started") : QString();
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
            if (line == u".")
                noted.emplace_back();
            else
                noted.back().push_back(line);
        noted.pop_back();
        return noted;
    }

    /// Waits for that many starts.
    std::vector<QStringList> starts(size_t count) const
    {
        std::vector<QStringList> all;
        EXPECT_TRUE(waitUntil([&] {
            all = noted();
            return all.size() >= count;
        }));
        return all;
    }

    /// The command line of a start, counted from 0, as the started program reads it.
    CommandLine started(size_t number) const { return processCommandLine(starts(number + 1).at(number).join(u' ')); }

    /// Sends the answer to the start, counted from 0, once it has come, and lets it go; the test goes on meanwhile.
    void answer(size_t number, const QString& text) const
    {
        auto* watch = new QTimer;
        watch->callOnTimeout([this, watch, number, text] {
            if (noted().size() <= number)
                return;
            Mailbox::send(processCommandLine(noted().at(number).join(u' ')).callerHandle, text);
            letGo();
            watch->deleteLater();
        });
        watch->start(20);
    }
};

/// Until the report that the task pane started has gone.
void waitForTaskPane(GroupReport report)
{
    EXPECT_TRUE(waitUntil([&] { return child(report.window, "cmdMonthReport").isEnabled(); }));
}

class GroupReportsTest : public MainWindowTest {
protected:
    void addHousehold()
    {
        shop.exec("UPDATE defaults SET Credit = 1000");
        shop.exec("INSERT INTO credits (credit, startDate, endDate) VALUES (3000, '2024-03-03', '2024-03-31')");
        shop.add("28/02/2024", 500);
        shop.addResetLine("01/03/2024", 0);
        shopExpense = shop.add("02/03/2024", -1200, "ספק");
        shop.add("03/03/2024", -1300, "שכירות");
        home.exec("UPDATE defaults SET Credit = 2000");
        home.addResetLine("01/03/2024", 400);
        home.add("04/03/2024", -4000, "רכב");
    }

    void addTreasury()
    {
        shop.exec("UPDATE defaults SET Credit = 1000");
        shop.addResetLine("28/02/2024", 1000);
        shop.add({.date = "05/03/2024", .amount = -1500, .detail = "ספק", .kind = "-1"});
        shop.add({.date = "10/03/2024", .amount = 200, .detail = "לקוח", .kind = "+1"});
        home.exec("UPDATE defaults SET Credit = 2000");
        home.addResetLine("28/02/2024", 400);
        home.add({.date = "05/03/2024", .amount = -4000, .detail = "רכב", .kind = "-1"});
        home.add({.date = "31/03/2024", .amount = 800, .detail = "החזר", .kind = "+1"});
    }

    /// Adds an income of 50 to the first file on 31/03/2024, through a zero of the treasurer report.
    void addInterest(GroupReport treasurer)
    {
        prompts.expect("השורה התווספה");
        expectDialog("frmAddLine", [](QWidget& dialog) {
            fill(dialog, "txtDate", "310324");
            fill(dialog, "txtDetails", "ריבית");
            fill(dialog, "txtIn", "50\n");
            click(dialog, "cmdOk");
        });
        clickCommand(treasurer.page(), "+1 1");
    }

    void storeGroup() { FileGroups{{{"הכל", {{shop.path()}, {home.path()}}}}}.save(settings); }

    void inBankReport(const std::function<void(GroupReport)>& script)
    {
        expectReport("frmBankReportMain", script);
        BankReportWindow::open(nullptr, services, BankReportWindow::Purpose::Balances, {}, {pekova.path});
    }

    void inMarchReport(const std::function<void(GroupReport)>& script)
    {
        addHousehold();
        storeGroup();
        inBankReport([&](GroupReport report) {
            report.show("010324", "040324");
            script(report);
        });
    }

    TestLedger shop{"עסק.qdlx"};
    TestLedger home{"בית.qdlx"};
    qint64 shopExpense = 0;
    /// As the group's window starts it.
    void runMonthReport(const MergedFile& group, const QString& from, const QString& to)
    {
        runPeriodReportProcess(
            services, processCommandLine(u"1 0 periodRep m %1 %2 00000000 @%3"_s.arg(from, to, group.file().path())),
            {pekova.path});
    }

    /// The program itself, which the reports start.
    StandIn pekova;
};

TEST_F(GroupReportsTest, ANewGroupShowsItsBalancesAndItsPasswordGuardsItAfterARestart)
{
    addHousehold();
    inBankReport([&](GroupReport report) {
        report.picture("bank-initial");
        expectDialog("frmGroups", [&](QWidget& dialog) {
            prompts.expect("חובה לרשום שם לקבוצה");
            click(dialog, "CmdSave");
            fill(dialog, "txtGroup", "הכל");
            fill(dialog, "TextPathDirectory", QFileInfo(shop.path()).path() + '\n');
            for (const char* name : {"בית", "עסק"}) {
                chooseItem(dialog, "lstFileListBox", name);
                click(dialog, "uctlBtnAddFileToGroup");
            }
            chooseItem(dialog, "lstFilesInGroup", "עסק");
            click(dialog, "cmdUp");
            expectDialog("frmPassword", [](QWidget& password) {
                EXPECT_EQ(focusName(password), "txtNewPassword");
                type(password, "1234\t1234");
                screenshot(password, "bank-group-password");
                press(password, Qt::Key_Return);
            });
            click(dialog, "CommandPassword");
            screenshot(dialog, "bank-groups");
            // The saved group asks for its password at once.
            prompts.expectPassword("1234");
            click(dialog, "CmdSave");
        });
        clickCommand(report.page(), "add");
        report.show("010324", "040324");
        EXPECT_EQ(report.column(4), "500 700- 2,000- 2,000-");
        EXPECT_EQ(report.column(5), "1,500 300 1,000 1,000");
        EXPECT_EQ(report.column(12), "900 300- 1,600- 5,600-");
        EXPECT_EQ(report.column(13), "3,900 2,700 3,400 600-");
        EXPECT_EQ(report.texts(".green:is(td:nth-child(4), td:nth-child(12))"), "500 900");
        EXPECT_EQ(report.texts(".black:is(td:nth-child(4), td:nth-child(12))"), "700- 300- 1,600-");
        EXPECT_EQ(report.texts(".red"), "3,600- 1,600- 5,600- 600-");
        EXPECT_EQ(report.texts(".purple[data-click]") + report.texts(".purple:not([data-click])"), "2,000-2,000-");
        // Each zone is drawn in the colour that its name stands for.
        EXPECT_EQ(evaluate(report.page(),
                           "[...document.querySelectorAll('.green, .black, .purple, .red')].map(cell => "
                           "getComputedStyle(cell).color).filter((each, i, all) => all.indexOf(each) == i)"
                           ".sort().join(' ')")
                      .toString(),
                  "rgb(0, 0, 0) rgb(0, 128, 0) rgb(128, 0, 128) rgb(255, 0, 0)");
        EXPECT_EQ(report.texts("td:nth-child(4).reset"), "500");
        // Two files leave room to spare, which the table still fills.
        report.window.resize(1366, 768);
        EXPECT_TRUE(waitUntil([&] {
            return evaluate(report.page(), "document.querySelector('.toptbl').offsetWidth == "
                                           "document.documentElement.clientWidth")
                .toBool();
        }));
        report.click("chkShowGraphs");
        report.picture("bank-report");
        // A tip stays until the pointer moves off its point, which draws both graphs again and so takes both tips away.
        std::array<ChartView*, 2> graphs{&child<ChartView>(report.window, "picChart0"),
                                         &child<ChartView>(report.window, "picChart1")};
        const auto point = [](ChartView& view, int offset) {
            const QPointF at =
                dynamic_cast<const BalanceChart&>(*view.chart()).positionOf(1, view.size()) + QPointF(offset, 0);
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, {}, {});
            QCoreApplication::sendEvent(&view, &move);
        };
        // Once the pane has slid open.
        letEventsRun(300);
        for (ChartView* graph : graphs) {
            point(*graph, 0);
            EXPECT_TRUE(waitUntil([&] { return graph->tipText().contains("02/03/24"); }));
        }
        EXPECT_TRUE(graphs[0]->tipText().contains("MergedCredit"));
        point(*graphs[1], 1);
        EXPECT_EQ(graphs[0]->tipText() + graphs[1]->tipText(), "");

        // The actions read from the right, row after row, in their given order.
        const QStringList actions{"cmdTransferMoney",
                                  "chkShowGraphs",
                                  "chkShowIncomeAndExpenseCols",
                                  "cmdLoadfrmBankReportMainRotated",
                                  "cmdPrintPreview",
                                  "cmdExport",
                                  "cmdOpenAsPekova",
                                  "cmdClose"};
        QStringList read = actions;
        const auto place = [&](const QString& name) {
            const QWidget& button = child(report.window, name);
            const QPoint corner = button.mapTo(&report.window, button.rect().topRight());
            return std::pair(corner.y(), -corner.x());
        };
        std::ranges::sort(read, {}, place);
        EXPECT_EQ(read, actions);

        // Back from the rotated view, the group asks for its password again, and shows nothing until it is given.
        report.click("cmdLoadfrmBankReportMainRotated");
        prompts.expectPassword({});
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts(".initial button"), "הוסף קבוצה");
        for (const char* command : {"cmdShow", "cmdEdit", "cmdMonthReport", "cmdLoadfrmBankReportMainRotated"})
            EXPECT_FALSE(child(report.window, command).isEnabled()) << command;
        prompts.expectPassword("1234");
        chooseItem(report.window, "lstGroups", "הכל");
        EXPECT_EQ(report.column(4), "500 700- 2,000- 2,000-");
    });

    const QByteArray stored = readFile(settings.pathOf("merge.ini"));
    EXPECT_FALSE(stored.contains("=1234") || stored.contains("@S@49@S@50"));
    inBankReport([&](GroupReport report) {
        EXPECT_EQ(report.texts(".initial button"), "הוסף קבוצה");
        prompts.expectPassword("1111");
        prompts.expect("הסיסמה שגויה");
        prompts.expectPassword({});
        chooseItem(report.window, "lstGroups", "הכל");
        for (const char* command : {"cmdShow", "cmdEdit", "cmdRemove", "cmdExport", "cmdMonthReport"})
            EXPECT_FALSE(child(report.window, command).isEnabled()) << command;
        // With nothing to show, Enter in the end box leaves the date as typed and the focus where it is.
        fill(report.window, "txtTo", "310325\n");
        EXPECT_EQ(textOf(report.window, "txtTo") + ' ' + focusName(report.window), "31/03/25 txtTo");
        // The dates take no keys but those that edit them: Home leaves the caret at the end, and nothing is pasted.
        QGuiApplication::clipboard()->setText("310325");
        for (const char* name : {"txtFrom", "txtTo"}) {
            fill(report.window, name, "1203");
            press(child(report.window, name), Qt::Key_Home);
            press(child(report.window, name), Qt::Key_V, Qt::ControlModifier);
            press(child(report.window, name), Qt::Key_Backspace);
            EXPECT_EQ(textOf(report.window, name), "12/0") << name;
            fill(report.window, name, "310325");
        }
        EXPECT_EQ(report.texts(".initial button"), "הוסף קבוצה");
        prompts.expectPassword("1234");
        chooseItem(report.window, "lstGroups", "הכל");
        EXPECT_EQ(report.row(1), "0 0 2,000- 1,000- 0 0 3,600- 1,600- 0 0 5,600- 2,600-");

        prompts.expect("האם אתה בטוח שברצונך למחוק את הקבוצה הכל ?", Answer::Yes);
        report.click("cmdRemove");
        EXPECT_EQ(report.column(4), "");
        EXPECT_TRUE(FileGroups::readIni(settings, prompts).groups.empty());
    });
}

TEST_F(GroupReportsTest, AnEditedGroupBecomesTheDefaultAndDeletingItAsksForTheNextOnesPassword)
{
    addHousehold();
    FileGroups{{{"הכל", {{shop.path()}, {home.path()}}, hashPassword("1234")}, {"פרטי", {{home.path()}}}}}.save(
        settings);
    inBankReport([&](GroupReport report) {
        chooseItem(report.window, "lstGroups", "פרטי");
        // The group shown after its edit has its income and expense columns again.
        report.click("chkShowIncomeAndExpenseCols");
        EXPECT_EQ(report.row(1), "3,600- 1,600- 3,600- 1,600-");
        expectDialog("frmGroups", [](QWidget& dialog) {
            click(dialog, "chkDefault");
            click(dialog, "CmdSave");
        });
        report.click("cmdEdit");
        EXPECT_EQ(report.row(1), "0 0 3,600- 1,600- 0 0 3,600- 1,600-");
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(&child(report.window, "chkShowIncomeAndExpenseCols"))->isChecked());
        EXPECT_EQ(FileGroups::readIni(settings, prompts).groups.front().name, "פרטי");

        prompts.expect("למחוק את הקבוצה פרטי", Answer::Yes);
        prompts.expectPassword({});
        report.click("cmdRemove");
        EXPECT_EQ(report.column(4), "");
    });
}

TEST_F(GroupReportsTest, AFileThatIsBeingChangedIsMergedAsItWasLastSaved)
{
    addHousehold();
    Savepoint unfinished(home);
    home.add("05/03/2024", -1);
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    EXPECT_EQ(group.file().value<double>("SELECT total(out) FROM pekova"), 6500);
}

TEST_F(GroupReportsTest, AGroupWhoseFileHoldsAnAmountThatIsNoNumberSaysSoOnceAndLeavesItAsStored)
{
    addHousehold();
    home.exec("UPDATE pekova SET out = '1.234,50' WHERE id = (SELECT min(id) FROM pekova WHERE out > 0)");
    storeGroup();
    prompts.expect("בשורה אחת הסכום השמור אינו מספר");
    // Another range of the same group says nothing again.
    inBankReport([](GroupReport report) { report.show("010324", "040324"); });
    EXPECT_EQ(home.rows("SELECT out FROM pekova WHERE typeof(out) = 'text'"), QStringList{"1.234,50"});
}

TEST_F(GroupReportsTest, AFileThatAnotherProgramHoldsIsNamedAndLeftOutOfEveryReport)
{
    addHousehold();
    storeGroup();
    home.exec("BEGIN EXCLUSIVE");
    const QString inUse =
        "הקובץ: \nבית\nנמצא בשימוש ולא יכלל בדוח זה, יש לסגור את הקובץ ולוודא שהוא פתוח לקריאה וכתיבה";
    prompts.expect(inUse);
    inBankReport([&](GroupReport report) {
        EXPECT_EQ(report.texts(".names font"), "עסק סך הכל");
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts("tbody font"), "עסק סך הכל");
    });
    prompts.expect(inUse);
    EXPECT_EQ(MergedFile(services, {{{shop.path()}, {home.path()}}}).merged().accounts.size(), 1U);
    home.exec("ROLLBACK");
}

TEST_F(GroupReportsTest, AFactorStaysWithItsFileWhenAFileBeforeItComesBack)
{
    addHousehold();
    TestLedger third{"שלישי.qdlx"};
    FileGroups{{{"הכל", {{shop.path()}, {home.path()}, {third.path()}}}}}.save(settings);
    home.exec("BEGIN EXCLUSIVE");
    prompts.expect("בית\nנמצא בשימוש");
    prompts.expect("בית\nנמצא בשימוש");
    inBankReport([&](GroupReport report) {
        expectFactor("Mult", "2");
        clickCommand(report.page(), "cnv 1");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מוכפל ב: 2.0000");
        home.exec("ROLLBACK");
        report.show("010324", "040324");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה ללא הכפלה מוכפל ב: 2.0000");
    });
}

TEST_F(GroupReportsTest, AFactorConvertsOneFileAndAnEditChangesTheFileItself)
{
    inMarchReport([&](GroupReport report) {
        // The file's name is no link: only the caption under it leads to the factor.
        clickInPage(report.page(), "thead font");
        expectFactor("Mult", "1.5");
        clickCommand(report.page(), "cnv 1");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מוכפל ב: 1.5000");
        EXPECT_EQ(report.row(4), "0 0 2,000- 1,000 0 6,000 5,400- 2,400- 0 6,000 7,400- 1,400-");
        prompts.expect("לא ניתן להוסיף שורה במצב המרה");
        clickCommand(report.page(), "0 3 1");

        // A refused range must not move the days of the clicks.
        prompts.expect("תאריך הסיום מוקדם");
        report.show("200324", "100324");
        expectPopup([&](Popup popup) {
            popup.enter(0, LedgerColumn::Out, "1000\n");
            // The report follows as soon as the lines are read again, before they are closed.
            popup.click("uctlRefresh");
            EXPECT_EQ(report.column(12), "1,100 100 1,200- 7,200-");
            popup.window.close();
        });
        clickCommand(report.page(), "1 1 0");
        EXPECT_EQ(shop.field<double>(shopExpense, "out"), 1000);
        EXPECT_EQ(report.column(12), "1,100 100 1,200- 7,200-");
    });
    EXPECT_EQ(QFileInfo(shop.path()).dir().entryList({"*lock*"}), QStringList());
}

TEST_F(GroupReportsTest, TheOpenGraphsSpanTheWindowUntilTheMouseOnTheLowerGroupsBringsTheTaskPaneDownOverThem)
{
    inMarchReport([&](GroupReport report) {
        const QWidget& graphs = child(report.window, "frameGraphpane");
        const QWidget& tasks = child(report.window, "frameTaskpane");
        const auto visibleTaskHeight = [&] { return tasks.visibleRegion().boundingRect().height(); };
        report.click("chkShowGraphs");
        letEventsRun(400);
        EXPECT_EQ(graphs.width(), report.window.width());
        EXPECT_LE(visibleTaskHeight(), graphs.y());

        const auto sendMove = [](QWidget& widget, QEvent::Type type) {
            QMouseEvent move(type == QEvent::Enter ? QEvent::MouseMove : type, QPointF(5, 5),
                             widget.mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(&widget, type == QEvent::Enter ? static_cast<QEvent*>(&enter) : &move);
        };
        // The groups above the reports leave the graphs as they are.
        sendMove(child(report.window, "cmdShow"), QEvent::Enter);
        EXPECT_EQ(graphs.width(), report.window.width());
        sendMove(child(report.window, "cmdMonthReport"), QEvent::Enter);
        letEventsRun(100);
        EXPECT_EQ(graphs.width(), child(report.window, "wbReport").width());
        EXPECT_GT(visibleTaskHeight(), graphs.y());
        sendMove(child(report.window, "picChart0"), QEvent::MouseMove);
        letEventsRun(100);
        EXPECT_EQ(graphs.width(), report.window.width());
    });
}

TEST_F(GroupReportsTest, ACurrencyConvertsOnlyOnceThereAreRates)
{
    home.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    inMarchReport([&](GroupReport report) {
        const auto chooseNumber = [&](int number) {
            const QString before = report.page().html();
            const QString heard = prompts.lastText();
            evaluate(report.page(), u"currnecycombo.value = %1; currnecycombo.dispatchEvent(new Event('change', "
                                    u"{bubbles: true}))"_s.arg(number));
            EXPECT_TRUE(waitUntil([&] { return prompts.lastText() != heard || report.page().html() != before; }));
        };
        const auto choose = [&](Currency currency) { chooseNumber(int(currency)); };
        prompts.expect("החיבור לבנק ישראל נכשל");
        const auto selector = [&] { return evaluate(report.page(), "currnecycombo.value").toString(); };
        choose(Currency::Shekel);
        EXPECT_EQ(report.column(6), "400 0 0 0");
        EXPECT_EQ(selector(), "0");

        // A failed download goes on with the stored rates, while the selector goes back to the first currency.
        RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.6, 4.0}}, {day("04/03/2024"), {3.7, 4.1}}});
        clock.set("10/03/2024");
        prompts.expect("החיבור לבנק ישראל נכשל\nשער המטבע האחרון מעודכן ל: 04/03/2024");
        choose(Currency::Euro);
        EXPECT_EQ(report.column(6), "360 0 0 0");
        EXPECT_EQ(selector(), "0");

        clock.set("05/03/2024");
        // No conversion too brings the rates up to date first, until they have been.
        prompts.expect("04/03/2024");
        chooseNumber(-1);
        EXPECT_EQ(report.column(6), "400 0 0 0");
        choose(Currency::Shekel);
        EXPECT_EQ(report.column(8), "1,440 1,440 1,440 13,320-");
        choose(Currency::Euro);
        EXPECT_EQ(report.column(6), "360 0 0 0");

        // An edit shows the group again in its currency, and only a choice in the list gives the currency up.
        expectDialog("frmGroups", [](QWidget& dialog) { click(dialog, "CmdSave"); });
        report.click("cmdEdit");
        EXPECT_EQ(report.column(6), "360 0 0 0");
        chooseItem(report.window, "lstGroups", "הכל");
        EXPECT_EQ(report.column(6), "400 0 0 0");
        EXPECT_EQ(selector(), "-1");
    });
}

TEST_F(GroupReportsTest, TheReportIsPrintedExportedAndDetailed)
{
    inMarchReport([&](GroupReport report) {
        std::vector<PdfPage> pages;
        expectPrint(pages, "bank-print");
        report.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 2) << "the table and the charts";
        EXPECT_TRUE(pages[0].isLandscape && pages[0].text.contains("5,600"));

        const OpenedFiles opened;
        report.click("cmdExport");
        const QStringList rows = workbookRows(reportExportPath("פקובה איחוד בנקים", ".xls"));
        EXPECT_EQ(rows.value(0), "|'עסק||||'בית||||'סך הכל");
        EXPECT_EQ(rows.value(6), "04/03/2024|0|0|-2000|1000|0|4000|-3600|-1600|0|4000|-5600|-600");

        report.show("020324", "040324");
        prompts.expect("האם ברצונך שהסיווגים יהיו מפורטים", Answer::No);
        expectPrint(pages, "bank-daily-detail");
        report.click("cmdDailyDetailReport");
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].text.contains(QRegularExpression("עסק ?, ?בית")));
        // Each line is followed by its day's row, and the balance is at the left of both: then the closing totals.
        QStringList balances;
        QString days;
        for (const QString& line : pages[0].text.split(u'\n')) {
            if (line.trimmed().startsWith(u'-'))
                balances << line.trimmed().section(u' ', 0, 0);
            days += line.contains("יומי לתאריך") ? "D" : line.contains("עסק") || line.contains("בית") ? "L" : "";
        }
        EXPECT_EQ(balances.join(' '), "-300.00 -300.00 -1,600.00 -1,600.00 -5,600.00 -5,600.00 -5,600.00");
        EXPECT_EQ(days, "LLDLDLD") << "the files line, then a line and a day row for each day";
        // As it is read off the sheet, from the left: the balance, the expenses and the incomes after the word.
        EXPECT_TRUE(pages[0].text.contains(QRegularExpression("-5,600\\.00 6,500 סה\"כ:? ?0")));

        report.show("020424", "040424");
        prompts.expect("האם ברצונך שהסיווגים יהיו מפורטים", Answer::Yes);
        prompts.expect("לא נמצאו הכנסות / הוצאות");
        report.click("cmdDailyDetailReport");
    });
}

TEST_F(GroupReportsTest, ALineWhoseDateCarriesATimeOfDayCountsOnItsOwnDayInEitherView)
{
    addHousehold();
    // As conversion from older files keeps it.
    shop.set(shopExpense, "date", "2024-03-02 15:00:00");
    storeGroup();
    inBankReport([&](GroupReport report) {
        report.show("010324", "040324");
        const OpenedFiles opened;
        report.click("cmdExport");
        EXPECT_EQ(workbookRows(reportExportPath("פקובה איחוד בנקים", ".xls")).value(4),
                  "02/03/2024|0|1200|-700|300|0|0|400|2400|0|1200|-300|2700");
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.row(1), "0 0 500 1,500 0 1,200 700- 300 0 1,300 2,000- 1,000 0 0 2,000- 1,000");
    });
}

TEST_F(GroupReportsTest, AnExportedPageHasItsPicturesAndTheWorkbookHidesWhatThePageHides)
{
    home.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.5, 4.0}}});
    PrintOptions{.mustPrintCharts = false}.save(settings);
    inMarchReport([&](GroupReport report) {
        {
            // A desktop that knows no program for workbooks is given the page in the workbook's place, without a word.
            const NoSpreadsheetProgram desktop;
            const OpenedFiles opened;
            report.click("cmdExport");
            EXPECT_FALSE(QFile::exists(reportExportPath("פקובה איחוד בנקים", ".xls")));
            const QString page = reportExportPath("עסק,בית - דוח איחוד בנקים מ- 01.03.2024 עד 04.03.2024", ".htm");
            EXPECT_EQ(opened.paths, QStringList({page}));
            const QString html = QString::fromUtf8(readFile(page));
            // Its pictures are bitmaps in a folder beside it, named after it.
            const QString pictures = QFileInfo(page).completeBaseName() + "_files/";
            for (const char* name : {"totalGraph.bmp", "separateGraphs.bmp"}) {
                EXPECT_TRUE(html.contains(u"<img src=\"%1%2\" width=\"421\" height=\"204\">"_s.arg(pictures, name)));
                EXPECT_EQ(QImage(QFileInfo(page).dir().filePath(pictures + name)).size(), QSize(421, 204)) << name;
            }
            EXPECT_TRUE(html.contains(">5,600-<") && !html.contains("data-click="));
            if (const QString folder = qEnvironmentVariable("PEKOVA_SCREENSHOTS"); QDir().mkpath(folder))
                QFile::copy(page, QDir(folder).filePath("bank-export.htm"));
        }

        // Through pekovaDat, which the window does not wait for, and which hands back what the user is to be told when
        // it ends; the test waits for it, so that it never outlives the test's folders.
        const NoSpreadsheetProgram desktop;
        const OpenedFiles pages;
        settings.setValue("misc", "usePekovaLoaderForExcel", "1");
        const QString workbook = reportExportPath("פקובה איחוד בנקים", ".xls");
        const auto exported = [&] {
            QFile::remove(workbook);
            prompts.expect(whereWorkbookIs(workbook));
            report.click("cmdExport");
            awaitExportPrograms();
            EXPECT_TRUE(waitUntil([&] { return QFile::exists(workbook); }));
            return buildSheet(readArrayFile(arrayFilePath(), ExportKind::BankReport), {});
        };
        report.click("chkShowIncomeAndExpenseCols");
        const Sheet sheet = exported();
        // That road ends with the program: no page is opened.
        EXPECT_TRUE(pages.paths.isEmpty());
        for (int group = 0; group < 3; ++group) {
            const int income = 1 + 4 * group;
            EXPECT_TRUE(sheet.column(income).isHidden && sheet.column(income + 1).isHidden) << group;
            EXPECT_FALSE(sheet.column(income + 2).isHidden || sheet.column(income + 3).isHidden) << group;
            for (const int row : {0, 1})
                EXPECT_NE(std::ranges::find(sheet.merges, CellBlock{row, income + 2, row, income + 3}),
                          sheet.merges.end());
        }
        EXPECT_EQ(sheet.rows[0][3].text(), "עסק");
        // The days are formulas of the sheet.
        ASSERT_TRUE(sheet.rows[3][0].formula);
        EXPECT_EQ(sheet.rows[3][0].formula->text({3, 0}).toUpper() + ' ' + sheet.rows[3][0].text(),
                  "=DATE(2024,3,1) 01/03/2024");
        // Of the balances 500, 700- and 2,000-, the green one keeps the sheet's black.
        QStringList colours;
        for (int row = 3; row < 6; ++row)
            colours << QString::number(sheet.rows[row][3].style.textColour, 16);
        EXPECT_EQ(colours.join(' '), "0 0 8200ff");

        prompts.expect("החיבור לבנק ישראל נכשל");
        evaluate(report.page(), u"currnecycombo.value = %1; currnecycombo.dispatchEvent(new Event('change', "
                                u"{bubbles: true}))"_s.arg(int(Currency::UsDollar)));
        EXPECT_TRUE(waitUntil([&] { return report.texts(".converted") != ""; }));
        EXPECT_EQ(exported().rows[1][0].text(), currencyName(Currency::UsDollar));
    });
}

TEST_F(GroupReportsTest, AReportOfEightFilesIsPrintedFourOrEightFilesToASheet)
{
    const QStringList names{"אלון", "ברוש", "גפן", "דקל", "הדס", "ורד", "זית", "חצב"};
    std::vector<std::unique_ptr<TestLedger>> ledgers;
    FileGroup group{"שמונה"};
    for (int number = 0; const QString& name : names) {
        ledgers.push_back(std::make_unique<TestLedger>(name + ".qdlx"));
        ledgers.back()->add("01/03/2024", 100 * ++number);
        group.files.push_back({ledgers.back()->path()});
    }
    FileGroups{{group}}.save(settings);
    const auto namesOn = [&](const PdfPage& page) {
        QStringList shown;
        for (const QString& name : names + QStringList{"סך הכל"})
            if (page.text.contains(name))
                shown << name;
        return shown.join(' ');
    };
    inBankReport([&](GroupReport report) {
        report.show("010324", "020324");
        std::vector<PdfPage> pages;
        expectPrint(pages, "bank-print-eight");
        report.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 4) << "three sheets of the table, and the charts";
        EXPECT_EQ(namesOn(pages[0]), "אלון ברוש גפן דקל");
        EXPECT_EQ(namesOn(pages[1]), "הדס ורד זית חצב");
        EXPECT_EQ(namesOn(pages[2]), "סך הכל");
        EXPECT_TRUE(pages[2].text.contains("3,600") && !pages[3].text.contains("תאריך"));

        report.click("chkShowIncomeAndExpenseCols");
        expectPrint(pages, "bank-print-eight-narrow");
        report.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 3);
        EXPECT_EQ(namesOn(pages[0]), names.join(' '));
        EXPECT_EQ(namesOn(pages[1]), "סך הכל");
        EXPECT_TRUE(pages[0].isLandscape && pages[1].isLandscape);
    });
}

TEST_F(GroupReportsTest, MergedLinesOpenAsALedgerAndAreSavedAlikeEveryTime)
{
    addHousehold();
    const MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const QString path = shop.path() + ".saved.qdlx";
    for (const QString& each : {path + ".first", path}) {
        group.saveAsDataFile(each);
        const DataFile saved(each, DataFile::Access::ReadOnly);
        EXPECT_EQ(rowsOf(saved, "SELECT d.Credit, c.credit, startDate, endDate FROM defaults d, credits c"),
                  QStringList{"3000|5000|2024-03-03|2024-03-31"});
    }
    open("mergedFull 00000000", group.saveLastingCopy());
    EXPECT_TRUE(texts(Column::Balance).endsWith("|5,600.00-"));
    EXPECT_FALSE(window->session().isWritable());
    process->end();

    DataFile(path, DataFile::Access::ReadWrite).exec("UPDATE pekova SET zee = 'ZZZZZZZZZZ' WHERE id = 1");
    open("mergedNormal 00000000", path);
    EXPECT_TRUE(texts(Column::Balance).endsWith("|5,600.00-"));
    EXPECT_TRUE(window->session().isWritable());
}

TEST_F(GroupReportsTest, TheMergedLinesBecomeALedgerOfTheirOwnOrOneToReadAndItsReportsComeBack)
{
    addHousehold();
    storeGroup();
    const QStringList saved{inHome("מאוחד.qdlx"), inHome("מאוחד שוב.qdlx")};
    const QString asks = "האם  ברצונך לשמור את הפקובה המאוחד כקובץ נפרד?";
    // The window's working file, which its commands bring up to date, stands in the work folder while it is open.
    const QString working = folders::work() + "/עסק,בית.qdlx";
    expectReport("frmBankReportMain", [&](GroupReport report) {
        report.show("010324", "040324");
        EXPECT_TRUE(QFile::exists(working));
        // For this window only: the saved lines keep their own amounts.
        expectFactor("Mult", "1.5");
        clickCommand(report.page(), "cnv 1");
        prompts.expect(asks, Answer::Cancel);
        report.click("cmdOpenAsPekova");
        prompts.expect(asks, Answer::Yes);
        expectFileChoice({});
        prompts.expect("לא נבחר קובץ");
        report.click("cmdOpenAsPekova");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(prompts.lastTitle(), " ");
        for (const QString& path : saved) {
            prompts.expect(asks, Answer::Yes);
            expectFileChoice(path);
            report.click("cmdOpenAsPekova");
        }
        prompts.expect(asks, Answer::No);
        report.click("cmdOpenAsPekova");

        const std::vector<QStringList> starts = pekova.starts(3);
        const QString handle = starts[0].value(1);
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(handle).hasMatch()) << handle.toStdString();
        EXPECT_EQ(starts[0], QStringList({"mergedNormal", handle, '@' + saved[0]}));
        EXPECT_EQ(starts[1], QStringList({"mergedNormal", handle, '@' + saved[1]}));
        EXPECT_EQ(starts[2].value(0), "mergedFull");
        const QString copy = starts[2].value(2).sliced(1);
        EXPECT_TRUE(copy.endsWith("/עסק,בית - פקובה מאוחד.qdlx"));
        const DataFile readOnly(copy, DataFile::Access::ReadOnly);
        EXPECT_EQ(readOnly.value<double>("SELECT total(out) FROM pekova"), 6500);
        EXPECT_EQ(rowsOf(readOnly, "SELECT count(*) - count(DISTINCT id) FROM category"), QStringList{"0"});

        // The read-only ledger leaves its month report to this window, which starts it on lines with the factor.
        Mailbox::send(handle, QString::number(int(ReportId::Month)));
        const CommandLine month = pekova.started(3);
        EXPECT_EQ(month.periodType + ' ' + formatDate(month.reportFromDate) + ' ' + formatDate(month.reportToDate),
                  "m 01/03/2024 04/03/2024");
        // A window without a ledger of its own holding a file reports read-only, and without the group's name
        // unless the group file asks for it.
        EXPECT_EQ(month.writeStatus, WriteStatus::ReadOnly);
        EXPECT_EQ(month.groupName, "");
        expectReport("frmPeriodReportMain",
                     [&](GroupReport month) { EXPECT_EQ(month.texts(".cumulative td:last-child"), "7,400-"); });
        runPeriodReportProcess(services, month, {pekova.path});
        waitForTaskPane(report);

        home.exec("UPDATE types SET TypeName = 'אחר' WHERE TypeNum = (SELECT min(TypeNum) FROM types)");
        prompts.expect(asks, Answer::Yes);
        prompts.expect("הסוגים בקבצים אינם זהים, ולכן לא יוצג סיכום לפי סוגים");
        prompts.expect("הסוגים בקבצים אינם זהים, ולכן לא ניתן לאחד את הפקובה לקובץ נפרד");
        report.click("cmdOpenAsPekova");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::None);
        EXPECT_EQ(prompts.lastTitle(), " ");
    });
    BankReportWindow::open(nullptr, services, BankReportWindow::Purpose::Balances, {}, {pekova.path});
    EXPECT_EQ(pekova.starts(4).size(), 4);
    EXPECT_FALSE(QFile::exists(working));

    const auto content = [](const QString& path) {
        const DataFile file(path, DataFile::Access::ReadOnly);
        QStringList tables;
        for (const char* table : {"pekova", "credits", "category", "types", "typesCategories", "defaults"})
            tables << rowsOf(file, u"SELECT * FROM %1 ORDER BY 1"_s.arg(table)).join('\n');
        return tables;
    };
    EXPECT_EQ(content(saved[0]), content(saved[1]));
    EXPECT_EQ(rowsOf(DataFile(saved[0], DataFile::Access::ReadOnly),
                     "SELECT d.Credit, c.credit, startDate, endDate FROM defaults d, credits c"),
              QStringList{"3000|5000|2024-03-03|2024-03-31"});
    // Its lines carry the numbers of their files, and no reset line.
    expectDialog("frmNoIpus", [](QWidget& dialog) {
        click(dialog, "opt1stLine");
        click(dialog, "cmdOK");
    });
    open("mergedNormal 00000000", saved[0]);
    EXPECT_TRUE(texts(Column::Balance).endsWith("|5,600.00-"));
    EXPECT_TRUE(window->session().isWritable());
}

TEST_F(GroupReportsTest, SavingTheMergedLinesTellsHowTheirKindsDifferBeforeItRefusesTheirTypes)
{
    home.addKind("-7", "ביטוח");
    home.exec("UPDATE types SET TypeName = 'אחר' WHERE TypeNum = (SELECT min(TypeNum) FROM types)");
    inMarchReport([&](GroupReport report) {
        prompts.expect("האם  ברצונך לשמור את הפקובה המאוחד כקובץ נפרד?", Answer::Yes);
        // Bringing the merged lines up to date after the report tells it, and checking them for a file tells it again.
        for (int told = 0; told < 2; ++told) {
            prompts.expect("הסיווגים בקבצים אינם זהים, ולכן יבוצע סיכום לפי רשימת הסיווגים הראשונה");
            prompts.expect("הסוגים בקבצים אינם זהים, ולכן לא יוצג סיכום לפי סוגים");
        }
        prompts.expect("הסוגים בקבצים אינם זהים, ולכן לא ניתן לאחד את הפקובה לקובץ נפרד");
        report.click("cmdOpenAsPekova");
    });
}

TEST_F(GroupReportsTest, ASavedFileKeepsTheBudgetsAndSummariesOfItsSourcesApart)
{
    for (TestLedger* ledger : {&shop, &home}) {
        ledger->exec("INSERT INTO pekova (id, IndTzefi, TzefiID, LinkTzefiID, Is_Summary, SummaryID, ConstantLineNum) "
                     "VALUES (7, 1, 7, -1, 0, NULL, 1), (8, 0, NULL, 7, 0, NULL, NULL), (9, 0, NULL, 4, 1, 9, NULL)");
    }
    const QString path = shop.path() + ".saved.qdlx";
    MergedFile(services, {{{shop.path()}, {home.path()}}}).saveAsDataFile(path);
    EXPECT_EQ(rowsOf(DataFile(path, DataFile::Access::ReadOnly),
                     "SELECT id, ifnull(TzefiID, 0), LinkTzefiID, ifnull(SummaryID, 0), ifnull(ConstantLineNum, 0) "
                     "FROM pekova ORDER BY id")
                  .join(' '),
              "1|1|-1|0|0 2|0|1|0|0 3|0|-1|3|0 4|4|-1|0|0 5|0|4|0|0 6|0|-1|6|0");
}

TEST_F(GroupReportsTest, TheSuppliersOfAMergedLedgerPassTheFactorsOfTheirFiles)
{
    addTreasury();
    open("mergedFull 00000000", MergedFile(services, {{{shop.path()}, {home.path(), -4}}}).saveLastingCopy());
    expectReport("frmSuppliersCustomersReportMain", [](GroupReport report) {
        report.show("010324", "310324");
        auto& kinds = child<TickList>(report.window, "wbList1");
        clickIndex(kinds, kinds.indexOf("-1"));
        EXPECT_EQ(report.texts(".side td"), "2,500 2,500");
    });
    pressRibbon("tab_reports", "chkSuppliersReport");
}

TEST_F(GroupReportsTest, ATransferShowsInTheReportAndInTheOpenLedger)
{
    addHousehold();
    storeGroup();
    open("0 2 normal", shop.path());
    // The open ledger's file pays, and is then paid back by the other file, which writes to it on its own
    // connection.
    const struct {
        QString source;
        QString target;
        const char* shopOnTheDay;
        const char* homeOnTheDay;
    } cases[] = {{shop.path(), home.path(), "2,077", "3,523"}, {home.path(), shop.path(), "2,000", "3,600"}};
    for (const auto& each : cases) {
        expectReport("frmBankReportMain", [&](GroupReport report) {
            report.show("010324", "040324");
            expectDialog("frmTransfer", [&](QWidget& dialog) {
                for (const auto& [card, path] : {std::pair{"frameTitle0", each.source}, {"frameTitle1", each.target}}) {
                    expectFileChoice(path);
                    click(child(dialog, card), "cmdBrowse");
                }
                showWindow(dialog);
                // The source line's date, and the target line's income.
                auto& grid = child<QTableWidget>(dialog, "msfg");
                fill(*grid.cellWidget(2, 1), "040324\n");
                fill(*grid.cellWidget(6, 5), "77\t");
                prompts.expect("בוצע בהצלחה");
                click(dialog, "cmdOk");
            });
            report.click("cmdTransferMoney");
            EXPECT_THAT(report.row(4).toStdString(),
                        testing::AllOf(testing::HasSubstr(each.shopOnTheDay), testing::HasSubstr(each.homeOnTheDay)));
            // The ledger behind the report has read the line already.
            EXPECT_TRUE(texts(Column::Balance).endsWith(u"|%1.00-"_s.arg(each.shopOnTheDay)))
                << texts(Column::Balance).toStdString();
        });
        pressRibbon("tab_reports", "chkBankReport");
    }
}

TEST_F(GroupReportsTest, TheRotatedViewShowsTheSameFiguresAndLeadsToTheMonthlyReport)
{
    inMarchReport([&](GroupReport report) {
        report.click("cmdLoadfrmBankReportMainRotated");
        QStringList captions;
        for (const QLabel* label : child(report.window, "txtTo").parentWidget()->findChildren<QLabel*>())
            captions << label->text();
        EXPECT_EQ(captions.join('|'), "מתאריך:| עד תאריך:");
        EXPECT_FALSE(child(report.window, "cmdDailyDetailReport").isVisible());
        // The task pane, shown or folded, stands 10 px in from the window's right edge.
        for (const char* pane : {"picHideTaskpane", "picShowTaskpane"}) {
            const QWidget& shown = *child(report.window, pane).parentWidget();
            EXPECT_EQ(report.window.width() - shown.mapTo(&report.window, QPoint(shown.width(), 0)).x(), 10) << pane;
            report.click(pane);
        }
        EXPECT_EQ(evaluate(report.page(), "document.querySelectorAll('tr').length").toInt(), 5);
        EXPECT_EQ(evaluate(report.page(), "document.querySelector('.titles').children.length").toInt(), 17);
        EXPECT_EQ(report.row(3), "400 0 900 3,900 0 1,200 300- 2,700 0 1,300 1,600- 3,400 0 4,000 5,600- 600-");
        EXPECT_EQ(report.texts("tbody tr:nth-child(1) :is(.green, .purple)"),
                  "500 1,500 300 2,000- 1,000 2,000- 1,000");
        EXPECT_EQ(report.texts("tbody tr:nth-child(3) :is(.green, .red)"), "900 3,900 2,700 3,400 5,600- 600-");
        // Its own green, red and black, which its workbook takes too.
        for (const auto& [look, colour] : {std::pair("green", "rgb(0, 170, 0)"), std::pair("red", "rgb(220, 0, 0)"),
                                           std::pair("black", "rgb(0, 0, 0)")})
            EXPECT_EQ(evaluate(report.page(), u"getComputedStyle(document.querySelector('td.%1')).color"_s.arg(look))
                          .toString(),
                      colour);
        // Its figures, the row of sums among them, and its titles with the corner stand centred; the figures small.
        EXPECT_EQ(evaluate(report.page(), "[...document.querySelectorAll('.titles th:first-child, tbody tr:last-child "
                                          "td')].map(cell => getComputedStyle(cell).textAlign + ' ' + "
                                          "getComputedStyle(cell).fontSize).filter((look, at, all) => "
                                          "all.indexOf(look) == at).join('|')")
                      .toString(),
                  "center 13px|center 10.6667px");
        report.click("cmdMonthReport");
        expectReport("frmPeriodReportMain", [](GroupReport month) {
            EXPECT_EQ(month.texts(".opening td, .side.incomes td, .side.expenses td, .cumulative td"),
                      "29/02/2024 500 6,500 6,500 400 400  5,600-");
        });
        runPeriodReportProcess(services, pekova.started(0), {pekova.path});
        waitForTaskPane(report);

        // A factor whose figures or totals this view cannot show is refused, and the dialog waits for a smaller one.
        expectDialog("frmConvert", [&](QWidget& dialog) {
            click(dialog, "optMult");
            prompts.expect("ערך ההכפלה / חלוקה גדול מידי");
            fill(dialog, "txtMult", "1000000\n");
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, "optDiv");
            fill(dialog, "txtDiv", "4\n");
        });
        doubleClickInPage(report.page(), "[data-double-click='cnv 1']");
        EXPECT_EQ(report.texts("small"), "<ללא המרה> <מחולק ב:4>");
        EXPECT_EQ(report.column(16) + '|' + report.column(17), "2,000- 900- 2,900-|1,000 400- 600");
        EXPECT_EQ(report.texts("td:nth-child(16).red") + '|' + report.texts("td:nth-child(16).black"), "900-|2,900-");
        report.picture("bank-rotated");
        expectDialog("frmAddLine", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
        doubleClickInPage(report.page(), "[data-double-click='0 2 1']");

        const QString title = report.texts(".tblTitle");
        fill(report.window, "txtTo", "0703\t");
        EXPECT_EQ(textOf(report.window, "txtTo") + ' ' + focusName(report.window), "07/03/2026 txtFrom");
        EXPECT_EQ(report.texts(".tblTitle"), title);
        report.show("010324", "070324");
        expectDialog("frmPrint", [](QWidget& chooser) { click(chooser, "Command2"); });
        report.click("cmdPrintPreview");
        std::vector<PdfPage> pages;
        for (const int pageCount : {3, 2}) {
            expectDialog("frmPrint", [](QWidget& chooser) {
                screenshot(chooser, "bank-rotated-printer");
                click(chooser, "Command1");
            });
            expectPrint(pages, u"bank-rotated-print-%1"_s.arg(pageCount));
            report.click("cmdPrintPreview");
            ASSERT_EQ(pages.size(), pageCount);
            // The last sheet comes out first, and holds the last day alone.
            for (int sheet = 0; sheet < pageCount; ++sheet) {
                const QString& text = pages[sheet].text;
                const QString footer = u"דף%1מתוך%2"_s.arg(pageCount - sheet).arg(pageCount);
                EXPECT_TRUE(QString(text).remove(' ').contains(footer)) << text.toStdString();
                EXPECT_TRUE(text.contains("עסק") && text.contains("בית") && text.contains("סך הכל"))
                    << text.toStdString();
            }
            EXPECT_TRUE(pages[0].text.contains("07/03/2024") && !pages[0].text.contains("06/03/2024"));
            EXPECT_TRUE(pages.back().text.contains("01/03/2024"));
            report.click("chkShowIncomeAndExpenseCols");
        }
        const OpenedFiles opened;
        report.click("cmdExport");
        EXPECT_TRUE(
            workbookRows(reportExportPath("פקובה איחוד בנקים", ".xls")).value(4).startsWith("'סך הכל|100|0|600|2100|"));
        {
            // A day's heading spans its hidden incomes and expenses too, so that they have a day once shown again.
            const NoSpreadsheetProgram desktop;
            const OpenedFiles pages;
            settings.setValue("misc", "usePekovaLoaderForExcel", "1");
            const QString workbook = reportExportPath("פקובה איחוד בנקים", ".xls");
            QFile::remove(workbook);
            report.click("chkShowIncomeAndExpenseCols");
            prompts.expect(whereWorkbookIs(workbook));
            report.click("cmdExport");
            awaitExportPrograms();
            EXPECT_TRUE(waitUntil([&] { return QFile::exists(workbook); }));
            const Sheet sheet = buildSheet(readArrayFile(arrayFilePath(), ExportKind::BankReportRotated), {});
            EXPECT_EQ(sheet.column(0).width, 25.25);
            for (int day = 0; day < 7; ++day) {
                const int income = 1 + 4 * day;
                EXPECT_EQ(sheet.rows[0][income].date(), QDate(2024, 3, 1 + day)) << day;
                EXPECT_NE(std::ranges::find(sheet.merges, CellBlock{0, income, 0, income + 3}), sheet.merges.end())
                    << day;
                EXPECT_TRUE(sheet.column(income).isHidden && sheet.column(income + 1).isHidden) << day;
                EXPECT_FALSE(sheet.column(income + 2).isHidden) << day;
            }
            settings.setValue("misc", "usePekovaLoaderForExcel", "0");
            report.click("chkShowIncomeAndExpenseCols");
        }
        // Each view starts with every column.
        report.click("chkShowIncomeAndExpenseCols");
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מחולק ב: 4.0000");
        EXPECT_EQ(report.texts(".titles th:nth-child(-n+3)"), "תאריך הכנסה הוצאה");
        EXPECT_FALSE(child(report.window, "cmdOpen").isVisible());
        EXPECT_TRUE(child(report.window, "cmdDailyDetailReport").isVisible());
    });
}

TEST_F(GroupReportsTest, AFilesBalanceTipNamesItsOwnGroupedCreditAndTheDaysWhereThatIsAnother)
{
    inMarchReport([&](GroupReport report) {
        report.click("chkShowGraphs");
        letEventsRun(300);
        auto& separate = child<ChartView>(report.window, "picChart1");
        const auto tipOf = [&](int day) {
            const QPointF point = dynamic_cast<const BalanceChart&>(*separate.chart()).positionOf(day, separate.size());
            QMouseEvent move(QEvent::MouseMove, point, separate.mapToGlobal(point), Qt::NoButton, {}, {});
            QCoreApplication::sendEvent(&separate, &move);
            EXPECT_TRUE(waitUntil([&] { return !separate.tipText().isEmpty(); }, 3000));
            return separate.tipText().remove(QChar(0x200e));
        };
        EXPECT_EQ(tipOf(0), " עסק 01/03/24:  500  Credit1: -1,000");
        EXPECT_EQ(tipOf(2), " עסק 03/03/24:  -2,000  Credit1: -1,000 Credit2: -3,000");
    });
}

TEST_F(GroupReportsTest, EachViewOpensWithItsGraphPaneClosedAndTheDatesOfTheReportOnShow)
{
    inMarchReport([&](GroupReport report) {
        for (int turn = 0; turn < 2; ++turn) {
            report.click("chkShowGraphs");
            letEventsRun(300);
            fill(report.window, "txtTo", "0703\t");
            report.click("cmdLoadfrmBankReportMainRotated");
            letEventsRun(300);
            EXPECT_FALSE(child<QPushButton>(report.window, "chkShowGraphs").isChecked()) << turn;
            EXPECT_FALSE(child(report.window, "frameGraphpane").isVisible()) << turn;
            EXPECT_EQ(textOf(report.window, "txtTo"), "04/03/2024") << turn;
        }
    });
}

TEST_F(GroupReportsTest, TheRotatedViewMultipliesByWholeNumbersUnlessItsOwnDialogGaveTheFactor)
{
    inMarchReport([&](GroupReport report) {
        expectFactor("Mult", "2.5");
        clickCommand(report.page(), "cnv 1");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מוכפל ב: 2.5000");
        EXPECT_EQ(report.row(1), "0 0 500 1,500 1,000 0 1,000 6,000 1,000 0 1,500 7,500");

        // A view that cannot read its files again leaves the one on show.
        for (const TestLedger* file : {&shop, &home})
            QFile::rename(file->path(), file->path() + ".away");
        prompts.expect("הקובץ: \nעסק\nלא יכלל בדוח זה");
        prompts.expect("הקובץ: \nבית\nלא יכלל בדוח זה");
        prompts.expect("הדוח לא יוצג מכיוון שלא כללת בו אף בנק");
        report.click("cmdLoadfrmBankReportMainRotated");
        for (const TestLedger* file : {&shop, &home})
            QFile::rename(file->path() + ".away", file->path());
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מוכפל ב: 2.5000");
        expectPopup([](Popup popup) { popup.window.close(); });
        clickCommand(report.page(), "0 0 1");

        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts("small"), "<ללא המרה> <מוכפל ב:2>");
        EXPECT_EQ(report.row(2), "800 0 800 4,800 0 0 800 4,800 0 0 800 4,800 0 8,000 7,200- 3,200-");
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts("small"), "ללא הכפלה מוכפל ב: 2.5000");
        EXPECT_EQ(report.row(1), "0 0 500 1,500 1,000 0 1,000 6,000 1,000 0 1,500 7,500");

        report.click("cmdLoadfrmBankReportMainRotated");
        expectFactor("Mult", "2.5");
        doubleClickInPage(report.page(), "[data-double-click='cnv 1']");
        // The amounts take the factor as typed; its name gives its whole number, as its code does.
        EXPECT_EQ(report.texts("small"), "<ללא המרה> <מוכפל ב:2>");
        EXPECT_EQ(report.row(2), "1,000 0 1,000 6,000 0 0 1,000 6,000 0 0 1,000 6,000 0 10,000 9,000- 4,000-");
        // A click on the group on show leaves it, and that factor, as they are.
        chooseItem(report.window, "lstGroups", "הכל");
        EXPECT_EQ(report.row(2), "1,000 0 1,000 6,000 0 0 1,000 6,000 0 0 1,000 6,000 0 10,000 9,000- 4,000-");

        // Only a fault of the page could send a code of another form: it is told, and leads nowhere.
        prompts.expect("error in split");
        emit report.page().clicked("0 0 0 1 5");
        emit report.page().clicked("");
        emit report.page().clicked("xyz 1");
    });
}

TEST_F(GroupReportsTest, HowTheKindsOfTheFilesDifferIsToldOnceAfterEachReportUnlessADrillDownCameFirst)
{
    home.addKind("-7", "ביטוח");
    inMarchReport([&](GroupReport report) {
        report.click("cmdLoadfrmBankReportMainRotated");
        const auto monthly = [&] {
            report.click("cmdMonthReport");
            waitForTaskPane(report);
        };
        const QString told = "הסיווגים בקבצים אינם זהים";
        prompts.expect(told);
        monthly();
        monthly();

        report.show("010324", "040324");
        expectPopup([](Popup popup) { popup.click("cmdCancel"); });
        doubleClickInPage(report.page(), "[data-double-click='1 1 0']");
        monthly();

        report.show("010324", "040324");
        prompts.expect(told);
        monthly();
    });
}

TEST_F(GroupReportsTest, ARotatedPrintContinuesTheFilesThatASheetCannotHoldOnTheNext)
{
    addHousehold();
    FileGroups{{{"הרבה", std::vector<GroupFile>(14, {shop.path()})}}}.save(settings);
    inBankReport([&](GroupReport report) {
        report.show("010324", "010324");
        report.click("cmdLoadfrmBankReportMainRotated");
        std::vector<PdfPage> pages;
        expectDialog("frmPrint", [](QWidget& chooser) { click(chooser, "Command1"); });
        expectPrint(pages, "bank-rotated-print-tall");
        report.click("cmdPrintPreview");
        ASSERT_GE(pages.size(), 2U);
        QString all;
        for (const PdfPage& page : pages) {
            EXPECT_TRUE(page.text.contains("01/03/2024") && page.text.contains("חריגה")) << page.text.toStdString();
            // Every sheet has the title, centred on the sheet over the narrower table, and its footer is the sheet's
            // number alone.
            EXPECT_TRUE(page.text.contains("איחוד בנקים") && page.text.contains("מתוך") &&
                        !page.text.contains("תוכנת פקובה מזומנים"));
            EXPECT_NEAR(page.topLine.center().x(), page.width / 2, 1);
            all += page.text;
        }
        EXPECT_EQ(all.count("עסק"), 14);
        EXPECT_TRUE(pages.front().text.contains("סך הכל")) << "the last sheet comes out first";
    });
}

TEST_F(GroupReportsTest, TheRotatedViewColoursTheRoundedFiguresAndAddsALineToTheClickedFile)
{
    // This takes the account 40 agorot beyond its credit.
    home.add("02/03/2024", -2400.40);
    inMarchReport([&](GroupReport report) {
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.column(8), "700- 2,000- 2,700-");
        EXPECT_EQ(report.texts("td:nth-child(8).red"), "");
        // The grid's sizes: a file's row 1000 twips high and the sums' 800, the figures 1050 wide, the sums not bold.
        EXPECT_EQ(evaluate(report.page(), "[...document.querySelectorAll('tbody tr')].map(row => row.offsetHeight)"
                                          ".concat(document.querySelector('td').offsetWidth, getComputedStyle("
                                          "document.querySelector('tbody tr:last-child td')).fontWeight, "
                                          "getComputedStyle(document.querySelector('.names th')).backgroundColor)"
                                          ".join(' ')")
                      .toString(),
                  "67 67 53 70 400 rgb(255, 255, 255)");

        prompts.expect("השורה התווספה");
        expectDialog("frmAddLine", [](QWidget& dialog) {
            fill(dialog, "txtDate", "030324");
            fill(dialog, "txtDetails", "לקוח");
            fill(dialog, "txtIn", "2500\n");
            click(dialog, "cmdOk");
        });
        doubleClickInPage(report.page(), "[data-double-click='0 2 0']");
        EXPECT_EQ(shop.rows("SELECT sum([in]) FROM pekova"), QStringList{"3000"});
        EXPECT_EQ(report.column(16), "500 6,000- 5,500-");

        // "פתח" reads the files again.
        shop.add("04/03/2024", -100);
        report.click("cmdOpen");
        EXPECT_EQ(report.column(16), "400 6,000- 5,600-");
    });
}

TEST_F(GroupReportsTest, ARotatedGroupWithNothingToShowWarnsAndKeepsItsFilesOutOfView)
{
    addHousehold();
    TestLedger newer{"חדש.qdlx"};
    newer.exec("UPDATE defaults SET VersionNum = 999");
    FileGroups{{{"הכל", {{shop.path()}, {home.path()}}},
                {"חדש", {{newer.path()}}},
                {"סודי", {{shop.path()}}, hashPassword("1234")}}}
        .save(settings);
    inBankReport([&](GroupReport report) {
        report.click("cmdLoadfrmBankReportMainRotated");
        const auto& files = child<QListWidget>(report.window, "lstFiles");

        prompts.expect("הקובץ: \nחדש\nנוצר בגרסא מעודכנת יותר");
        prompts.expect("הדוח לא יוצג מכיוון שלא כללת בו אף בנק");
        chooseItem(report.window, "lstGroups", "חדש");
        EXPECT_EQ(prompts.lastIcon(), Message::Icon::Warning);
        EXPECT_TRUE(prompts.lastReadsLeftToRight());
        EXPECT_EQ(report.texts("tbody th"), "");
        // Nor does the graph pane's handle open charts of no report.
        report.click("cmdShowGraphpane");
        letEventsRun(300);
        EXPECT_FALSE(child(report.window, "frameGraphpane").isVisible());
        // Anywhere on the empty page leads to a new group.
        expectDialog("frmGroups", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
        clickInPage(report.page(), ".initial h1");

        prompts.expectPassword("1111");
        prompts.expect("הסיסמה שגויה");
        prompts.expectPassword({});
        chooseItem(report.window, "lstGroups", "סודי");
        EXPECT_EQ(files.count(), 0);
        EXPECT_FALSE(child(report.window, "cmdMonthReport").isEnabled());
        // A click on it again asks nothing; "פתח" asks again.
        chooseItem(report.window, "lstGroups", "סודי");
        prompts.expectPassword("1234");
        report.click("cmdOpen");
        EXPECT_EQ(files.count(), 1);
        // Saved in the group dialog, it is shown without its password again.
        expectDialog("frmGroups", [](QWidget& dialog) { click(dialog, "CmdSave"); });
        report.click("cmdEdit");
        EXPECT_EQ(files.count(), 1);
        report.show("010324", "020324");
        EXPECT_EQ(report.row(1), "0 0 500 1,500 0 1,200 700- 300");
    });
}

TEST_F(GroupReportsTest, ADrillDownConvertsByTheGroupsFactorToFourDecimalsInEitherView)
{
    inMarchReport([&](GroupReport report) {
        expectFactor("Mult", "1.234567");
        clickCommand(report.page(), "cnv 1");
        expectPopup([](Popup popup) {
            EXPECT_EQ(popup.texts(LedgerColumn::Out), "4,938.40");
            popup.window.close();
        });
        clickCommand(report.page(), "1 3 1");
        report.click("cmdLoadfrmBankReportMainRotated");
        EXPECT_EQ(report.texts("small"), "<ללא המרה> <מוכפל ב:1>");
        EXPECT_EQ(report.texts("[data-double-click='1 3 1']"), "4,000");
        expectPopup([](Popup popup) {
            EXPECT_EQ(popup.texts(LedgerColumn::Out), "4,938.40");
            popup.window.close();
        });
        doubleClickInPage(report.page(), "[data-double-click='1 3 1']");
    });
}

TEST_F(GroupReportsTest, AMonthsHeadingOpensTheTreasurerWhoseEditsReachEveryReportBelowIt)
{
    addTreasury();
    storeGroup();
    const auto inTreasurer = [&](GroupReport treasurer) {
        EXPECT_EQ(treasurer.texts(".tblTitle"), "דו\"ח גזברי לתאריכים: 01/03/2024-31/03/2024");
        EXPECT_EQ(treasurer.texts(".opening td, .side.expenses td"), "1,100 1,000 100 2,500 1,500 1,000");
        EXPECT_EQ(treasurer.texts(".cumulative td, .credit td, .gap td"),
                  "1,000- 300- 700- 1,500- 1,000- 500- 500 700 200-");
        EXPECT_EQ(treasurer.texts(".overnegbalancetd"), "700-");
        // The credit line is in the magenta that its workbook row takes too.
        EXPECT_EQ(
            evaluate(treasurer.page(), u"getComputedStyle(document.querySelector('.credit td')).color"_s).toString(),
            "rgb(255, 0, 255)");
        // The names of its kinds stand on white, their sums are black, and its totals print between lines of their
        // colour.
        const auto style = [&](const QString& selector, const char* property) {
            return evaluate(treasurer.page(),
                            u"getComputedStyle(document.querySelector('%1')).%2"_s.arg(selector, property))
                .toString();
        };
        EXPECT_EQ(style(".item th", "backgroundColor") + style(".item td:last-child", "color"),
                  "rgb(255, 255, 255)rgb(0, 0, 0)");
        EXPECT_EQ(evaluate(treasurer.page(),
                           u"[...document.styleSheets].flatMap(sheet => [...sheet.cssRules])"
                           ".filter(rule => rule.media && rule.media.mediaText == 'print')"
                           ".flatMap(rule => [...rule.cssRules]).filter(rule => rule.style.borderTopStyle == 'solid' &&"
                           " document.querySelector('.side.expenses td').matches(rule.selectorText))"
                           ".map(rule => rule.style.borderTopColor + ' ' + rule.style.borderBottomColor).join()"_s)
                      .toString(),
                  "rgb(255, 0, 0) rgb(255, 0, 0)");
        // Rows of 17 px, headings of 22 px and text of 8 pt, the total's sums 67 px wide and a bank's 105, all at the
        // page's zoom of 1.1. The names are 10 px wider than the widest kind in Arial of 10 pt, and never narrower than
        // that beside the credit gap's label (113 px), shown or not.
        EXPECT_EQ(evaluate(treasurer.page(),
                           "[...document.querySelectorAll('thead th:nth-child(2), .side.expenses > *')]"
                           ".map(cell => { const box = cell.getBoundingClientRect();"
                           " return box.width.toFixed(1) + 'x' + box.height.toFixed(1) + ' ' +"
                           " getComputedStyle(cell).fontSize + ' ' + getComputedStyle(cell).fontWeight; }).join('|')")
                      .toString(),
                  "73.7x24.2 11.73px 700|135.3x18.7 11.73px 400|73.7x18.7 11.73px 400|115.5x18.7 11.73px 400|"
                  "115.5x18.7 11.73px 400");
        // Only the headings are bold, not the total's sums nor the cumulative balance.
        EXPECT_EQ(evaluate(treasurer.page(), "[...document.querySelectorAll('tbody > tr > *')].filter(cell =>"
                                             " getComputedStyle(cell).fontWeight != '400').length")
                      .toInt(),
                  0);
        // Its task pane's graph button only shows whether the pane that its handle opens is open.
        EXPECT_FALSE(child<QPushButton>(treasurer.window, "chkShowGraphs").isEnabled());
        EXPECT_EQ(child<QPushButton>(treasurer.window, "cmdShowGraphpane").text(), "^");
        EXPECT_EQ(child(treasurer.window, "cmdShowGraphpane").size(), QSize(51, 25));
        treasurer.click("cmdShowGraphpane");
        EXPECT_TRUE(child<QPushButton>(treasurer.window, "chkShowGraphs").isChecked());
        // The open pane leaves no handle below it; its own bar closes it, and the handle is back once it has slid out.
        EXPECT_FALSE(child(treasurer.window, "cmdShowGraphpane").isVisible());
        letEventsRun(300);
        treasurer.picture("treasurer");
        treasurer.click("picHideGraphpane");
        EXPECT_FALSE(child<QPushButton>(treasurer.window, "chkShowGraphs").isChecked());
        letEventsRun(500);
        EXPECT_TRUE(child(treasurer.window, "cmdShowGraphpane").isVisible());
        EXPECT_FALSE(child(treasurer.window, "frameGraphpane").isVisible());
        const OpenedFiles opened;
        treasurer.click("cmdExport");
        const QString exported = reportExportPath("פקובה  לפי סיווגים", ".xls");
        const QStringList rows = workbookRows(exported);
        EXPECT_TRUE(rows.value(0).startsWith("9|"));
        EXPECT_EQ(rows.mid(8).join('\n'), "'יתרה מצטברת|-1000|-300|-700\n\n'מסגרת אשראי|-1500|-1000|-500\n"
                                          "'פער ממסגרת אשראי|500|700|-200");
        if (haveOfficeSuite()) {
            // The total's balances follow the credit line below them, and without it they turn red below zero.
            const QString withCredit = inHome("עם מסגרת.xls");
            QFile::copy(exported, withCredit);
            treasurer.click("chkShowCredit");
            treasurer.click("cmdExport");
            const auto shown = officeRows({withCredit, exported});
            EXPECT_EQ(shown[0].value(2), "יתרה התחלתית #000000|1,100 #00ff00|1,000 #00ff00|100 #00ff00");
            EXPECT_EQ(shown[0].value(8), "יתרה מצטברת #000000|-1,000 #000000|-300 #000000|-700 #ff0000");
            EXPECT_EQ(shown[0].value(10), "מסגרת אשראי #000000|-1,500 #ff00ff|-1,000 #ff00ff|-500 #ff00ff");
            EXPECT_EQ(shown[1].value(8), "יתרה מצטברת #000000|-1,000 #ff0000|-300 #000000|-700 #ff0000");
            EXPECT_EQ(shown[1].size(), 9);
            treasurer.click("chkShowCredit");
        }

        EXPECT_EQ(textOf(treasurer.window, "optKindsOrTypes0"), "סוגים");
        treasurer.click("optKindsOrTypes0");
        EXPECT_EQ(treasurer.texts(".side td, .cumulative td"), "2,500 1,500 1,000 400 200 200 1,000- 300- 700-");
        // Of the types every category's total counts, also one without sums here: "סך הכל הכנסות מהעסק", 130 px.
        EXPECT_EQ(evaluate(treasurer.page(), "[...document.querySelectorAll('thead th:first-child, tbody th')]"
                                             ".map(cell => cell.getBoundingClientRect().width.toFixed(1))"
                                             ".filter((width, at, all) => all.indexOf(width) == at).join()")
                      .toString(),
                  "154.0");
        std::vector<PdfPage> pages;
        expectPrint(pages, "treasurer-print");
        treasurer.click("cmdPrintPreview");
        ASSERT_EQ(pages.size(), 2) << "the table and the charts";
        EXPECT_TRUE(pages[0].isLandscape && pages[0].text.contains("2,500"));
        treasurer.click("optKindsOrTypes1");

        expectEdit(LedgerColumn::Out, "1000");
        clickCommand(treasurer.page(), "-1 1");
        EXPECT_EQ(shop.rows("SELECT sum(out) FROM pekova"), QStringList{"1000"});
        EXPECT_EQ(treasurer.texts(".cumulative td"), "500- 200 700-");

        // Only the start box adds the year to a day and a month.
        fill(treasurer.window, "txtTo", "1203\n");
        EXPECT_EQ(textOf(treasurer.window, "txtTo"), "12/03/");
        EXPECT_EQ(focusName(treasurer.window), "txtTo");
        EXPECT_EQ(treasurer.texts(".tblTitle"), "דו\"ח גזברי לתאריכים: 01/03/2024-31/03/2024");
        // The dates take no keys but those that edit them: Home leaves the caret at the end, and nothing is pasted.
        QGuiApplication::clipboard()->setText("ab");
        for (const char* name : {"txtTo", "txtFrom"}) {
            fill(treasurer.window, name, "1203");
            press(child(treasurer.window, name), Qt::Key_Home);
            press(child(treasurer.window, name), Qt::Key_V, Qt::ControlModifier);
            press(child(treasurer.window, name), Qt::Key_Backspace);
            EXPECT_EQ(textOf(treasurer.window, name), "12/0") << name;
            fill(treasurer.window, name, name == "txtFrom"_L1 ? "010324" : "310324");
        }
        fill(treasurer.window, "txtTo", "150324\n");
        EXPECT_EQ(treasurer.texts(".tblTitle"), "דו\"ח גזברי לתאריכים: 01/03/2024-15/03/2024");
        // This year's 2 March is after the end.
        prompts.expect("תאריך הסיום מאוחר מתאריך ההתחלה");
        fill(treasurer.window, "txtFrom", "0203\n");
        EXPECT_EQ(textOf(treasurer.window, "txtFrom"), "02/03/2026");
        fill(treasurer.window, "txtFrom", "020324\n");
        EXPECT_EQ(focusName(treasurer.window), "txtFrom");
        EXPECT_EQ(treasurer.texts(".tblTitle"), "דו\"ח גזברי לתאריכים: 02/03/2024-15/03/2024");
    };
    // The group's name goes to its period reports.
    FileGroups{{{"הכל", {{shop.path()}, {home.path()}}}}, true}.save(settings);
    // The reports of a ledger that holds its file for writing may change the group's files.
    DataFile held(shop.path(), DataFile::Access::ReadWrite);
    expectReport("frmBankReportMain", [&](GroupReport report) {
        report.show("010324", "310324");
        expectFactor("Div", "4");
        clickCommand(report.page(), "cnv 1");
        pekova.wait();
        report.click("cmdMonthReport");
        const QStringList monthly = pekova.starts(1)[0];
        letEventsRun(100);
        EXPECT_FALSE(child(report.window, "cmdShow").isEnabled()) << "until the report has gone";
        pekova.letGo();
        const QString copy = folders::runtime() + "/עסק,בית.qdlx";
        EXPECT_EQ(monthly, QStringList({"1", "3", "periodRep", "m", "01/03/2024", "31/03/2024", monthly.value(6),
                                        '@' + copy, "@group@הכל"}));
        waitForTaskPane(report);
        expectReport("frmPeriodReportMain", [&](GroupReport month) {
            clickCommand(month.page(), "gizbary 1");
            const QStringList treasurer = pekova.starts(2)[1];
            EXPECT_EQ(treasurer, QStringList({"1", "1", "periodRep", "gizbary", "01/03/2024", "31/03/2024",
                                              treasurer.value(6), '@' + copy}));
            expectReport("frmGizbaryReportMain", inTreasurer);
            runTreasurerProcess(services, pekova.started(1));
            EXPECT_TRUE(waitUntil([&] { return month.texts(".cumulative td:last-child") == "500-"; }));
        });
        runPeriodReportProcess(services, pekova.started(0), {pekova.path});
        EXPECT_TRUE(waitUntil([&] { return report.texts("tr:last-child td:nth-child(12)") == "500-"; }));
        // The group's treasurer report is of today, on the same copy, and may write where this window's ledger may.
        waitForTaskPane(report);
        report.click("cmdGizbaryReport");
        const QString today = formatDate(services.clock.today());
        const QStringList treasurer = pekova.starts(3)[2];
        EXPECT_EQ(treasurer, QStringList({"1", "1", "periodRep", "gizbary", today, today, treasurer.value(6),
                                          '@' + folders::runtime() + "/עסק,בית.qdlx"}));
    });
    BankReportWindow::open(nullptr, services, BankReportWindow::Purpose::Balances, {&held, shop.path()}, {pekova.path});
}

TEST_F(GroupReportsTest, ALedgersTreasurerRunsOnItsOwnStepsByDaysAndAddsALineToTheClickedFile)
{
    addTreasury();
    storeGroup();
    open("0 2 normal", shop.path());
    // Unseen, the group's window hands the group over, and the ledger waits until the treasurer has gone.
    pekova.wait();
    bool wasLedgerEnabled = true;
    QTimer::singleShot(300, [&] {
        wasLedgerEnabled = window->isEnabled();
        pekova.letGo();
    });
    BankReportWindow::open(window, services, BankReportWindow::Purpose::Treasurer,
                           {&window->session().file(), window->filePath(), [] {}}, {pekova.path});
    EXPECT_FALSE(wasLedgerEnabled);
    EXPECT_TRUE(window->isEnabled());
    const QStringList started = pekova.starts(1)[0];
    const QString today = formatDate(services.clock.today());
    EXPECT_EQ(started, QStringList({"1", "1", "periodRep", "gizbary", today, today, started.value(6),
                                    '@' + folders::runtime() + "/עסק,בית_gizbary.qdlx"}));
    process->end();
    expectReport("frmGizbaryReportMain", [&](GroupReport treasurer) {
        EXPECT_EQ(treasurer.texts(".opening td"), "3,900- 300- 3,600-");
        treasurer.click("CmdDateRight");
        EXPECT_EQ(textOf(treasurer.window, "txtFrom"), "30/03/2024");
        // A day picked in the calendar is reported on Enter.
        const QString title = treasurer.texts(".tblTitle");
        expectCalendar("28/03/2024");
        treasurer.click("txtFromCalendar");
        EXPECT_EQ(textOf(treasurer.window, "txtFrom"), "28/03/2024");
        EXPECT_EQ(treasurer.texts(".tblTitle"), title);
        press(treasurer.window, Qt::Key_Return);
        EXPECT_EQ(treasurer.texts(".tblTitle"), "דו\"ח גזברי לתאריך: 28/03/2024");
        // Enter runs no report on a day alone, and one that refuses a day and month that make no date.
        fill(treasurer.window, "txtFrom", "1\n");
        EXPECT_EQ(textOf(treasurer.window, "txtFrom"), "1");
        prompts.expect("התאריך אינו חוקי");
        fill(treasurer.window, "txtFrom", "3102\n");
        fill(treasurer.window, "txtFrom", "300324\n");
        EXPECT_EQ(treasurer.texts(".tblTitle"), title);
        treasurer.click("CmdDateLeft");
        prompts.expect("תאריך הסיום יוזז אחורה אל היום האחרון בו יש תנועות: 31/03/2024");
        treasurer.click("CmdDateLeft");
        treasurer.picture("treasurer-day");
        addInterest(treasurer);
        EXPECT_EQ(treasurer.texts(".side.incomes td"), "850 50 800");
    });
    runTreasurerProcess(services, pekova.started(0));
    EXPECT_EQ(shop.rows("SELECT sum([in]) FROM pekova WHERE detail = 'ריבית'"), QStringList{"50"});
}

TEST_F(GroupReportsTest, EachBreakdownOfTheTreasurerComesBackWhereItWasLeft)
{
    addTreasury();
    for (int number = 10; number < 40; ++number) {
        // The group's files share their lists, or it has none of its own to show.
        for (TestLedger* file : {&shop, &home}) {
            file->addKind(u"-%1"_s.arg(number), u"הוצאה %1"_s.arg(number));
            file->addType(180000 + number, u"סוג %1"_s.arg(number));
        }
        shop.add(
            {.date = "15/03/2024", .amount = -10.0 * number, .kind = u"-%1"_s.arg(number), .typeNum = 180000 + number});
    }
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    const auto scrolledTo = [](GroupReport treasurer) { return evaluate(treasurer.page(), "scrollY").toInt(); };
    const auto scroll = [](GroupReport treasurer, int y) { evaluate(treasurer.page(), u"scrollTo(0, %1)"_s.arg(y)); };
    expectReport("frmGizbaryReportMain", [&](GroupReport treasurer) {
        treasurer.window.resize(1000, 500);
        scroll(treasurer, 300);
        treasurer.click("optKindsOrTypes0");
        EXPECT_EQ(scrolledTo(treasurer), 0);
        scroll(treasurer, 200);
        treasurer.click("optKindsOrTypes1");
        EXPECT_EQ(scrolledTo(treasurer), 300);
        treasurer.click("optKindsOrTypes0");
        EXPECT_EQ(scrolledTo(treasurer), 200);

        // New dates start a new page.
        treasurer.show("010324", "300324");
        EXPECT_EQ(scrolledTo(treasurer), 0);
        treasurer.click("optKindsOrTypes1");
        EXPECT_EQ(scrolledTo(treasurer), 0);
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, AFileThatTheTreasurersRebuildLeftOutIsTriedAgainByTheNextReport)
{
    addTreasury();
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [&](GroupReport treasurer) {
        QFile::rename(home.path(), home.path() + ".away");
        prompts.expect(u"הקובץ: \nבית\nלא יכלל בדוח זה.\n\nהקובץ לא נמצא:\n"_s + shownPath(home.path()));
        expectEdit(LedgerColumn::Out, "1000");
        clickCommand(treasurer.page(), "-1 1");
        EXPECT_EQ(treasurer.texts("thead th"), " סך הכל עסק");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "1,000 1,000");

        QFile::rename(home.path() + ".away", home.path());
        treasurer.click("cmdShow");
        EXPECT_EQ(treasurer.texts("thead th"), " סך הכל עסק בית");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "5,000 1,000 4,000");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("10/03/2024")});
}

TEST_F(GroupReportsTest, ATreasurersDrillDownConvertsByTheFactorOfTheSumItOpens)
{
    addTreasury();
    home.exec("UPDATE pekova SET [out] = 100000 WHERE [out] = 4000");
    MergedFile group(services, {{{shop.path()}, {home.path(), 1.23456}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "124,956 1,500 123,456");
        // The label gives the factor to four decimals; the lines still add up to the sum.
        expectPopup([](Popup popup) {
            EXPECT_EQ(popup.texts(LedgerColumn::Out), "123,456.00");
            EXPECT_THAT(popup.text("LblFileName").toStdString(), testing::EndsWith(" - מוכפל ב: 1.2346"));
            popup.window.close();
        });
        clickCommand(treasurer.page(), "-1 2");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, ATreasurersChangeReachesTheOpeningBalanceInTheGroupsCurrency)
{
    addTreasury();
    home.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    RateStore(settings.dataFolder()).addNewer({{day("01/01/2024"), {3.0}}});
    MergedFile group(services, {{{shop.path()}, {home.path()}}, Currency::Shekel});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        EXPECT_EQ(treasurer.texts(".opening td"), "2,200 1,000 1,200");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "13,500 1,500 12,000");
        // The dollar file's expense moves to before the start: its opening balance takes it, still in shekels.
        expectPopup([](Popup popup) {
            popup.enter(0, LedgerColumn::Date, "290224\n");
            popup.window.close();
        });
        clickCommand(treasurer.page(), "-1 2");
        EXPECT_EQ(treasurer.texts(".opening td"), "9,800- 1,000 10,800-");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "1,500 1,500 0");
        EXPECT_EQ(treasurer.texts(".side.incomes td"), "2,600 200 2,400");
        EXPECT_EQ(treasurer.texts(".cumulative td"), "8,700- 300- 8,400-");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, AKindThatATreasurersChangeGivesItsFirstSumIsShownAndCounted)
{
    addTreasury();
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        expectPopup([](Popup popup) {
            popup.enter(0, LedgerColumn::Kind, "5-\n");
            popup.window.close();
        });
        clickCommand(treasurer.page(), "-1 1");
        // The supplier's invoices had no sum, and so no tick; left out now, the balances would lose the expense.
        EXPECT_EQ(treasurer.texts(".item.expenses th"), "מזומן חשבוניות ספקים");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "5,500 1,500 4,000");
        EXPECT_EQ(treasurer.texts(".cumulative td"), "3,100- 300- 2,800-");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, ATreasurersExpensesThatCancelOutOverTheGroupStartWithTheirTotalHidden)
{
    addTreasury();
    // A supplier's refund in the second file, as large as both files' expenses together.
    home.add({.date = "06/03/2024", .amount = 5500, .detail = "החזר ספק", .kind = "-2"});
    home.exec("UPDATE pekova SET [in] = 5500, out = 0 WHERE detail = 'החזר ספק'");
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        auto& kinds = child<TickList>(treasurer.window, "wbList1");
        EXPECT_FALSE(kinds.isTicked("chkExpenses"));
        EXPECT_TRUE(kinds.isTicked("-1") && kinds.isTicked("-2"));
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "");
        // The kinds are still counted.
        EXPECT_EQ(treasurer.texts(".surplus td"), "1,000 1,300- 2,300");
        clickIndex(kinds, kinds.indexOf("-2"));
        EXPECT_TRUE(kinds.isTicked("chkExpenses"));
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "5,500 1,500 4,000");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, ATreasurersTotalsThatTheTicksChangedAreNoLinksUntilThePageIsWrittenAgain)
{
    addTreasury();
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        const auto links = [&] {
            return treasurer.texts(".item td[data-click]") + " | " + treasurer.texts(".side td[data-click]");
        };
        EXPECT_EQ(links(), "1,500 4,000 200 800 | 1,500 4,000 200 800");
        auto& kinds = child<TickList>(treasurer.window, "wbList1");
        clickIndex(kinds, kinds.indexOf("+1"));
        EXPECT_EQ(treasurer.texts(".side td"), "5,500 1,500 4,000");
        EXPECT_EQ(links(), "1,500 4,000 | ");
        // The credit rows change no total, and the other breakdown's page was not touched.
        treasurer.click("chkShowCredit");
        EXPECT_EQ(links(), "1,500 4,000 | ");
        treasurer.click("optKindsOrTypes0");
        EXPECT_EQ(treasurer.texts(".side.expenses td[data-click]"), "1,500 4,000");
        treasurer.click("optKindsOrTypes1");
        EXPECT_EQ(links(), "1,500 4,000 | ");
        // The export writes the page again.
        const OpenedFiles opened;
        treasurer.click("cmdExport");
        EXPECT_EQ(links(), "1,500 4,000 | 1,500 4,000");
        treasurer.click("cmdShow");
        EXPECT_EQ(links(), "1,500 4,000 200 800 | 1,500 4,000 200 800");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, TheTreasurersTestBoxRunsTheReportAfreshWithEveryItemTicked)
{
    addTreasury();
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        auto& kinds = child<TickList>(treasurer.window, "wbList1");
        clickIndex(kinds, kinds.indexOf("+1"));
        EXPECT_EQ(treasurer.texts(".cumulative td"), "4,100- 500- 3,600-");
        treasurer.click("chkTest");
        EXPECT_TRUE(kinds.isTicked("+1"));
        EXPECT_EQ(treasurer.texts(".cumulative td"), "3,100- 300- 2,800-");
        EXPECT_EQ(treasurer.texts(".side.incomes td[data-click]"), "200 800");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, ATickedTypeCategoryWithoutTypesShowsZerosOnThePageAndNoRowInTheWorkbook)
{
    addTreasury();
    for (TestLedger* file : {&shop, &home})
        file->addCategory(190000, "ריקה");
    MergedFile group(services, {{{shop.path()}, {home.path()}}});
    expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
        treasurer.click("optKindsOrTypes0");
        const auto categories = [&] { return treasurer.texts(".category.expenses th"); };
        EXPECT_FALSE(categories().contains("ריקה"));
        auto& types = child<TickList>(treasurer.window, "wbList0");
        clickIndex(types, types.indexOf("ctg190000"));
        EXPECT_TRUE(categories().endsWith("סך הכל ריקה"));
        // Once the side's last type is cleared, the side's box and its total go with it; the category stays.
        clickIndex(types, types.indexOf("100001"));
        EXPECT_FALSE(types.isTicked("chkExpenses"));
        EXPECT_EQ(categories(), "סך הכל ריקה");
        EXPECT_EQ(treasurer.texts(".category.expenses td"), "0 0 0");
        EXPECT_EQ(treasurer.texts(".side.expenses td"), "");
        const OpenedFiles opened;
        treasurer.click("cmdExport");
        const QString rows = workbookRows(reportExportPath("פקובה  לפי סוגים", ".xls")).join('\n');
        EXPECT_FALSE(rows.contains("ריקה"));
        EXPECT_FALSE(rows.contains("סך הכל הוצאות"));
        clickIndex(types, types.indexOf("ctg190000"));
        EXPECT_EQ(categories(), "");
    });
    TreasurerWindow::open(nullptr, services, group, {day("01/03/2024"), day("31/03/2024")});
}

TEST_F(GroupReportsTest, ATreasurerProcessAnswersItsStarter)
{
    addTreasury();
    const MergedFile group(services, {{{shop.path()}, {home.path(), -4}}});
    Mailbox starter;
    QStringList answers;
    QObject::connect(&starter, &Mailbox::received, [&](const QString& text) { answers << text; });
    const QString command =
        u"1 2 periodRep gizbary 01/01/2026 01/01/2026 %1 @%2"_s.arg(starter.handle(), group.file().path());
    expectReport("frmGizbaryReportMain",
                 [](GroupReport treasurer) { EXPECT_EQ(treasurer.row(1), "1,200- 300- 900-"); });
    runTreasurerProcess(services, processCommandLine(command));
    // One that was started to read only adds no line and changes none.
    expectReport("frmGizbaryReportMain", [this](GroupReport treasurer) {
        prompts.expect("לא ניתן להוסיף שורה לקובץ זה כי הוא פתוח לקריאה בלבד");
        clickCommand(treasurer.page(), "+1 1");
        expectEdit(LedgerColumn::In, "70");
        clickCommand(treasurer.page(), "+1 2");
    });
    runTreasurerProcess(services, processCommandLine(QString(command).replace(u"1 2 "_s, u"1 0 "_s)));
    EXPECT_EQ(home.rows("SELECT sum([in]) FROM pekova"), QStringList{"1200"});
    expectReport("frmGizbaryReportMain", [this](GroupReport treasurer) { addInterest(treasurer); });
    runTreasurerProcess(services, processCommandLine(command));
    starter.deliverPending();
    EXPECT_THAT(answers, testing::ElementsAre("nochange", "nochange", "closed"));
    EXPECT_EQ(shop.rows("SELECT sum([in]) FROM pekova WHERE detail = 'ריבית'"), QStringList{"50"});

    // The program itself, closed by another's "exit".
    QProcess treasurer;
    treasurer.start(programPath("Pekova"), command.split(' '));
    ASSERT_TRUE(waitUntil([] { return MainInstance::anyRuns(); }, 60000));
    Instance([] { return false; }).closeOthers();
    EXPECT_TRUE(treasurer.state() == QProcess::NotRunning || treasurer.waitForFinished(30000));
    treasurer.kill();
    EXPECT_EQ(treasurer.exitCode(), 0) << treasurer.readAllStandardError().toStdString();
    starter.deliverPending();
    EXPECT_THAT(answers, testing::ElementsAre("nochange", "nochange", "closed", "nochange"));
}

TEST_F(GroupReportsTest, TheTreasurersRoleHandsTheDefaultGroupToAReportOfItsOwnAndShowsTheBalancesOnlyAfterAChange)
{
    addTreasury();
    storeGroup();
    const auto run = [&] { runBankReportProcess(services, processCommandLine("0 2 bankRepGizbary"), {pekova.path}); };
    // Without a change the treasurer report has the last word, and leads back to the opening window itself.
    run();
    const QStringList started = pekova.starts(1)[0];
    const QString today = formatDate(services.clock.today());
    const QString copy = folders::runtime() + "/עסק,בית_gizbary.qdlx";
    EXPECT_EQ(started,
              QStringList({"1", "2", "periodRep", "gizbaryFileManager", today, today, started.value(6), '@' + copy}));
    EXPECT_EQ(DataFile(copy, DataFile::Access::ReadOnly).value<double>("SELECT total(out) FROM pekova"), 5500);
    letEventsRun(100);
    EXPECT_EQ(pekova.noted().size(), 1);

    // After a change the group's balances follow, and closing them leads back to the opening window.
    pekova.wait();
    pekova.answer(1, "closed");
    shop.add({.date = "31/03/2024", .amount = 50, .detail = "ריבית", .kind = "+1"});
    expectReport("frmBankReportMain", [](GroupReport report) {
        EXPECT_EQ(report.row(1).section(' ', 2, 2), "250-");
        report.show("310324", "310324");
        EXPECT_EQ(report.column(12), "3,050-");
    });
    run();
    EXPECT_EQ(pekova.starts(3)[2], QStringList{});
}

TEST_F(GroupReportsTest, APeriodReportProcessLeadsToATreasurerOfItsOwnAndFollowsItsEdits)
{
    addTreasury();
    const MergedFile group(services, {{{shop.path()}, {home.path(), -4}}});
    Mailbox starter;
    QString answer;
    QObject::connect(&starter, &Mailbox::received, [&](const QString& text) { answer = text; });
    expectReport("frmPeriodReportMain", [&](GroupReport month) {
        EXPECT_EQ(month.texts(".cumulative td:last-child"), "1,000-");
        clickCommand(month.page(), "gizbary 1");
        const QStringList started = pekova.starts(1)[0];
        // A report of a file that is held for writing leads to one that may write.
        EXPECT_EQ(started, QStringList({"1", "1", "periodRep", "gizbary", "01/03/2024", "31/03/2024", started.value(6),
                                        '@' + group.file().path()}));
        expectReport("frmGizbaryReportMain", [](GroupReport treasurer) {
            expectEdit(LedgerColumn::Out, "1000");
            clickCommand(treasurer.page(), "-1 1");
        });
        runTreasurerProcess(services, pekova.started(0));
        EXPECT_TRUE(waitUntil([&] { return month.texts(".cumulative td:last-child") == "500-"; }));
    });
    runPeriodReportProcess(services,
                           processCommandLine(u"1 3 periodRep m 01/03/2024 31/03/2024 %1 @%2"_s.arg(
                               starter.handle(), group.file().path())),
                           {pekova.path});
    starter.deliverPending();
    EXPECT_EQ(answer, "closed");
}

TEST_F(GroupReportsTest, AConvertedGroupOpensEachMonthAtThatMonthsRate)
{
    shop.addResetLine("29/02/2024", 1000);
    home.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    home.addResetLine("29/02/2024", 100);
    home.add({"10/03/2024", -10, " ", "-0"});
    home.add({"10/04/2024", -20, " ", "-0"});
    RateStore(settings.dataFolder())
        .addNewer({{day("29/02/2024"), {2.0, 9.0}}, {day("31/03/2024"), {3.0, 9.0}}, {day("30/04/2024"), {4.0, 9.0}}});
    expectReport("frmPeriodReportMain", [](GroupReport months) {
        EXPECT_EQ(months.texts(".opening td"), "29/02/2024 1,300 1,360");
        EXPECT_EQ(months.texts(".side.expenses td"), "110 30 80");
        EXPECT_EQ(months.texts(".cumulative td:not(:empty)"), "1,270 1,280");
    });
    // The group's file, merged at the days' rates, takes the months' for the report.
    MergedFile group(services, {{{shop.path()}, {home.path()}}, Currency::Shekel});
    runMonthReport(group, "01/03/2024", "30/04/2024");
}

TEST_F(GroupReportsTest, AZeroSumOfAGroupsReportAddsNoLineToItsWorkingFileThatIsMadeAnewForEachReport)
{
    shop.addResetLine("29/02/2024", 1000);
    shop.add({"10/04/2024", -20, " ", "-0"});
    expectReport("frmPeriodReportMain", [&](GroupReport months) {
        prompts.expect("לא ניתן להוסיף תנועה לקובץ מאוחד");
        clickCommand(months.page(), "-0 1");
    });
    MergedFile group(services, {{{shop.path()}, {home.path()}}, Currency::Shekel});
    runMonthReport(group, "01/03/2024", "30/04/2024");
}

TEST_F(GroupReportsTest, TheRingTurnsWhileALargeGroupIsMergedAndGoesWithIt)
{
    home.exec("UPDATE defaults SET Currency = ?", currencyName(Currency::UsDollar));
    home.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
              "INSERT INTO pekova (kind, [date], detail, [in], out) SELECT '+1', '2024-03-03', 'לקוח', 1, 0 FROM n");
    RateStore(settings.dataFolder()).addNewer({{day("01/03/2024"), {3.5}}});
    const auto isRingShown = [] {
        const QWidget* ring = findWindow("frmProgressAnimation");
        return ring && ring->isVisible();
    };
    bool wasRingShown = false;
    QTimer watch;
    watch.callOnTimeout([&] { wasRingShown |= isRingShown(); });
    watch.start(20);
    expectReport("frmPeriodReportMain", [&](GroupReport months) {
        EXPECT_TRUE(wasRingShown);
        EXPECT_FALSE(isRingShown());
        EXPECT_EQ(months.texts(".side.incomes td"), "525,000 525,000");
    });
    MergedFile group(services, {{{shop.path()}, {home.path()}}, Currency::Shekel});
    runMonthReport(group, "01/03/2024", "31/03/2024");
}

TEST_F(GroupReportsTest, AMergedLedgersDashboardLeadsFromEachMonthToItsTreasurerReport)
{
    addHousehold();
    const QString copy = MergedFile(services, {{{shop.path()}, {home.path()}}}).saveLastingCopy();
    open("mergedFull 00000000", copy);
    Dashboard dashboard(services, {window->session().file(), copy, true}, {pekova.path});
    dashboard.show();
    waitForPage(dashboard);
    clickCommand(dashboard, "gizbary 1");
    // Its lines hold no reset line, so that its months start after today.
    const QDate from = services.clock.today().addDays(1);
    const QStringList started = pekova.starts(1)[0];
    EXPECT_EQ(started,
              QStringList({"1", "0", "periodRep", "gizbary", formatDate(from),
                           formatDate(from.addDays(from.daysInMonth() - from.day())), started.value(6), '@' + copy}));
}

TEST_F(GroupReportsTest, AMergedLedgerTellsTheFileOfEachLine)
{
    addHousehold();
    open("mergedFull 00000000", MergedFile(services, {{{shop.path()}, {home.path()}}}).saveLastingCopy());
    const LedgerSession& session = window->session();
    const auto tipOn = [&](const QString& detail, Column column) {
        for (int row = 0; row < session.rows().count(); ++row) {
            if (session.rows().lineAt(row)->detail == detail)
                return withoutShownPaths(cellToolTip(session, {row, column}));
        }
        return u"no line"_s;
    };
    const auto withoutExtension = [](const TestLedger& file) {
        const QFileInfo info(file.path());
        return QDir::toNativeSeparators(info.absolutePath() + u'/' + info.completeBaseName());
    };
    EXPECT_EQ(tipOn("ספק", Column::Details), withoutExtension(shop));
    EXPECT_EQ(tipOn("רכב", Column::Comment), withoutExtension(home));
    EXPECT_EQ(tipOn("רכב", Column::Balance), "מסגרת אשראי: 5,000.00") << "the credits of both files";
}

TEST_F(GroupReportsTest, AMergedLedgerCopiesItsLinesToAnotherFileAndNeverMovesThem)
{
    addHousehold();
    TestLedger other{"אחר.qdlx"};
    other.addResetLine("01/01/2024", 0);
    const QStringList sources{shop.rows("SELECT * FROM pekova").join('\n'),
                              home.rows("SELECT * FROM pekova").join('\n')};
    open("mergedFull 00000000", MergedFile(services, {{{shop.path()}, {home.path()}}}).saveLastingCopy());
    EXPECT_TRUE(window->commands().state("uctlMove").isEnabled);
    select(3, Column::Details);
    prompts.expect("שורה אחת הועתקה");
    expectDialog("frmMoveOrCopy", [&](QWidget& dialog) {
        EXPECT_FALSE(child(dialog, "optMove").isEnabled());
        expectFileChoice(other.path());
        click(dialog, "cmdBrowse");
        click(dialog, "cmdOk");
    });
    window->commands().run("uctlMove");
    EXPECT_EQ(other.rows("SELECT detail, out FROM pekova WHERE id > 1"), QStringList{"ספק|1200"});
    EXPECT_EQ(sources, QStringList({shop.rows("SELECT * FROM pekova").join('\n'),
                                    home.rows("SELECT * FROM pekova").join('\n')}));
}

} // namespace
} // namespace pekova::test
