#include "classification/ui/MappingDialog.h"

#include "classification/ui/ListColours.h"
#include "core/Prompts.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <ranges>

namespace pekova {

namespace {

/// 330 twips.
constexpr int rowHeight = 22;
/// Rows with the header; more scroll.
constexpr int mostRows = 10;
constexpr int cellPadding = 5;

/// Marks the cells that are chosen from a list.
class DropDownMark : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // At the cell's bottom left.
        QStyleOption arrow;
        arrow.initFrom(option.widget);
        const int side = option.rect.height() / 2;
        arrow.rect = QRect(option.rect.left() + 2, option.rect.bottom() - side, side, side);
        option.widget->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
    }
};

/// Clears and hides a list that loses the focus, though not to its own drop-down.
class LeavingList : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* box = static_cast<QComboBox*>(object);
        if (event->type() == QEvent::FocusOut && !holdsFocus(*box)) {
            box->clearEditText();
            box->hide();
        }
        return false;
    }

private:
    static bool holdsFocus(const QComboBox& box)
    {
        for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
            if (widget == &box)
                return true;
        }
        return false;
    }
};

} // namespace

MappingDialog::MappingDialog(QWidget* parent, Prompts& prompts, MappingMode mode, const Setup& setup)
    : Dialog(parent, setup.name, setup.title), prompts_(prompts),
      grid_(named<QTableWidget>(u"MSHFlexGrid"_s, 0, int(setup.columns.size()))), setup_(setup)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid_->horizontalHeader()->setFixedHeight(rowHeight);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    // A number column is never narrower than its six digits, whatever the font.
    const int numberWidth = grid_->fontMetrics().horizontalAdvance(u"000000"_s) + 2 * cellPadding;
    for (int index = 0; const Column& column : setup.columns) {
        const int width = column.title.isEmpty() ? std::max(column.width, numberWidth) : column.width;
        grid_->setHorizontalHeaderItem(index, new QTableWidgetItem(column.title));
        grid_->horizontalHeader()->setSectionResizeMode(index, QHeaderView::Fixed);
        grid_->setColumnWidth(index++, width);
        columnsWidth_ += width;
    }
    body()->addWidget(grid_, 0, Qt::AlignCenter);
    fitGrid();

    const bool isCopy = mode == MappingMode::MoveOrCopy;
    // The left-to-right mark keeps the arrows of the caption on the left, pointing onward.
    save_ = addOk(isCopy ? u"\u200e"_s + setup.copyCaption : u"שמור שינויים"_s, u"CmdSave"_s);
    cancel_ = addCancel(isCopy ? u"בטל תהליך"_s : u"בטל סינכרון"_s);
    if (setup.width > 0)
        setFixedWidth(setup.width);
    fitGrid();
}

void MappingDialog::showEvent(QShowEvent* event)
{
    Dialog::showEvent(event);
    // After the style sheet has given the buttons its own least width.
    save_->setMinimumWidth(std::max(save_->minimumWidth(), setup_.saveWidth));
    cancel_->setMinimumWidth(std::max(cancel_->minimumWidth(), setup_.cancelWidth));
}

void MappingDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        Dialog::keyPressEvent(event);
}

int MappingDialog::addRow()
{
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    fitGrid();
    return row;
}

void MappingDialog::fitGrid()
{
    // As high as its rows, up to a scroll bar.
    const int rows = grid_->rowCount() + 1;
    const bool scrolls = rows > mostRows;
    grid_->setFixedSize(columnsWidth_ + (scrolls ? setup_.scrollBarRoom : setup_.frameRoom),
                        scrolls ? mostRows * rowHeight : rows * rowHeight + 2 * grid_->frameWidth());
    if (setup_.heightBesideGrid > 0)
        setFixedHeight(grid_->height() + setup_.heightBesideGrid);
}

void MappingDialog::setText(int row, int column, const QString& text, std::optional<Side> localSide)
{
    auto* item = new QTableWidgetItem(text);
    if (localSide)
        item->setBackground(entryColour(*localSide));
    grid_->setItem(row, column, item);
}

QString MappingDialog::text(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void MappingDialog::addChoice(int column, Choice choice)
{
    grid_->setItemDelegateForColumn(column, new DropDownMark(grid_));
    choiceColumns_.push_back(column);
    auto* box = named<QComboBox>(choice.name);
    box->setParent(grid_->viewport());
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Only a choice from the list chooses: text that matches an item does not, when the list opens or goes.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    theme::setLook(box, "choice");
    box->hide();
    box->installEventFilter(new LeavingList(box));
    lists_.push_back(box);
    auto shared = std::make_shared<Choice>(std::move(choice));
    auto row = std::make_shared<int>(-1);
    connect(box, &QComboBox::activated, box, [box, shared, row](int chosen) {
        if (chosen < 0)
            return;
        const Item item{box->itemText(chosen), box->itemData(chosen).toInt()};
        box->clearEditText();
        box->hide();
        shared->choose(*row, item);
    });
    const auto open = [this, box, shared, row, column](const QModelIndex& index) {
        if (index.column() != column)
            return;
        const auto items = shared->items(index.row());
        if (!items)
            return;
        // A list that gains the focus clears and hides the other.
        for (QComboBox* other : lists_) {
            if (other == box)
                continue;
            other->clearEditText();
            other->hide();
        }
        *row = index.row();
        box->clear();
        for (const Item& item : *items)
            box->addItem(item.text, item.number);
        box->setCurrentIndex(-1);
        box->setEditText(text(index.row(), column));
        box->setGeometry(grid_->visualRect(index));
        box->show();
        box->setFocus();
        // Once the click is over, which would close the list again.
        QMetaObject::invokeMethod(box, &QComboBox::showPopup, Qt::QueuedConnection);
    };
    // The second click of a double click is a click too.
    connect(grid_, &QTableWidget::clicked, box, open);
    connect(grid_, &QTableWidget::doubleClicked, box, open);
}

void MappingDialog::accept()
{
    const auto isOpen = [this](int row) {
        return std::ranges::any_of(choiceColumns_, [&](int column) { return text(row, column).isEmpty(); });
    };
    if (std::ranges::any_of(std::views::iota(0, grid_->rowCount()), isOpen))
        prompts_.warn(u"יש לסיים להתאים את הסיווגים לפני שמירת שינויים"_s);
    else
        Dialog::accept();
}

} // namespace pekova
