#include "ledger/ui/GridView.h"

#include "ledger/LedgerColumns.h"
#include "ledger/ui/GridPainters.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/Theme.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace pekova {

namespace {

constexpr int barThickness = 2;
constexpr QColor unfocusedCursor{140, 140, 140};
constexpr QColor sweptRows{51, 153, 255, 70};

} // namespace

GridView::GridView(const QString& name, QWidget* parent) : QTableView(parent), painter_(new CellPainter(this))
{
    setObjectName(name);
    setHorizontalHeader(new ColumnHeaders(this));
    setVerticalHeader(new RowSelector(this));
    setItemDelegate(painter_);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setFontPixels(ColumnLayout::fontPixels);
    verticalHeader()->viewport()->installEventFilter(this);

    QHeaderView* header = horizontalHeader();
    header->setMinimumSectionSize(ColumnLayout::minimumWidth);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table would otherwise move its cursor into a column whose header is pressed.
    disconnect(header, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(header, SIGNAL(sectionEntered(int)), this, nullptr);
    connect(header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    connect(header, &QWidget::customContextMenuRequested, this,
            [=, this](QPoint position) { emit headerMenuRequested(header->mapToGlobal(position)); });
    auto* corner = findChild<QAbstractButton*>();
    corner->setObjectName(u"cmdMarkAll"_s);
    connect(corner, &QAbstractButton::clicked, this, [this] { emit headerClicked(selectorColumn); });
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, &GridView::scrolledByUser);
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    hideColumn(selectorColumn);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (painter_->standoutCell().isValid() && current != painter_->standoutCell())
            painter_->setStandout({});
    });
}

void GridView::setFontPixels(int pixels)
{
    QFont sized = font();
    sized.setPixelSize(pixels);
    setFont(sized);
}

void GridView::setCurrentCell(int row, int column)
{
    const QModelIndex cell = model()->index(row, column);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    scrollTo(cell);
    viewport()->update();
    verticalHeader()->viewport()->update();
}

int GridView::topRow() const
{
    return verticalScrollBar()->value();
}

void GridView::setTopRow(int row)
{
    // The scroll bar learns of a new number of rows only when the grid is laid out.
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(row);
}

int GridView::rowsPerPage() const
{
    return std::max(1, viewport()->height() / rowPixels);
}

void GridView::setResetBar(std::optional<int> firstRowBelow)
{
    resetBar_ = firstRowBelow;
    viewport()->update();
}

void GridView::typeInEditingLayout(const Settings& settings)
{
    connect(this, &GridView::focusChanged, this, [&settings](bool hasFocus) {
        if (hasFocus)
            setEditingLayout(settings);
    });
}

void GridView::setSortArrow(int column, bool isAscending)
{
    static_cast<ColumnHeaders*>(horizontalHeader())->setSortArrow(column, isAscending);
}

void GridView::paintCurrentCell(QColor background, QColor text)
{
    painter_->setStandout({currentIndex(), background, text});
    viewport()->update();
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != verticalHeader()->viewport())
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        press(*static_cast<QMouseEvent*>(event), selectorColumn);
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::ContextMenu:
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    default:
        return false;
    }
}

void GridView::press(const QMouseEvent& event, int column)
{
    press_.reset();
    const int row = rowAt(event.position().toPoint().y());
    if (row < 0 || column < 0)
        return;
    const bool isShifted = event.modifiers() == Qt::ShiftModifier;
    const bool extends = column == selectorColumn && isShifted && currentIndex().isValid();
    const int from = extends ? currentIndex().row() : row;
    // Shift on the link column clears a reconciliation's link marks, which the owner does on the press: no rows follow.
    if (event.button() == Qt::LeftButton && !(column == linkColumn && isShifted))
        press_ = {column, from, row};
    emit cellPressed(row, column, event.button(), event.modifiers());
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    press(*event, columnAt(event->position().toPoint().x()));
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    // A question that the press raised may have swallowed the release.
    if (!event->buttons().testFlag(Qt::LeftButton))
        press_.reset();
    if (!isSweeping())
        return;
    const int y = event->position().toPoint().y();
    press_->to = std::clamp(topRow() + (y < 0 ? -1 : y / rowPixels), 0, model()->rowCount() - 1);
    scrollTo(model()->index(press_->to, currentIndex().column()));
    viewport()->update();
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const auto ended = std::exchange(press_, std::nullopt);
    if (!ended || std::max(ended->from, ended->to) >= model()->rowCount())
        return;
    viewport()->update();
    if (ended->column <= linkColumn)
        emit rowsSwept(ended->column, ended->from, ended->to, event->modifiers());
    else if (indexAt(event->position().toPoint()) == model()->index(ended->to, ended->column))
        emit cellClicked(ended->to, ended->column);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    press_.reset();
    const QModelIndex cell = indexAt(event->position().toPoint());
    if (cell.isValid() && event->button() == Qt::LeftButton)
        emit cellDoubleClicked(cell.row(), cell.column());
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    emit menuRequested(byMouse ? event->globalPos() : viewport()->mapToGlobal(visualRect(currentIndex()).center()));
}

void GridView::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0)
        return QTableView::wheelEvent(event);
    emit scrolledByUser();
    // One row for each turn the wheel reports, however far it went.
    verticalScrollBar()->setValue(topRow() + (event->angleDelta().y() > 0 ? -1 : 1));
}

void GridView::focusInEvent(QFocusEvent* event)
{
    // Not the table's own handler, which would put the cursor on a cell of its choice.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit focusChanged(true);
}

void GridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    emit focusChanged(false);
}

void GridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    const auto upperEdge = [this](int row) { return (row - topRow()) * rowPixels; };
    if (isSweeping() && press_->from != press_->to) {
        const auto [first, last] = std::minmax(press_->from, press_->to);
        painter.fillRect(0, upperEdge(first), width(), (last - first + 1) * rowPixels, sweptRows);
    }
    if (currentIndex().isValid()) {
        painter.setPen(
            QPen(hasFocus() ? theme::accent : unfocusedCursor, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(visualRect(currentIndex()).adjusted(1, 1, -1, -1));
    }
    // The bar hangs from the lower edge of the last row of history, over the top of the first row after it.
    if (resetBar_ && (*resetBar_ > topRow() || topRow() == 0))
        painter.fillRect(0, upperEdge(*resetBar_), width(), barThickness, Qt::red);
    emit painted();
}

} // namespace pekova
