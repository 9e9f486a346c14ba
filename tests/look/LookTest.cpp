// Opens every window and dialog that a user can reach from the ledger's ribbon and from the converter, and saves a
// picture of each in $PEKOVA_SCREENSHOTS with the order in which Tab visits its fields. scripts/look runs it under a
// window manager on screens from 1024 by 768 to double density; it is not among the tests, since it needs a real
// display. It fails where a window opens larger than the free part of its screen, or shows a text that it cuts.

#include "converter/ui/ConverterWindow.h"
#include "files/FileMenu.h"
#include "files/GeneralSettings.h"
#include "files/ui/OpeningWindow.h"
#include "journeys/BankSyncFixture.h"
#include "mainwindow/RibbonLayout.h"
#include "reports/groups/FileGroups.h"
#include "reports/ui/BankReportWindow.h"
#include "support/MainWindowTest.h"
#include "widgets/TaskPane.h"
#include "widgets/WindowPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace pekova::test {
namespace {

QString folder()
{
    return qEnvironmentVariable("PEKOVA_SCREENSHOTS");
}

/// Writes a line of the tab order file.
void note(const QString& line)
{
    QFile file(QDir(folder()).filePath("tab-order.txt"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + u'\n').toUtf8());
}

/// The names of the fields that Tab visits, from the one that has the focus, until it comes back to one of them. Two
/// panes of a window may hold fields of one name, so a field is known by itself; one without a name by its class.
QStringList tabOrder(QWidget& window)
{
    QStringList names;
    QList<const QWidget*> visited;
    for (int step = 0; step < 60; ++step) {
        const QWidget* field = window.window()->focusWidget();
        if (!field || visited.contains(field) || !window.isVisible())
            break;
        visited << field;
        names << (field->objectName().isEmpty() ? u"(%1)"_s.arg(QString::fromLatin1(field->metaObject()->className()))
                                                : field->objectName());
        press(window, Qt::Key_Tab);
    }
    return names;
}

/// Takes a picture of each window as it opens, tabs through it and closes it, so that the command that opened it
/// returns. Windows that open one another come one after the other.
class Looker : public QObject {
public:
    explicit Looker(QString prefix) : prefix_(std::move(prefix)) { qApp->installEventFilter(this); }
    ~Looker() override { qApp->removeEventFilter(this); }

    void setSource(const QString& source) { source_ = source; }
    const QStringList& seen() const { return seen_; }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(target);
        if (event->type() != QEvent::Show || event->spontaneous() || !window || !window->isWindow() ||
            window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip || ignored_.contains(window))
            return false;
        ignored_.insert(window);
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isModal()) {
            // The watcher of modal dialogs runs the script inside the dialog's own loop.
            expectDialog(dialog->objectName(), [this](QWidget& shown) { look(shown); });
        } else {
            QTimer::singleShot(0, this, [this, shown = QPointer(window)] {
                if (shown && shown->isVisible())
                    look(*shown);
            });
        }
        return false;
    }

private:
    void look(QWidget& window)
    {
        const QString name = window.objectName().isEmpty() ? u"(no name)"_s : window.objectName();
        const QString file = u"%1-%2-%3"_s.arg(prefix_, source_, name);
        seen_ << name;
        screenshot(window, file);
        checkFits(window, file);
        note(u"%1 (%2): %3"_s.arg(name, source_, tabOrder(window).join(u" → "_s)));
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->reject();
        else
            window.close();
        ignored_.remove(&window);
    }

public:
    /// The window lies within the free part of its screen, frame and all, a dialog has its owner, and the window
    /// cuts none of its texts.
    static void checkFits(const QWidget& window, const QString& file)
    {
        // The window manager may not have framed it yet.
        if (!window.isVisible() || !waitUntil([&] { return !window.frameGeometry().isEmpty(); }, 2000))
            return;
        if (const QScreen* screen = window.screen()) {
            // At double density a frame's odd device pixel rounds either way.
            const QRect room = screen->availableGeometry();
            EXPECT_TRUE(room.adjusted(-1, -1, 1, 1).contains(window.frameGeometry()))
                << file.toStdString() << " lies at " << rectText(window.frameGeometry()) << " on a screen free at "
                << rectText(room);
        }
        // A dialog opens over the window that it belongs to, and the window manager keeps it there.
        if (window.windowType() == Qt::Dialog) {
            EXPECT_TRUE(window.parentWidget()) << file.toStdString() << " has no owner";
        }
        const QStringList cut = cutWidgets(window);
        EXPECT_TRUE(cut.isEmpty()) << file.toStdString() << " cuts " << cut.join(u", "_s).toStdString();
    }

