#include "ledger/ui/LedgerPane.h"

#include "ledger/CellText.h"
#include "ledger/CursorMoves.h"
#include "ledger/ui/BudgetStrip.h"
#include "ledger/ui/CellEditing.h"
#include "ledger/ui/CellEditor.h"
#include "ledger/ui/ColoringRulesDialog.h"
#include "ledger/ui/ColumnSizer.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/LedgerKeys.h"
#include "ledger/ui/LedgerModel.h"
#include "ledger/ui/LedgerMouse.h"
#include "ledger/ui/NavigationStrip.h"
#include "ledger/ui/TotalsStrip.h"
#include "widgets/Choosers.h"

#include <QScrollBar>

namespace pekova {

namespace {

/// The rows left above a line that the cursor jumps to.
constexpr int rowsAboveTarget = 5;

} // namespace

LedgerPane::LedgerPane(LedgerSession& session, QWidget* parent)
    : QWidget(parent), session_(session), grid_(new GridView(u"msfgMain"_s, this)),
      editing_(new CellEditing(session, *grid_)),
      markedSums_(new TotalsStrip(*grid_, {u"lblTotalIncome2"_s, u"lblTotalExpense2"_s, u"lblTotal2"_s}, this)),
      linkSums_(new TotalsStrip(*grid_, {u"lblMainTotalIn"_s, u"lblMainTotalOut"_s, u"lblMainLinesSelected"_s}, this)),
      totals_(new TotalsStrip(*grid_, {u"lblTotalIncome"_s, u"lblTotalExpense"_s, u"lblTotal"_s}, this)),
      navigation_(new NavigationStrip(this)), layout_(new QVBoxLayout(this))
{
    grid_->setModel(new LedgerModel(session, grid_));
    grid_->setFontPixels(session.policy().fontPixels);
    setFocusProxy(grid_);
    layout_->setContentsMargins({});
    layout_->setSpacing(0);
    layout_->addWidget(grid_, 1);
    for (QWidget* strip : std::array<QWidget*, 3>{linkSums_, totals_, navigation_})
        layout_->addWidget(strip);
    showSumsOn(nullptr);

    new LedgerKeys(*this, *editing_);
    new LedgerMouse(*this, *editing_);
    new ColumnSizer(session, *grid_);
    followSession();
    connectNavigation();
    showCells();
    showCursor();
}

void LedgerPane::showLinkSumsInside(QWidget& title)
{
    linkSums_->standInside(title);
}

void LedgerPane::showSumsOn(QWidget* host)
{
    if (host)
        markedSums_->standOn(*host, TotalsStrip::Stand::OverTopEdge);
    else
        markedSums_->standOn(*navigation_, TotalsStrip::Stand::BeneathMiddle);
}

LedgerPane::~LedgerPane()
{
    session_.setEditorCommit({});
    disconnect(grid_, nullptr, this, nullptr);
}

void LedgerPane::followSession()
{
    session_.setEditorCommit(
        [this] { return editing_->commit() && std::ranges::all_of(budgetStrips_, &BudgetStrip::commit); });
    connect(&session_, &LedgerSession::aboutToRearrange, this,
            [this] { cursorOffset_ = std::clamp(session_.cursor().row - grid_->topRow(), 0, grid_->rowsPerPage()); });
    connect(&session_, &LedgerSession::rearranged, this, [this] {
        grid_->setTopRow(session_.cursor().row - cursorOffset_);
        // Rows of sums alone hold no line to work on.
        const auto& subTotals = session_.rows().view().subTotals;
        grid_->setEnabled((!subTotals || !subTotals->hidesLines) && session_.rows().shownLineCount() > 0);
        showCells();
    });
    // Whatever was scrolled aside, a reading shows the columns from the first.
    connect(&session_, &LedgerSession::loaded, this, [this] {
        if (session_.policy().isBudgetDetails)
            returnToClickedLine();
        grid_->horizontalScrollBar()->setValue(0);
    });
    connect(&session_, &LedgerSession::cellsChanged, this, &LedgerPane::showCells);
    connect(&session_, &LedgerSession::cursorMoved, this, &LedgerPane::showCursor);
    grid_->typeInEditingLayout(session_.services().settings);
    // Queued: a question must not open in the middle of a change of focus.
    connect(grid_, &GridView::focusChanged, this, &LedgerPane::focusLeft, Qt::QueuedConnection);
}

void LedgerPane::connectNavigation()
{
    // Stepping a line at a time keeps the marks; a jump to either end starts afresh.
    const auto moveOn = [this](void (NavigationStrip::*click)(), Move move, bool unmarks) {
        connect(navigation_, click, this, [=, this] {
            if (unmarks)
                session_.unmarkAll();
            if (session_.leaveCell()) {
                // A step to the next or the previous line leaves the link column for the kind; a jump keeps the
                // column.
                Cell target = targetOf(session_, move);
                if (!unmarks && target.row != session_.cursor().row && target.column == LedgerColumn::Link)
                    target.column = LedgerColumn::Kind;
                session_.moveTo(target);
            }
            grid_->setFocus();
        });
    };
    moveOn(&NavigationStrip::firstClicked, Move::FirstLine, true);
    moveOn(&NavigationStrip::previousClicked, Move::Up, false);
    moveOn(&NavigationStrip::nextClicked, Move::Down, false);
    moveOn(&NavigationStrip::lastClicked, Move::LastLine, true);
    connect(navigation_, &NavigationStrip::goToEntered, this, &LedgerPane::goTo);
}

void LedgerPane::goTo(const QString& text)
{
    grid_->setFocus();
    if (!text.isEmpty() && session_.leaveCell()) {
        if (const auto row = rowForGoTo(session_, text))
            session_.moveTo({*row, session_.cursor().column});
        else
            session_.services().prompts.warn(u"יש לכתוב מספר רשומה או תאריך"_s);
    }
    showCursor();
}

/// A pending line whose row the cursor has left is stored when the user goes on to another control of the window. While
/// the cursor is on its row it waits, until the row is left or a command stores it. The cell's editor, which may lie
/// over the window, is the grid's.
void LedgerPane::focusLeft()
{
    const QWidget* focused = window()->focusWidget();
    const auto pending = session_.pendingRow();
    if (!pending || *pending == session_.cursor().row || !isVisible() || !focused || grid_->isAncestorOf(focused) ||
        focused == grid_->focusProxy())
        return;
    if (!session_.finishEditing())
        grid_->setFocus();
}

void LedgerPane::showEvent(QShowEvent*)
{
    // Only now is the size known.
    if (std::exchange(wasShown_, true))
        return;
    // A ledger opens on its reset line, which becomes the top row unless it is in view already.
    const int row = session_.cursor().row;
    if (!session_.isNaturalView())
        grid_->setTopRow(row - rowsAboveTarget);
    else if (row >= grid_->topRow() + grid_->rowsPerPage())
        grid_->setTopRow(row);
    grid_->horizontalScrollBar()->setValue(0);
}

void LedgerPane::rememberClickedLine()
{
    if (const Line* line = session_.currentLine())
        clicked_ = Place{line->ref, session_.cursor().row - grid_->topRow()};
}

/// Only a click tells where the budget's details were: without one, or once its line has gone, they start afresh.
void LedgerPane::returnToClickedLine()
{
    const auto row = clicked_ ? session_.rows().rowOf(clicked_->line) : std::nullopt;
    session_.moveTo(Cell{row.value_or(0), LedgerColumn::Kind});
    grid_->setTopRow(row ? *row - clicked_->offset : 0);
}

void LedgerPane::showCursor()
{
    const LedgerRows& rows = session_.rows();
    const auto [row, column] = session_.cursor();
    const int top = grid_->topRow();
    if (row < top - grid_->rowsPerPage() || row >= top + 2 * grid_->rowsPerPage())
        grid_->setTopRow(row - rowsAboveTarget);
    grid_->setCurrentCell(session_.currentLine() ? row : -1, toInt(column));
    navigation_->setEnabled(session_.currentLine());
    // A view that shows no line has nothing to go to.
    navigation_->setVisible(rows.shownLineCount() > 0);
    // A cell that the cursor was put on without entering it leaves them with the row last entered.
    const int entered = session_.enteredRow();
    navigation_->showPosition(rows.lineAt(entered) ? rows.lineNumber(entered) : 0, recordsCountText(rows));
    if (session_.policy().disablesArrowsAtEnds)
        navigation_->enableSteps(entered > 0, entered < rows.count() - 1);
    showStatus();
}

void LedgerPane::showCells()
{
    const SortOrder order = session_.rows().view().sort;
    grid_->setSortArrow(toInt(order.column), order.isAscending);
    grid_->setResetBar(session_.rows().shownLineCount() > 0 ? session_.firstRowBelowReset() : std::nullopt);
    grid_->verticalHeader()->viewport()->update();
    showSums();
    showStatus();
}

void LedgerPane::showSums()
{
    const auto show = [](TotalsStrip* strip, bool isWanted, const QString& caption, const Sums& sums) {
        isWanted ? strip->showSums(caption, sums.income(), sums.expense()) : strip->clear();
    };
    const LedgerRows& rows = session_.rows();
    // The sums of the marked or the shown lines stand under their columns alone, without a caption.
    if (const Sums marked = rows.markedSums(); marked.income() != 0 || marked.expense() != 0)
        show(markedSums_, true, {}, marked);
    else
        show(markedSums_, rows.isFiltered(), {}, rows.shownTotals());
    show(totals_, session_.policy().showsTotals, u"סה\"כ:"_s, rows.totals());
    const auto [count, sums] = sumsMarkedForLinking(rows, session_.linkMarks());
    show(linkSums_, count > 0, markedRowsText(count), sums);
}

void LedgerPane::showStatus()
{
    QString status = markedRowsText(session_.rows().markedCount());
    if (status.isEmpty() && session_.currentLine())
        guarded(session_.services().prompts, [&] { status = originText(session_, *session_.currentLine()); });
    navigation_->showStatus(status);
}

bool LedgerPane::isEditorOpen() const
{
    return editing_->editor().isOpen();
}

void LedgerPane::showBudgetStrips(LineRef budgetLine)
{
    qDeleteAll(budgetStrips_);
    budgetStrips_ = {new BudgetStrip(session_, *grid_, budgetLine, BudgetFigure::BeforeSubtractions),
                     new BudgetStrip(session_, *grid_, budgetLine, BudgetFigure::Remainder)};
    for (BudgetStrip* strip : budgetStrips_) {
        strip->setFindCloser([this] {
            const bool isOpen = isFindOpen();
            if (isOpen)
                emit requested(Request::CloseFind);
            return isOpen;
        });
        strip->setCharacterSwallower([this] { return takeSwallowedCharacter(); });
    }
    layout_->insertWidget(0, budgetStrips_.front());
    layout_->insertWidget(layout_->indexOf(grid_) + 1, budgetStrips_.back());
}

void LedgerPane::editColoringRules()
{
    if (!session_.leaveCell())
        return;
    ColoringRulesDialog dialog(this, session_.services().prompts, session_.coloringRules());
    if (dialog.run())
        session_.setColoringRules(dialog.rules());
}

std::optional<QColor> LedgerPane::chooseOwnColour(OwnColour which)
{
    // Where the lines have no colour of their own in common, the chooser starts on the usual one.
    const QColor usual = which == OwnColour::Background ? Qt::white : Qt::black;
    const auto colour = chooseColour(this, currentOwnColour(session_, which).value_or(usual));
    if (colour)
        setOwnColour(session_, which, *colour);
    return colour;
}

} // namespace pekova
