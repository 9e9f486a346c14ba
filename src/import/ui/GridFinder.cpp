#include "import/ui/GridFinder.h"

#include "core/Prompts.h"
#include "widgets/Buttons.h"
#include "widgets/Fields.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace pekova {

GridFinder::GridFinder(QTableView& grid, Prompts& prompts, AtTheEnd atTheEnd)
    : QGroupBox("חיפוש"), grid_(grid), prompts_(prompts), atTheEnd_(atTheEnd), text_(named<QLineEdit>("txt_Find_Value"))
{
    setObjectName("fra_Find");
    text_->setToolTip("טקסט (מחרוזת, מספר, או שילוב של שניהם) לחיפוש בגריד");
    auto* next = makeButton("cmd_Find_Next", "ה&בא", "keyboard_arrow_down");
    next->setToolTip("KBD : <F3> == מצא את המופע הבא של הטקסט לחיפוש");
    auto* previous = makeButton("cmd_Find_Previous", "ה&קודם", "keyboard_arrow_up");
    previous->setToolTip("KBD : <Shift>+<F3> == מצא את המופע הקודם של הטקסט לחיפוש");
    connect(next, &QPushButton::clicked, this, [this] { find(Next); });
    connect(previous, &QPushButton::clicked, this, [this] { find(Previous); });

    auto* row = new QHBoxLayout(this);
    row->addWidget(makeLabel("חפש טקסט:"));
    row->addWidget(text_, 1);
    row->addWidget(next);
    row->addWidget(previous);
}

void GridFinder::setText(const QString& text)
{
    text_->setText(text);
}

void GridFinder::paintFound(QColor next, QColor previous)
{
    foundColours_ = {next, previous};
}

void GridFinder::find(Direction direction)
{
    if (painted_.isValid())
        grid_.model()->setData(painted_, QVariant(), Qt::BackgroundRole);
    painted_ = QPersistentModelIndex();
    const qint64 columns = grid_.model()->columnCount();
    const QModelIndex current = grid_.currentIndex();
    const qint64 start = direction == Next ? 0 : columns * grid_.model()->rowCount() - 1;
    const int step = direction == Previous && current.column() == 0 && isFirstCellSearchedBack_ ? 0 : direction;
    bool isFound = findFrom(current.isValid() ? current.row() * columns + current.column() + step : start, direction);
    if (!isFound && atTheEnd_ == AtTheEnd::OfferToWrap) {
        const Message question{.text = "?לבצע חיפוש מהתחלה",
                               .icon = Message::Icon::None,
                               .buttons = Message::Buttons::YesNo,
                               .title = "חיפוש"};
        isFound = prompts_.show(question) == Answer::Yes && findFrom(start, direction);
        // Declined, a search forward leaves the row's first cell current, from which the next search goes on.
        if (!isFound && direction == Next && current.isValid())
            grid_.setCurrentIndex(grid_.model()->index(current.row(), 0));
    }
    if (!isFound)
        prompts_.inform("אין תוצאות חיפוש");
    grid_.setFocus();
}

bool GridFinder::findFrom(qint64 place, Direction direction)
{
    const QAbstractItemModel& model = *grid_.model();
    const qint64 columns = model.columnCount();
    const QString wanted = text_->text();
    for (; place >= 0 && place < columns * model.rowCount(); place += direction) {
        const QModelIndex cell = model.index(int(place / columns), int(place % columns));
        if (cell.data().toString().contains(wanted)) {
            if (foundColours_) {
                // The cell's own colour tells where the search stopped, and which way it went.
                grid_.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::Clear);
                grid_.model()->setData(cell, direction == Next ? foundColours_->first : foundColours_->second,
                                       Qt::BackgroundRole);
                painted_ = cell;
            } else {
                grid_.setCurrentIndex(cell);
            }
            grid_.scrollTo(cell, QAbstractItemView::PositionAtTop);
            return true;
        }
    }
    return false;
}

} // namespace pekova
