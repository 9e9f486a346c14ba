#include "banksync/ui/BankGrid.h"

#include "banksync/Reconciliation.h"
#include "banksync/ui/BankModel.h"
#include "ledger/CellText.h"
#include "ledger/ui/GridView.h"
#include "ledger/ui/TotalsStrip.h"
#include "widgets/Keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace pekova {

BankGrid::BankGrid(Reconciliation& sync, GridView& ledgerGrid)
    : sync_(sync), ledgerGrid_(ledgerGrid), grid_(new GridView(u"msfgBank"_s))
{
    model_ = new BankModel(sync, this);
    grid_->setModel(model_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, model_,
            [this](const QModelIndex&, const QModelIndex& previous) { model_->cellLeft(previous); });
    grid_->setFontPixels(ColumnLayout::fontPixels);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a bar beside only one of them, the two grids would not be equally wide. The rows scroll only up and down.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ledgerGrid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->installEventFilter(this);
    sums_ = new TotalsStrip(*grid_, {"lblBankTotalIn", "lblBankTotalOut", "lblBankLinesSelected"});
    setFocusProxy(grid_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(grid_, 1);
    column->addWidget(sums_);

    connect(ledgerGrid.horizontalHeader(), &QHeaderView::sectionResized, this, &BankGrid::followColumns,
            Qt::QueuedConnection);
    connect(&sync, &Reconciliation::changed, this, &BankGrid::showRows);
    connectMouse();
    followColumns();
    showRows();
}

void BankGrid::showSumsInside(QWidget& title)
{
    sums_->standInside(title);
}

BankGrid::~BankGrid()
{
    ledgerGrid_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void BankGrid::connectMouse()
{
    connect(grid_, &GridView::cellPressed, this,
            [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                grid_->setFocus();
                moveTo(row, column == GridView::selectorColumn ? grid_->currentIndex().column() : column);
                if (column == GridView::linkColumn && button == Qt::LeftButton && modifiers == Qt::ShiftModifier)
                    sync_.unmarkBankRows();
            });
    connect(grid_, &GridView::rowsSwept, this, [this](int column, int from, int to) {
        if (column != GridView::linkColumn)
            return;
        std::vector<int> rows;
        for (int row = std::min(from, to); row <= std::max(from, to); ++row)
            rows.push_back(row);
        sync_.toggleBankRows(rows);
    });
    connect(grid_, &GridView::headerClicked, this, [this](int column) {
        if (column != GridView::linkColumn)
            return;
        sync_.unmarkBankRows();
        // The cursor stays on its row, which comes to the top; without one it goes to the reset row.
        if (grid_->currentIndex().isValid())
            grid_->setTopRow(grid_->currentIndex().row());
        else
            goToResetRow();
    });
}

void BankGrid::followColumns()
{
    grid_->horizontalHeader()->setMinimumSectionSize(ledgerGrid_.horizontalHeader()->minimumSectionSize());
    for (int column = GridView::linkColumn; column < ledgerColumnCount; ++column) {
        grid_->setColumnHidden(column, ledgerGrid_.isColumnHidden(column));
        grid_->setColumnWidth(column, ledgerGrid_.columnWidth(column));
    }
}

void BankGrid::showRows()
{
    // The rows are laid out afresh as a phase begins.
    if (std::exchange(shownPhase_, sync_.phase()) != sync_.phase())
        model_->forgetLeftCells();
    for (int row = 0; row < std::ssize(sync_.bankRows()); ++row)
        grid_->setRowHidden(row, !sync_.showsLinkedRows() && sync_.links().isRowLinked(row));
    const int reconciled = rowsUpTo(sync_.bankRows(), sync_.resetDate());
    grid_->setResetBar(reconciled > 0 && sync_.showsLinkedRows() ? std::optional(reconciled) : std::nullopt);
    if (const QModelIndex current = grid_->currentIndex(); current.isValid() && grid_->isRowHidden(current.row()))
        moveTo(current.row(), current.column());
    grid_->viewport()->update();
    showSums();
}

void BankGrid::showSums()
{
    const std::vector<int>& marked = sync_.links().markedRows;
    if (marked.empty())
        return sums_->clear();
    Sums sums;
    for (const int row : marked)
        sums.add(sync_.bankRows()[row].in, sync_.bankRows()[row].out);
    sums_->showSums(markedRowsText(int(marked.size())), sums.income(), sums.expense());
}

void BankGrid::moveTo(int row, int column)
{
    const int count = int(sync_.bankRows().size());
    for (const int step : {1, -1}) {
        for (int shown = std::clamp(row, 0, count - 1); shown >= 0 && shown < count; shown += step) {
            if (grid_->isRowHidden(shown))
                continue;
            grid_->setCurrentCell(shown, column < GridView::linkColumn ? toInt(LedgerColumn::Kind) : column);
            return sync_.highlight(sync_.links().linkOfRow(shown));
        }
    }
}

void BankGrid::goToResetRow()
{
    const int row = std::max(rowsUpTo(sync_.bankRows(), sync_.resetDate()) - 1, 0);
    moveTo(row, toInt(LedgerColumn::Kind));
    grid_->setTopRow(row);
}

void BankGrid::moveBy(int rows)
{
    const int step = rows < 0 ? -1 : 1;
    int target = grid_->currentIndex().row();
    for (int row = target + step; rows != 0 && row >= 0 && row < std::ssize(sync_.bankRows()); row += step) {
        if (!grid_->isRowHidden(row)) {
            target = row;
            rows -= step;
        }
    }
    moveTo(target, grid_->currentIndex().column());
}

void BankGrid::moveAcross(int step)
{
    const int first = toInt(LedgerColumn::Kind);
    int column = grid_->currentIndex().column();
    do {
        column += step;
        if (column < first || column >= ledgerColumnCount) {
            // The grid's first and last cells keep the cursor.
            const int row = grid_->currentIndex().row();
            moveBy(step);
            if (grid_->currentIndex().row() == row)
                return;
            column = step > 0 ? first : ledgerColumnCount - 1;
        }
    } while (grid_->isColumnHidden(column));
    moveTo(grid_->currentIndex().row(), column);
}

bool BankGrid::pressKey(const QKeyEvent& event)
{
    using Request = LedgerPane::Request;
    const int all = int(sync_.bankRows().size());
    const std::map<Qt::Key, int> down{{Qt::Key_Down, 1},
                                      {Qt::Key_Up, -1},
                                      {Qt::Key_PageDown, grid_->rowsPerPage()},
                                      {Qt::Key_PageUp, -grid_->rowsPerPage()},
                                      {Qt::Key_End, all},
                                      {Qt::Key_Home, -all}};
    const std::map<Qt::Key, int> across{
        {Qt::Key_Left, 1}, {Qt::Key_Tab, 1}, {Qt::Key_Right, -1}, {Qt::Key_Backtab, -1}};
    const Qt::Key key = physicalKey(event);
    if (down.contains(key))
        moveBy(down.at(key));
    else if (across.contains(key))
        moveAcross(across.at(key));
    else if (key == Qt::Key_F10)
        ledgerGrid_.setFocus();
    else if (key == Qt::Key_F1)
        emit requested(Request::Help);
    else if (key == Qt::Key_F3)
        emit requested(event.modifiers() & Qt::ShiftModifier ? Request::FindPrevious : Request::FindNext);
    else if (isShortcut(event, Qt::CTRL | Qt::Key_F))
        findFromCell();
    else
        return false;
    return true;
}

void BankGrid::findFromCell()
{
    // As in the ledger: from the columns that a find searches.
    const auto column = LedgerColumn(grid_->currentIndex().column());
    if (column >= LedgerColumn::Kind && column <= LedgerColumn::Comment)
        emit requested(LedgerPane::Request::Find);
}

bool BankGrid::eventFilter(QObject*, QEvent* event)
{
    return event->type() == QEvent::KeyPress && pressKey(*static_cast<QKeyEvent*>(event));
}

} // namespace pekova
