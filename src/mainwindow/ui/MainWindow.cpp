#include "mainwindow/ui/MainWindow.h"

#include "accounts/Currency.h"
#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Texts.h"
#include "drilldown/PopupTexts.h"
#include "ledger/OpenedLedger.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerPane.h"
#include "ledger/ui/NavigationStrip.h"
#include "mainwindow/ui/FileStrip.h"
#include "mainwindow/ui/Menus.h"
#include "mainwindow/ui/PaneRequests.h"
#include "mainwindow/ui/Ribbon.h"
#include "mainwindow/ui/Subjects.h"
#include "mainwindow/ui/TaskBar.h"
#include "widgets/Fields.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/ProgressRing.h"
#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pekova {
namespace {

constexpr QSize restoredSize(1280, 720);
const QString readyText = u"מוכן"_s;

QString statusOf(LoadStep step)
{
    switch (step) {
    case LoadStep::Banks:
        return u"קורא בנקים..."_s;
    case LoadStep::Lines:
        return u"קורא שורות..."_s;
    case LoadStep::Kinds:
        return u"קורא סוגים..."_s;
    }
    return {};
}

QVBoxLayout* makeColumn(QWidget* parent)
{
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins({});
    column->setSpacing(0);
    return column;
}

QString titleOf(const QString& path, const LedgerSession& session)
{
    QString title = u"פקובה - "_s + getFileTitle(path);
    if (const auto currency = session.ledger().merged.viewCurrency; currency && session.policy().isMergedFull)
        title += u" - מומר למטבע : "_s + currencyName(*currency);
    return title;
}

} // namespace

MainWindow::MainWindow(Services services, OpenedLedger& opened, LedgerPolicy policy, Reader reader, Ledger ledger)
    : opened_(opened), isMergedFile_(!policy.isMergedFull && opened.file().hasColumn(u"pekova"_s, u"FileSource"_s)),
      session_(services, opened.file(), std::move(policy),
               [this, reader = std::move(reader)] { return readShowingSteps(reader); }),
      commands_(session_), column_(makeColumn(this)), upperColumn_(makeColumn(new QWidget)), middle_(new QGridLayout),
      bottomPanes_(makeColumn(nullptr)), splitter_(new QSplitter(Qt::Vertical)), gridPlace_(new QStackedWidget),
      status_(makeLabel(readyText, "muted"))
{
    setObjectName(u"frmMain"_s);
    resize(fittingSize(*this, restoredSize));
    session_.show(std::move(ledger));
    setWindowTitle(titleOf(filePath(), session_));

    pane_ = new LedgerPane(session_);
    strip_ = new FileStrip(*this);
    ribbon_ = new Ribbon(commands_, screen()->geometry().width());
    tasks_ = new TaskBar(commands_);
    gridPlace_->addWidget(pane_);
    upperColumn_->addWidget(gridPlace_, 1);
    splitter_->addWidget(upperColumn_->parentWidget());
    splitter_->setChildrenCollapsible(false);
    // The panes under the grid stand between it and the navigation strip; while a view shares the window, they lie
    // over the split's lower part instead, and the split keeps its height.
    middle_->setContentsMargins({});
    middle_->setSpacing(0);
    middle_->setRowStretch(0, 1);
    middle_->addWidget(splitter_, 0, 0);
    middle_->addLayout(bottomPanes_, 1, 0);
    column_->addLayout(middle_, 1);
    column_->addWidget(&pane_->navigation());
    status_->setObjectName(u"LblStatus"_s);
    pane_->navigation().addAtEnd(status_);
    arrange();

    connectPane();
    connectSubjects(*this);
    pane_->setFocus();
    // Another program may leave the file without a line; the ledger then ends as a first load without one does.
    connect(&session_, &LedgerSession::loaded, this, [this] {
        if (!session_.rows().lines().empty())
            return;
        sayNoLines(session_.services().prompts);
        QMetaObject::invokeMethod(
            this, [this] { closeAs({}); }, Qt::QueuedConnection);
    });
}

MainWindow::~MainWindow()
{
    // All of these use the session, which would otherwise go before them.
    while (!states_.empty())
        states_.pop_back();
    hide();
    while (auto* child = findChild<QWidget*>({}, Qt::FindDirectChildrenOnly))
        delete child;
}

const QString& MainWindow::filePath() const
{
    return opened_.path();
}

void MainWindow::focusLedger()
{
    pane_->setFocus();
}

