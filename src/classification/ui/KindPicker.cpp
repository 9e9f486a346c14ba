#include "classification/ui/KindPicker.h"

#include "classification/ui/ListColours.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/Keys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace pekova {

namespace {

/// In pixels: a row is 300 twips high and a column 3165 twips wide.
constexpr int rowHeight = 20;
constexpr int columnWidth = 211;
/// The grid is 6650 twips wide with its scroll bar, 15 pixels narrower without one.
constexpr int gridWidth = 443;
constexpr int narrowerWithoutScrollBar = 15;
/// Rows counted with the header: the grid is never lower than ten nor higher than sixteen.
constexpr int fewestRows = 10;
constexpr int mostRows = 16;
/// 50 twips below the rows, and 450 twips on every side of the grid.
constexpr int roomBelowRows = 3;
constexpr int margin = 30;

class KindPicker : public Dialog {
public:
    KindPicker(QWidget* parent, const Classification& lists, std::optional<Kind> current)
        : Dialog(parent, u"frmSelectKind"_s, u"בחר סיווג"_s), grid_(named<QTableWidget>(u"fgKind"_s, 0, 2))
    {
        grid_->setHorizontalHeaderLabels({u"הכנסה"_s, u"הוצאה"_s});
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid_->horizontalHeader()->setDefaultSectionSize(columnWidth);
        grid_->horizontalHeader()->setFixedHeight(rowHeight);
        grid_->horizontalHeader()->setSectionsClickable(false);
        grid_->verticalHeader()->hide();
        grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setWordWrap(false);
        fill(lists, Side::Income, current);
        fill(lists, Side::Expense, current);

        body()->setContentsMargins(margin, margin, margin, margin);
        body()->addWidget(grid_);
        // The header is one of the rows.
        const int rows = grid_->rowCount() + 1;
        grid_->setFixedSize(rows > mostRows ? gridWidth : gridWidth - narrowerWithoutScrollBar,
                            std::clamp(rows, fewestRows, mostRows) * rowHeight + roomBelowRows);
        connect(grid_, &QTableWidget::itemClicked, this, &KindPicker::take);
    }

    std::optional<Kind> picked() const { return picked_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (physicalKey(*event) != Qt::Key_Return)
            Dialog::keyPressEvent(event);
        else if (!grid_->selectedItems().isEmpty())
            take(grid_->selectedItems().first());
    }

    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        grid_->scrollToItem(grid_->currentItem());
    }

private:
    void fill(const Classification& lists, Side side, std::optional<Kind> current)
    {
        int row = 0;
        for (const KindRecord& kind : lists.kinds) {
            if (kind.id.side != side)
                continue;
            auto* item = new QTableWidgetItem(kind.id.shown() + u' ' + kind.name);
            item->setData(Qt::UserRole, kind.id.stored());
            item->setBackground(entryColour(side));
            grid_->setRowCount(std::max(grid_->rowCount(), row + 1));
            grid_->setItem(row++, side == Side::Income ? 0 : 1, item);
            if (kind.id == current)
                grid_->setCurrentItem(item);
        }
    }

    void take(const QTableWidgetItem* item)
    {
        picked_ = Kind::parse(item->data(Qt::UserRole).toString());
        accept();
    }

    QTableWidget* grid_;
    std::optional<Kind> picked_;
};

} // namespace

std::optional<Kind> pickKind(QWidget* parent, const Classification& lists, std::optional<Kind> current)
{
    KindPicker picker(parent, lists, current);
    picker.run();
    return picker.picked();
}

} // namespace pekova
