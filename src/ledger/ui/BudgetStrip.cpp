#include "ledger/ui/BudgetStrip.h"

#include "core/Amounts.h"
#include "ledger/CellText.h"
#include "ledger/ui/CellEditor.h"
#include "ledger/ui/GridView.h"
#include "widgets/CalculatorDialog.h"
#include "widgets/Keys.h"
#include "widgets/Theme.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>

namespace pekova {

namespace {

/// A strip has one column fewer than the ledger: it shows no balance.
constexpr int stripColumnCount = ledgerColumnCount - 1;

/// The strip above the grid is 345 twips high, the one below it 375.
int stripPixels(BudgetFigure figure)
{
    return figure == BudgetFigure::BeforeSubtractions ? 23 : 25;
}

} // namespace

BudgetStrip::BudgetStrip(LedgerSession& session, GridView& ledgerGrid, LineRef budgetLine, BudgetFigure figure)
    : session_(session), ledgerGrid_(ledgerGrid), figures_(session, budgetLine), figure_(figure),
      model_(new QStandardItemModel(1, stripColumnCount, this)),
      grid_(new GridView(u"msfgBudget%1"_s.arg(static_cast<int>(figure)), this)),
      editor_(new CellEditor(session.services(), *grid_))
{
    grid_->setModel(model_);
    grid_->setFontPixels(session.policy().fontPixels);
    grid_->horizontalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setFixedHeight(GridView::rowPixels + 2);
    setFixedHeight(stripPixels(figure));
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(grid_, 0, Qt::AlignTop);

    editor_->setKeyHandler([this](const QKeyEvent& event) { return editorKey(event); });
    connect(editor_, &CellEditor::doubleClicked, this, &BudgetStrip::calculateAmount);
    connect(grid_, &GridView::cellDoubleClicked, this, &BudgetStrip::calculateAmount);
    // The strip's own moves leave the cell too.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (held_)
            commit();
    });
    connect(grid_, &GridView::cellPressed, this, [this](int row, int column) {
        if (session_.leaveCell())
            grid_->setCurrentCell(row, column);
    });
    connect(ledgerGrid.horizontalHeader(), &QHeaderView::sectionResized, this, &BudgetStrip::followColumns);
    connect(ledgerGrid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &BudgetStrip::followColumns);
    connect(&session, &LedgerSession::loaded, this, &BudgetStrip::showLine);
    connect(&session, &LedgerSession::stored, this, &BudgetStrip::showLine);
    followColumns();
    showLine();
}

void BudgetStrip::showLine()
{
    const auto line = figures_.lineWith(figure_);
    for (int column = GridView::linkColumn; column < stripColumnCount; ++column) {
        const bool isCaption = column == GridView::linkColumn;
        const bool isAmount = isAmountColumn(LedgerColumn(column));
        // The strip shows the reference and the detail with a sign at either end moved to the other, as it shows a
        // kind.
        const bool flipsSign =
            LedgerColumn(column) == LedgerColumn::Confirm || LedgerColumn(column) == LedgerColumn::Details;
        const QString cell = line && !isCaption && figureShows(LedgerColumn(column))
                                 ? lineText(session_, *line, LedgerColumn(column))
                                 : QString();
        const QString text = isCaption ? budgetFigureCaption(figure_) : flipsSign ? flipKindSign(cell) : cell;
        model_->setItemData(model_->index(0, column),
                            {{Qt::DisplayRole, text},
                             {Qt::BackgroundRole, theme::accentSoft},
                             {Qt::TextAlignmentRole, int(cellAlignment(LedgerColumn(column)))},
                             {GridView::boldRole, isCaption || isAmount},
                             {GridView::shrinksRole, isCaption}});
    }
}

void BudgetStrip::followColumns()
{
    for (int column = GridView::linkColumn; column < stripColumnCount; ++column) {
        grid_->setColumnHidden(column, ledgerGrid_.isColumnHidden(column));
        grid_->setColumnWidth(column, ledgerGrid_.columnWidth(column));
    }
    grid_->horizontalHeader()->setOffset(ledgerGrid_.horizontalHeader()->offset());
    grid_->viewport()->update();
}

LedgerColumn BudgetStrip::currentColumn() const
{
    return LedgerColumn(std::max(0, grid_->currentIndex().column()));
}

