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

constexpr int rowHeight = 26;
constexpr int gridWidth = 460;
constexpr int fewestRows = 9;
constexpr int mostRows = 15;

class KindPicker : public Dialog {
public:
    KindPicker(QWidget* parent, const Classification& lists, std::optional<Kind> current)
        : Dialog(parent, u"frmSelectKind"_s, u"בחר סיווג"_s), grid_(named<QTableWidget>(u"fgKind"_s, 0, 2))
    {
        grid_->setHorizontalHeaderLabels({u"הכנסה"_s, u"הוצאה"_s});
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid_->horizontalHeader()->setSectionsClickable(false);
        grid_->verticalHeader()->hide();
        grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setWordWrap(false);
        fill(lists, Side::Income, current);
        fill(lists, Side::Expense, current);

        body()->addWidget(grid_);
        const int rows = std::clamp(grid_->rowCount(), fewestRows, mostRows);
        grid_->ensurePolished();
        grid_->setMinimumSize(gridWidth, rows * rowHeight + grid_->horizontalHeader()->sizeHint().height() +
                                             2 * grid_->frameWidth());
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