private:
    static std::string rectText(const QRect& rect)
    {
        return u"%1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).toStdString();
    }

    QString prefix_;
    QString source_;
    QStringList seen_;
    QSet<QWidget*> ignored_;
};

/// The windows that the command opened have closed and given the focus back to the window that it ran in.
void expectFocusBack(const QWidget& owner, const QString& command)
{
    const bool isBack = waitUntil([&] { return QApplication::activeWindow() == &owner; }, 3000);
    const QWidget* active = QApplication::activeWindow();
    EXPECT_TRUE(isBack) << command.toStdString() << " leaves the focus with "
                        << (active ? active->objectName().toStdString() : "no window");
}

/// The commands of the ribbon of a window of that width, in reading order.
QStringList ribbonCommands(int width)
{
    QStringList ids;
    for (const RibbonTab& tab : ribbonLayout(width))
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonItem& item : group.items) {
                if (item.kind == RibbonItem::Kind::ColourButton)
                    ids << item.id + "_top";
                else if (item.kind == RibbonItem::Kind::Filter)
                    ids << "set" + item.id + "Filter";
                else if (item.kind == RibbonItem::Kind::List)
                    for (const RibbonItem& choice : item.choices)
                        ids << choice.id;
                else
                    ids << item.id;
            }
    return ids;
}

class LookTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (folder().isEmpty())
            GTEST_SKIP() << "PEKOVA_SCREENSHOTS names no folder";
    }

    /// A copy of $PEKOVA_LOOK_FILE, or of a sample file, or else the small shop of the tests.
    QString ledgerPath()
    {
        const QString chosen = qEnvironmentVariable("PEKOVA_LOOK_FILE");
        if (!chosen.isEmpty()) {
            const QString copy = inHome(QFileInfo(chosen).fileName());
            QFile::copy(chosen, copy);
            return copy;
        }
        if (haveSamples())
            return copySample("bakery-v41.qdlx");
        addShop();
        return file.path();
    }

    void openLedger()
    {
        process = std::make_unique<LedgerProcess>(shown, processCommandLine("0 2 normal @" + ledgerPath()));
        window = process->start();
        ASSERT_TRUE(window);
        showWindow(*window);
    }

    /// The first row of an ordinary line after the reset date, which every command of a line takes.
    int plainRow() const
    {
        const LedgerSession& session = window->session();
        for (int row = 0; row < session.rows().count(); ++row) {
            const Line* line = session.rows().lineAt(row);
            if (line && !line->isBudget && !line->isSummary && line->date && session.ledger().resetDate &&
                *line->date > *session.ledger().resetDate && line->out > 0)
                return row;
        }
        return 0;
    }

    WindowPrompts windowPrompts;
    Services shown{windowPrompts, clock, settings};
};