bool BudgetStrip::commit()
{
    if (const auto held = std::exchange(held_, std::nullopt))
        return figures_.set(figure_, held->column, held->text) != EditResult::Refused;
    if (!editor_->isOpen())
        return true;
    const QString text = editor_->text();
    editor_->close();
    return figures_.set(figure_, currentColumn(), text) != EditResult::Refused;
}

void BudgetStrip::calculateAmount()
{
    if (!figures_.mayChange(currentColumn()))
        return;
    QString shown = editor_->isOpen() ? editor_->text() : grid_->currentIndex().data().toString();
    // An amount typed is rounded to the cent and written so into the cell before the calculator starts from it.
    if (const auto typed = parseAmount(shown)) {
        shown = formatSum(*typed);
        model_->setData(grid_->currentIndex(), shown);
    }
    if (const auto amount = calculate(this, session_.services().prompts, parseAmount(shown).value_or(0))) {
        editor_->close();
        figures_.set(figure_, currentColumn(), formatSum(*amount));
    } else if (editor_->isOpen()) {
        editor_->yieldFocus();
    }
}

bool BudgetStrip::editorKey(const QKeyEvent& event)
{
    // Forward is leftwards, since the columns run from right to left.
    int step = 0;
    switch (physicalKey(event)) {
    case Qt::Key_Escape:
        if (!closeFind_ || !closeFind_())
            editor_->close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        commit();
        return true;
    case Qt::Key_Return:
        step = 1;
        break;
    case Qt::Key_Tab:
        // Any of Shift, Ctrl and Alt turns it back.
        step = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ? -1 : 1;
        break;
    case Qt::Key_F2:
        // The column's last entry goes into the cell, and is stored as the cell is left.
        if (const auto& last = session_.lastEntries().text(currentColumn())) {
            editor_->close();
            held_ = Held{currentColumn(), *last};
            model_->setData(grid_->currentIndex(), *last);
        }
        return true;
    // As in the ledger's editors, these keys store the amount first.
    case Qt::Key_F5:
        if (session_.leaveCell() && session_.mayRefresh())
            session_.refresh();
        return true;
    case Qt::Key_F6:
        commit();
        return true;
    case Qt::Key_Insert:
        if (session_.leaveCell())
            session_.addLine();
        return true;
    case Qt::Key_Backtab:
        step = -1;
        break;
    // An editor opened by "^" is for changing the amount, and its arrows move the caret; otherwise they leave the cell.
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (arrowsMoveCaret_)
            return false;
        step = physicalKey(event) == Qt::Key_Left ? 1 : -1;
        break;
    default:
        return false;
    }
    if (commit())
        stepColumn(step);
    return true;
}

/// A refused amount keeps the cursor where it was; the caption's column is never reached. As in the ledger's editors,
/// the step goes to the next or the previous column whether it is shown or not.
void BudgetStrip::stepColumn(int step)
{
    const int column = grid_->currentIndex().column() + step;
    if (column > GridView::linkColumn && column < stripColumnCount)
        grid_->setCurrentCell(0, column);
}

bool BudgetStrip::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool isTyped =
        !key.text().isEmpty() && (key.text().front().isPrint() || physicalKey(key) == Qt::Key_Backspace);
    // Enter and Escape take the place of a character that a shortcut left to go to waste, and still act.
    if (givesCharacter(key) && isSwallowed_ && isSwallowed_() && isTyped)
        return true;
    // The grid has a key with the editor open over it only after a cancelled calculator: a typed key opens the editor
    // afresh, the side arrows leave the cell with what it holds, and other keys do nothing.
    if (editor_->isOpen() && !isTyped) {
        const Qt::Key pressed = physicalKey(key);
        if ((pressed == Qt::Key_Left || pressed == Qt::Key_Right) && commit())
            stepColumn(pressed == Qt::Key_Left ? 1 : -1);
        return true;
    }
    if (!isTyped)
        return false;
    // As in the ledger's cells, some keys open the editor on the present amount.
    if (figures_.mayChange(currentColumn())) {
        editor_->openText(keepsCellText(key) ? grid_->currentIndex().data().toString() : key.text(), Qt::LeftToRight);
        arrowsMoveCaret_ = key.text() == u"^"_s;
    }
    return true;
}

} // namespace pekova