Ledger MainWindow::readShowingSteps(const Reader& reader)
{
    // The window is busy while it reads, under the ring: no command starts from the ribbon or the task pane.
    ProgressRing ring(this);
    std::vector<std::pair<QWidget*, bool>> bars;
    for (QWidget* bar : std::array<QWidget*, 2>{ribbon_, tasks_}) {
        if (bar) {
            bars.emplace_back(bar, bar->isEnabled());
            bar->setEnabled(false);
        }
    }
    // However the reading ends, nothing is being read any more.
    const auto ready = qScopeGuard([this, &bars] {
        for (const auto& [bar, wasEnabled] : bars)
            bar->setEnabled(wasEnabled);
        showStatus(readyText);
    });
    std::optional<LoadStep> shown;
    return reader([this, &ring, &shown](LoadStep step) {
        if (step != shown)
            showStatus(statusOf(step));
        shown = step;
        ring.step();
    });
}

void MainWindow::showStatus(const QString& text)
{
    status_->setText(text);
    // The reading holds the event loop, so the label is painted at once.
    status_->repaint();
}

void MainWindow::connectPane()
{
    connect(pane_, &LedgerPane::requested, this, [this](LedgerPane::Request request) {
        using Request = LedgerPane::Request;
        // The find dialog closes itself.
        const QString command = commandOf(request);
        if (command.isEmpty())
            return;
        // Unlike the button, the key stores the new line first, and then sets the reset line on it.
        if (request == Request::SetResetLine && commands_.waitsForNewLine(command) && !session_.finishEditing())
            return;
        commands_.run(command);
    });
    connect(pane_, &LedgerPane::menuRequested, this, [this](QPoint position) {
        session_.unmarkAll();
        showLineMenu(this, commands_, position);
    });
    connect(&commands_, &CommandTable::finished, this, [this](const QString&, bool keepsFocus) {
        if (!keepsFocus && pane_->isVisible() && !pane_->grid().isAncestorOf(focusWidget()))
            pane_->setFocus();
    });
}

void MainWindow::arrange()
{
    for (QWidget* bar : std::array<QWidget*, 3>{strip_, ribbon_, tasks_}) {
        column_->removeWidget(bar);
        upperColumn_->removeWidget(bar);
    }
    column_->insertWidget(0, ribbon_);
    column_->insertWidget(isReconciling() ? 1 : 0, strip_);
    if (isReconciling())
        upperColumn_->addWidget(tasks_);
    else
        column_->insertWidget(2, tasks_);
    commands_.refresh();
}

void MainWindow::showView(SplitView view)
{
    closeView();
    view_ = std::move(view);
    if (view_->cover)
        gridPlace_->setCurrentIndex(gridPlace_->addWidget(view_->cover));
    if (view_->lowerPane) {
        lowerMargin_ = view_->lowerPane->layout() ? view_->lowerPane->layout()->contentsMargins().bottom() : 0;
        splitter_->addWidget(view_->lowerPane);
        splitter_->setSizes({height(), height()});
        laySplitUnderBottomPanes(true);
    }
    arrange();
    fitSplit();
}

void MainWindow::fitSplit()
{
    // Once the sizes that are changing have all been handed down, so that each grid stands in its part of the split.
    if (std::exchange(isFitPending_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            isFitPending_ = false;
            fitSplitNow();
        },
        Qt::QueuedConnection);
}

void MainWindow::fitSplitNow()
{
    // In a reconciliation the bank's grid is 30 twips taller than the ledger's; the daily summary's table is as high
    // as the ledger's grid, or as the page that covers it.
    const int lowerTaller = isReconciling() ? 2 : 0;
    QWidget* lower = view_ && view_->lowerPane ? view_->lowerPane->findChild<QWidget*>(u"msfgBank"_s) : nullptr;
    QWidget* upper = view_ && view_->cover ? view_->cover : &pane_->grid();
    const QList<int> sizes = splitter_->sizes();
    if (!lower || !view_->lowerPane->layout() || sizes.size() != 2 || isFittingSplit_)
        return;
    // Whatever changes the height of either grid fits them again. At the window's least height each keeps its header,
    // one whole row and its scroll bars; the scroll bar beside the header and the row is never shorter than it asks
    // to be.
    for (QWidget* grid : {lower, upper}) {
        grid->installEventFilter(this);
        if (auto* table = qobject_cast<GridView*>(grid)) {
            const int beside = std::max(table->horizontalHeader()->height() + GridView::rowPixels,
                                        table->verticalScrollBar()->sizeHint().height());
            table->setMinimumHeight(beside + table->horizontalScrollBar()->sizeHint().height() +
                                    2 * table->frameWidth());
        }
    }
    const QScopedValueRollback fitting(isFittingSplit_, true);
    // What stands beside each grid keeps its height; the grids share the rest, and a pixel that they cannot share
    // stays empty under the lower one.
    QLayout& below = *view_->lowerPane->layout();
    QMargins margins = below.contentsMargins();
    const int aroundUpper = sizes[0] - upper->height();
    const int aroundLower = sizes[1] - lower->height() - (margins.bottom() - lowerMargin_);
    const int total = sizes[0] + sizes[1];
    const int room = total - aroundUpper - aroundLower - lowerTaller;
    const int grid = room / 2;
    margins.setBottom(lowerMargin_ + room - 2 * grid);
    below.setContentsMargins(margins);
    splitter_->setSizes({grid + aroundUpper, total - grid - aroundUpper});
}

