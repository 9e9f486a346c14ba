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

constexpr int rowHeight = 32;
constexpr int fewestRows = 1;
constexpr int mostRows = 9;
constexpr int scrollBarRoom = 16;

} // namespace

MappingDialog::MappingDialog(QWidget* parent, Prompts& prompts, MappingMode mode, const Setup& setup)
    : Dialog(parent, setup.name, setup.title), prompts_(prompts),
      grid_(named<QTableWidget>(u"MSHFlexGrid"_s, 0, int(setup.columns.size())))
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setTabKeyNavigation(false);
    grid_->setWordWrap(false);
    int width = scrollBarRoom;
    for (int index = 0; const Column& column : setup.columns) {
        grid_->setHorizontalHeaderItem(index, new QTableWidgetItem(column.title));
        grid_->setColumnWidth(index, column.width);
        grid_->horizontalHeader()->setSectionResizeMode(index++, column.title.isEmpty() ? QHeaderView::Fixed
                                                                                        : QHeaderView::Stretch);
        width += column.width;
    }
    grid_->setMinimumWidth(width);
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    body()->addWidget(grid_);

    const bool isCopy = mode == MappingMode::MoveOrCopy;
    // The left-to-right mark keeps the arrows of the caption on the left, pointing onward.
    addOk(isCopy ? u"\u200e"_s + setup.copyCaption : u"שמור שינויים"_s, u"CmdSave"_s);
    addCancel(isCopy ? u"בטל תהליך"_s : u"בטל סינכרון"_s);
}

int MappingDialog::addRow()
{
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    // As high as its rows, up to a scroll bar.
    grid_->ensurePolished();
    grid_->setMinimumHeight(grid_->horizontalHeader()->sizeHint().height() +
                            std::clamp(row + 1, fewestRows, mostRows) * rowHeight + 2 * grid_->frameWidth());
    return row;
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