TEST_F(LookTest, EveryWindowOfTheLedger)
{
    openLedger();
    screenshot(*window, "pekova-frmMain");
    Looker::checkFits(*window, "pekova-frmMain");
    // Restored, the window keeps to the screen too.
    window->showNormal();
    settle();
    screenshot(*window, "pekova-frmMain-restored");
    Looker::checkFits(*window, "pekova-frmMain-restored");
    window->showMaximized();
    settle();
    note(u"frmMain: "_s + tabOrder(*window).join(u" → "_s));

    Looker looker("pekova");
    // The file menu, but for what closes the window or opens another file.
    const QStringList elsewhere{"newscenario", "mergedpekova", "close", "exit", "exitwithoutsaving"};
    PageView& menu = fileMenu();
    screenshot(*window, "pekova-wbFileManager");
    for (const FileMenuItem& item : mainWindowMenu(FileMenuHost::WritableFile)) {
        if (elsewhere.contains(item.id))
            continue;
        looker.setSource(item.id);
        if (!menu.isVisible())
            fileMenu();
        clickCommand(menu, item.id);
        settle();
        expectFocusBack(*window, item.id);
    }
    pressRibbon("tab_general");
    // Commands that end the window or the program, or leave the ledger for another, would end the round.
    const QStringList leaves{"btnExit", "btnClose", "btnCloseFile", "btnHistory"};
    for (const QString& id : ribbonCommands(window->width())) {
        if (leaves.contains(id) || !window->commands().isAllowed(id))
            continue;
        looker.setSource(id);
        window->commands().run(id);
        settle();
        // A command that turned a view or a mode on is seen in it, and turns it off again when run once more.
        if (window->commands().state(id).isChecked) {
            screenshot(*window, "pekova-" + id + "-frmMain");
            Looker::checkFits(*window, "pekova-" + id + "-frmMain");
            window->commands().run(id);
        }
        settle();
        expectFocusBack(*window, id);
    }

    // The task bar over the grid, but for the export, which hands the workbook to the desktop.
    for (const auto* button : window->findChildren<TaskpaneButton*>()) {
        const QString id = button->objectName();
        if (!id.startsWith(u"uctl"_s) || id == u"uctlSaveTo"_s || !window->commands().isAllowed(id))
            continue;
        looker.setSource(id);
        window->commands().run(id);
        settle();
        expectFocusBack(*window, id);
    }

    note(u"Seen: "_s + looker.seen().join(u' '));
}

TEST_F(LookTest, EveryWindowOfTheLineMenuAndTheCells)
{
    openLedger();
    Looker looker("pekova");
    const int row = plainRow();
    QStringList ids;
    QMenu& menu = lineMenu(row, Column::Details);
    screenshot(menu, "pekova-mnuContext");
    for (const QAction* entry : menu.actions())
        if (entry->isVisible() && entry->isEnabled() && !entry->objectName().isEmpty())
            ids << entry->objectName();
    menu.close();
    settle();
    // A new line would only wait for its date.
    ids.removeAll(u"mnuAddLine"_s);
    for (const QString& id : ids) {
        looker.setSource(id);
        choose(lineMenu(plainRow(), Column::Details), id);
        settle();
        expectFocusBack(*window, id);
        window->session().cancelNewLine();
    }

    // What a double click on a date or an amount opens, and the budget of a line.
    looker.setSource(u"date"_s);
    doubleClickCell(grid(), plainRow(), toInt(Column::Date));
    looker.setSource(u"amount"_s);
    doubleClickCell(grid(), plainRow(), toInt(Column::Out));
    looker.setSource(u"btnBudget"_s);
    select(plainRow(), Column::Details);
    window->commands().run(u"btnBudget"_s);
    settle();
    looker.setSource(u"mnuHelp"_s);
    click(*window, "mnuHelp");
    QMenu& help = child<QMenu>(*window, "mnuHelpPages");
    screenshot(help, "pekova-mnuHelpPages");
    choose(help, "mnuAbout");
    note(u"Seen: "_s + looker.seen().join(u' '));
}

TEST_F(LookTest, TheAddLineDialogOfAGridThatShowsNoLines)
{
    openLedger();
    LedgerView nothing;
    nothing.filter = [](const Line&) { return false; };
    window->session().setView(nothing);
    settle();
    Looker looker("pekova");
    looker.setSource(u"uctlAddLine"_s);
    click(*window, "uctlAddLine");
    settle();
    expectFocusBack(*window, u"uctlAddLine"_s);
    note(u"Seen: "_s + looker.seen().join(u' '));
}