void MainWindow::closeView()
{
    const std::optional<SplitView> view = std::exchange(view_, {});
    if (!view)
        return;
    gridPlace_->setCurrentWidget(pane_);
    pane_->grid().setMinimumHeight(0);
    laySplitUnderBottomPanes(false);
    // Later, since the view is often closed from one of its own signals.
    for (QWidget* widget : {view->cover, view->lowerPane}) {
        if (widget) {
            widget->setParent(this);
            widget->deleteLater();
        }
    }
    arrange();
    pane_->setFocus();
    if (view->closed)
        view->closed();
}

void MainWindow::addBottomPane(QWidget* pane)
{
    bottomPanes_->addWidget(pane);
    pane->raise();
}

void MainWindow::laySplitUnderBottomPanes(bool isUnder)
{
    middle_->removeWidget(splitter_);
    middle_->addWidget(splitter_, 0, 0, isUnder ? 2 : 1, 1);
    splitter_->lower();
}

bool MainWindow::isAwayFromMain() const
{
    const LedgerView& view = session_.rows().view();
    return view.filter || view.sort != SortOrder{} || showsSummaryView();
}

void MainWindow::goBackToMainNow(Reading reading)
{
    if (!session_.finishEditing())
        return;
    if (showsSummaryView() && !session_.rows().isFiltered()) {
        closeView();
        return;
    }
    emit aboutToResetView();
    const LedgerView& view = session_.rows().view();
    session_.setView({.balanceMode = view.balanceMode, .hidesLinkedLines = view.hidesLinkedLines});
    reading == Reading::Always ? session_.refresh() : session_.refreshIfChanged();
    session_.goToResetLine();
}

bool MainWindow::closeAs(CloseRequest request)
{
    const QScopedValueRollback leaving(isLeavingFile_, true);
    closeRequest_ = std::move(request);
    return close();
}

bool MainWindow::closeForReport(ReportId report)
{
    if (closeAs({}))
        requestedReport_ = report;
    return requestedReport_.has_value();
}

bool MainWindow::mayClose()
{
    // A disabled window waits for another process, which works under this one's lock. A cell that is being typed in
    // keeps the window, until the user has entered or left it; the window's own commands finish it themselves.
    if (!isEnabled() || (pane_->isEditorOpen() && !isLeavingFile_) || !session_.finishEditing())
        return false;
    if (showsSummaryView() && !view_->isWindowsPurpose && !isLeavingFile_) {
        closeView();
        return false;
    }
    bool mayGo = false;
    guarded(services().prompts, [&] {
        if (!std::ranges::all_of(closeGuards_, [](const Condition& guard) { return guard(); }))
            return;
        // The scenario is saved while the window can still stay open: the changes may be about to leave the file.
        if (closeRequest_.scenarioPath)
            opened_.saveCopyAs(*closeRequest_.scenarioPath);
        mayGo = true;
    });
    return mayGo;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(mayClose());
    if (!event->isAccepted())
        closeRequest_ = {};
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every new size shows the ledger from its first column again; the cursor stays where it was.
    pane_->grid().horizontalScrollBar()->setValue(0);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        fitSplit();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Whatever had the focus: the user comes back to type in the ledger's language, in the ledger, where a cell that
    // is being typed into keeps it.
    setEditingLayout(services().settings);
    if (!pane_->isAncestorOf(QApplication::focusWidget()) && pane_->grid().isVisible())
        pane_->grid().setFocus();
}

} // namespace pekova
