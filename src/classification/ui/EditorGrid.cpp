#include "classification/ui/EditorGrid.h"

#include "platform/Literals.h"
#include "widgets/Keys.h"
#include "widgets/Theme.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace pekova {

namespace {

constexpr int cellHeight = 26;

/// Frames the current cell, because a highlight would hide the colour that a cell stands for.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QTableView* grid, int longestText) : QStyledItemDelegate(grid), grid_(grid), longestText_(longestText)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        if (index != grid_->currentIndex())
            return;
        painter->save();
        painter->setPen(QPen(theme::accent, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QLineEdit(parent);
        box->setObjectName(u"tb"_s);
        box->setMaxLength(longestText_);
        return box;
    }

private:
    const QTableView* grid_;
    const int longestText_;
};

} // namespace

EditorGrid::EditorGrid(QAbstractItemModel* model, const std::vector<int>& columnWidths, int longestText)
{
    setObjectName(u"fg"_s);
    setModel(model);
    setItemDelegate(new CellDelegate(this, longestText));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(cellHeight);
    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(false);
    titles->setMinimumSectionSize(0);
    for (int column = 0; const int width : columnWidths) {
        titles->setSectionResizeMode(column, width == stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
        // A title is never cut short: a column narrower than it widens to hold it.
        if (width > 0)
            setColumnWidth(column, std::max(width, titles->sectionSizeHint(column)));
        else if (width == 0)
            setColumnWidth(column, 0);
        ++column;
    }
}

void EditorGrid::goTo(int row, int column)
{
    setFocus();
    setCurrentIndex(model()->index(std::min(row, model()->rowCount() - 1), column));
    scrollTo(currentIndex());
}

void EditorGrid::keyPressEvent(QKeyEvent* event)
{
    // The text box passes on the Enter that closes it, and closeEditor moves on.
    if (state() == EditingState)
        return;
    const Qt::Key key = physicalKey(*event);
    const bool isModified = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && isModified))
        walk(-1);
    else if (key == Qt::Key_Tab || key == Qt::Key_Return)
        walk(1);
    else if (key == Qt::Key_Insert || key == Qt::Key_Delete || key == Qt::Key_Space || key == Qt::Key_F12)
        emit commandKey(key);
    else if (event->text().isEmpty() || key == Qt::Key_Escape)
        QTableView::keyPressEvent(event);
}

void EditorGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // In the text box every Tab goes on, with Shift as without: only the grid itself walks back.
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        walk(1);
}

void EditorGrid::walk(int step)
{
    const int columns = model()->columnCount();
    const int place = currentIndex().row() * columns + currentIndex().column() + step;
    if (currentIndex().isValid() && place >= 0 && place < model()->rowCount() * columns)
        goTo(place / columns, place % columns);
}

} // namespace pekova