TEST_F(LookTest, EveryWindowOfTheGroupReports)
{
    // Two accounts and their total, as wide as a group commonly is.
    const QString first = ledgerPath();
    const QString second = inHome(u"second.qdlx"_s);
    ASSERT_TRUE(QFile::copy(first, second));
    FileGroups{{{u"הכל"_s, {{first}, {second}}}}}.save(settings);
    expectDialog("frmBankReportMain", [&](QWidget& report) {
        chooseItem(report, "lstGroups", u"הכל"_s);
        settle();
        screenshot(report, "pekova-frmBankReportMain-group");
        Looker looker("pekova");
        for (const char* button : {"cmdTransferMoney", "cmdGizbaryReport"}) {
            looker.setSource(QString::fromLatin1(button));
            click(report, button);
            settle();
        }
        note(u"Seen: "_s + looker.seen().join(u' '));
        static_cast<QDialog&>(report).reject();
    });
    // The group's reports are programs of their own, which stand in for here.
    BankReportWindow::open(nullptr, shown, BankReportWindow::Purpose::Balances, {}, {u"/usr/bin/true"_s});
}

TEST_F(LookTest, TheOpeningWindow)
{
    ASSERT_TRUE(isTemplateUsable(shown.prompts, shown.clock.today()));
    createFirstFolders(shown.settings);
    OpeningWindow opening(shown);
    showWindow(opening);
    settle();
    screenshot(opening, "pekova-frmFileManager");
    Looker::checkFits(opening, "pekova-frmFileManager");
}

/// A reconciliation of a downloaded statement, with a proposal to weigh.
class ReconciliationLook : public BankSyncTest {
protected:
    void SetUp() override
    {
        if (folder().isEmpty())
            GTEST_SKIP() << "PEKOVA_SCREENSHOTS names no folder";
    }
};

TEST_F(ReconciliationLook, EveryWindowOfTheReconciliation)
{
    file.add({.date = "03/03/2024", .amount = -100, .detail = "חשמל", .confirm = "1234"});
    file.add({.date = "06/03/2024", .amount = -40, .detail = "חניה"});
    reconcile({{"04/03/2024", -100, 1100, "991234"}, {"05/03/2024", 250, 1350}});
    // As the program shows it, not at the tests' own size.
    window->showMaximized();
    settle();
    screenshot(*window, "pekova-reconciliation-frmMain");
    Looker::checkFits(*window, "pekova-reconciliation-frmMain");
    Looker looker("pekova");
    for (const char* id : {"uctlFindMatches", "btnLastSyncDate", "btnSyncOptions"}) {
        looker.setSource(QString::fromLatin1(id));
        window->commands().run(QString::fromLatin1(id));
        settle();
    }
    // A button of the bank's pane, not a command of the window.
    looker.setSource(u"mnuMaxDayDiffForMatch"_s);
    click(*window, "mnuMaxDayDiffForMatch");
    settle();
    note(u"Seen: "_s + looker.seen().join(u' '));
}

TEST_F(LookTest, EveryWindowOfTheConverter)
{
    ConverterWindow converter(shown);
    ASSERT_EQ(converter.start({}), std::nullopt);
    showWindow(converter);
    screenshot(converter, "trovix-frmMain");
    Looker::checkFits(converter, "trovix-frmMain");
    note(u"Trovix: "_s + tabOrder(converter).join(u" → "_s));

    Looker looker("trovix");
    for (QPushButton* button : converter.findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->isEnabled() || button->objectName().startsWith(u"cmdConvert"_s) ||
            button->objectName() == u"cmdExit"_s)
            continue;
        looker.setSource(button->objectName());
        click(*button);
        settle();
    }
    note(u"Seen: "_s + looker.seen().join(u' '));
}

/// With a file in its list, the converter's options for it open, and with them the formulas of its computed columns.
TEST_F(LookTest, TheConverterWithAFile)
{
    const QString source = inHome(u"bank.csv"_s);
    QFile csv(source);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("date,detail,sum\n05/08/2024,shop,10\n");
    csv.close();

    ConverterWindow converter(shown);
    ASSERT_EQ(converter.start({}), std::nullopt);
    showWindow(converter);
    expectFileChoice(source);
    click(converter, "cmdAdd");
    settle();
    screenshot(converter, "trovix-frmMain-file");
    note(u"Trovix with a file: "_s + tabOrder(converter).join(u" → "_s));

    Looker looker("trovix");
    looker.setSource(u"btnAddFormula"_s);
    click(converter, "btnAddFormula");
    settle();
    note(u"Seen: "_s + looker.seen().join(u' '));
}

} // namespace
} // namespace pekova::test
