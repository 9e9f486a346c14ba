#include "import/ui/SampleGrid.h"

#include "import/MappedRow.h"
#include "widgets/Keys.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace pekova {
namespace {

class SampleModel : public QAbstractTableModel {
public:
    SampleModel(CellRows rows, QObject* parent) : QAbstractTableModel(parent), rows_(std::move(rows))
    {
        // A narrow sheet gets spare columns, for those that are empty in this export and used in the next.
        constexpr int narrow = 8;
        constexpr int padded = 14;
        const int width = widthOf(rows_);
        columns_ = rows_.empty() ? 0 : width <= narrow ? padded : width;
    }

    int rowCount(const QModelIndex&) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex&) const override { return columns_; }

    /// Editable only so that a long text can be scrolled and copied from: the model takes nothing back.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const SheetCell& cell = cellAt(rows_, index.row(), index.column());
        return std::holds_alternative<CellError>(cell.value) ? errorCellText : cell.text();
    }

private:
    CellRows rows_;
    int columns_;
};

} // namespace

SampleGrid::SampleGrid()
{
    setObjectName("MSHFlexGrid1");
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    showRows({});
}

void SampleGrid::showRows(CellRows rows)
{
    const std::unique_ptr<QAbstractItemModel> old(model());
    setModel(new SampleModel(std::move(rows), this));
    setCurrentIndex(model()->index(0, 0));
}

void SampleGrid::copy() const
{
    QApplication::clipboard()->setText(currentText());
}

void SampleGrid::keyPressEvent(QKeyEvent* event)
{
    if (isShortcut(*event, Qt::CTRL | Qt::Key_C))
        copy();
    else if (event->key() == Qt::Key_F3)
        emit findRequested(currentText());
    else
        QTableView::keyPressEvent(event);
}

void SampleGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return event->accept();
    QTableView::mousePressEvent(event);
}

void SampleGrid::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName("mnu_PopUp_Main");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction("&Copy", this, &SampleGrid::copy);
    menu->addSeparator();
    menu->addAction("&Find", this, [this] { emit findRequested(currentText()); });
    menu->popup(event->globalPos());
}

} // namespace pekova
