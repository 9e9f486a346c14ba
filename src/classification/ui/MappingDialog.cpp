#include "classification/ui/MappingDialog.h"

#include "classification/ui/ListColours.h"
#include "core/Prompts.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

namespace pekova {

namespace {

/// 330 twips.
constexpr int rowHeight = 22;
/// Rows with the header; more scroll.
constexpr int mostRows = 10;
constexpr int cellPadding = 5;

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
    addOk(isCopy ? u"\u200e"_s + setup.copyCaption : u"שמור שינויים"_s, u"CmdSave"_s);
    addCancel(isCopy ? u"בטל תהליך"_s : u"בטל סינכרון"_s);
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
}

void MappingDialog::setText(int row, int column, const QString& text, std::optional<Side> localSide)
{
    auto* item = new QTableWidgetItem(text);
    if (localSide)
        item->setBackground(entryColour(*localSide));
    grid_->setItem(row, column, item);
}

QComboBox* MappingDialog::addChoice(int row, int column, const QString& name)
{
    auto* box = named<QComboBox>(name);
    box->setPlaceholderText(u"בחר..."_s);
    theme::setLook(box, "choice");
    grid_->setCellWidget(row, column, box);
    return box;
}

void MappingDialog::accept()
{
    const auto isOpen = [](const QComboBox* box) { return box->currentIndex() < 0; };
    if (std::ranges::any_of(grid_->findChildren<QComboBox*>(), isOpen))
        prompts_.warn(u"יש לסיים להתאים את הסיווגים לפני שמירת שינויים"_s);
    else
        Dialog::accept();
}

} // namespace pekova
