#include "view/ui/SearchDialog.h"

#include "ledger/LedgerSession.h"
#include "view/ui/SearchField.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

namespace pekova {
namespace {

constexpr int gapFromCell = 5;
constexpr int gapFromList = 13;
constexpr int rowsAboveMatch = 5;

/// A match in a ledger is shown with its neighbours; in a list, the match alone has to be seen.
void scrollToCursor(QTableView& view, bool withNeighbours)
{
    const QModelIndex current = view.currentIndex();
    const auto isSeen = [&](int row) {
        const int top = view.rowViewportPosition(std::clamp(row, 0, view.model()->rowCount() - 1));
        return top >= 0 && top + view.rowHeight(current.row()) <= view.viewport()->height();
    };
    const int around = withNeighbours ? 1 : 0;
    if (!isSeen(current.row() - around) || !isSeen(current.row() + around))
        view.scrollTo(current.siblingAtRow(std::max(0, current.row() - rowsAboveMatch)), QTableView::PositionAtTop);
    view.scrollTo(current);
}

/// Beside the cell, and off its row: above it when going down, where there is room.
QPoint cornerBeside(QRect cell, QRect dialog, QRect screen, Direction direction)
{
    const int leftOfCell = cell.left() - dialog.width() - gapFromCell;
    QPoint corner(leftOfCell > screen.left() ? leftOfCell : cell.right() + gapFromCell, dialog.top());
    if (dialog.top() <= cell.bottom() && dialog.bottom() >= cell.top()) {
        const bool goesAbove = direction == Direction::Forward ? cell.top() - dialog.height() > screen.top()
                                                               : cell.bottom() + dialog.height() >= screen.bottom();
        corner.setY(goesAbove ? cell.top() - dialog.height() : cell.bottom() + 1);
    }
    corner.setX(std::max(screen.left(), std::min(corner.x(), screen.right() - dialog.width())));
    return corner;
}

struct KeptMemory : QObject {
    static inline const QString staticName = u"searchMemory"_s;
    SearchMemory memory;
};

} // namespace

SearchMemory& searchMemoryOf(QWidget& window)
{
    auto* kept =
        dynamic_cast<KeptMemory*>(window.findChild<QObject*>(KeptMemory::staticName, Qt::FindDirectChildrenOnly));
    if (!kept) {
        kept = new KeptMemory;
        kept->setObjectName(KeptMemory::staticName);
        kept->setParent(&window);
    }
    return kept->memory;
}

SearchDialog::SearchDialog(QWidget* parent, const QString& name, const QString& title, const SearchContext& context)
    : Dialog(parent, name, title), context_(context), form_(addForm()),
      what_(new SearchField(u"txtWhat"_s, context.session)),
      next_(addButton(u"uctlNext"_s, u"הבא"_s, u"keyboard_arrow_down"_s)),
      previous_(addButton(u"uctlPrev"_s, u"הקודם"_s, u"keyboard_arrow_up"_s)),
      position_(context.session ? context.main.grid->cursor() : GridPlace{-1})
{
    setAttribute(Qt::WA_DeleteOnClose);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    form_->addRow(u"חפש את:"_s, what_);
    const auto takeText = [this] {
        context_.memory.text = what_->text();
        next_->setEnabled(!what_->text().isEmpty());
        previous_->setEnabled(!what_->text().isEmpty());
    };
    what_->setText(context_.memory.text);
    takeText();
    connect(what_, &SearchField::changed, this, takeText);
    connect(next_, &QPushButton::clicked, this, [this] { find(Direction::Forward); });
    connect(previous_, &QPushButton::clicked, this, [this] { find(Direction::Backward); });
}

void SearchDialog::addLedgerOptions(const std::function<bool(LedgerColumn)>& isOffered)
{
    columns_ = named<QComboBox>(u"cmbCols"_s);
    for (const SearchedColumn& column : context_.main.grid->columns()) {
        if (isOffered(static_cast<LedgerColumn>(column.index)))
            columns_->addItem(column.title, column.index);
    }
    columns_->setMaxVisibleItems(columns_->count());
    columns_->setCurrentIndex(std::max(0, columns_->findData(position_.column)));
    onlyBelowReset_ = named<QCheckBox>(u"chkOnlyBelowRed"_s, u"חפש רק מתחת לשורת האיפוס"_s);
    onlyBelowReset_->setChecked(context_.memory.isOnlyBelowReset);
    sides_ = makeSides();

    form_->addRow(u"חפש בטור:"_s, columns_);
    form_->addRow(QString(), sides_);
    form_->addRow(QString(), onlyBelowReset_);
    if (context_.bank.grid)
        form_->addRow(u" חפש בתנועות: "_s, makeGridChoice());

    connect(columns_, &QComboBox::currentIndexChanged, this, [this] { showColumn(); });
    connect(columns_, &QComboBox::activated, what_, &SearchField::takeFocus);
    connect(onlyBelowReset_, &QCheckBox::toggled, this, [this](bool isOn) { context_.memory.isOnlyBelowReset = isOn; });
    connect(onlyBelowReset_, &QCheckBox::clicked, what_, &SearchField::takeFocus);
    showColumn();
}

QWidget* SearchDialog::makeOptions(const QString& name, QRadioButton* chosen, QRadioButton* other)
{
    auto* frame = named<QWidget>(name);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins({});
    row->setSpacing(theme::margin);
    row->addWidget(chosen);
    row->addWidget(other);
    row->addStretch();
    chosen->setChecked(true);
    return frame;
}

QWidget* SearchDialog::makeSides()
{
    incomes_ = named<QRadioButton>(u"obIncomes"_s, u"הכנסות"_s);
    QWidget* frame = makeOptions(u"Frame"_s, incomes_, named<QRadioButton>(u"obExpenses"_s, u"הוצאות"_s));
    connect(incomes_, &QRadioButton::toggled, this, [this](bool isIncome) {
        for (SearchField* field : findChildren<SearchField*>())
            field->setSide(isIncome ? Side::Income : Side::Expense);
    });
    return frame;
}

QWidget* SearchDialog::makeGridChoice()
{
    auto* bank = named<QRadioButton>(u"optBank"_s, u"בנק"_s);
    // The search goes on from the row that it stands on, now in the other grid.
    connect(bank, &QRadioButton::toggled, this, [this](bool isOn) { isInBank_ = isOn; });
    return makeOptions(u"frameWhere"_s, named<QRadioButton>(u"optPekova"_s, u"פקובה"_s), bank);
}

void SearchDialog::start()
{
    bringSelfToTop(this);
    what_->takeFocus();
}

std::optional<LedgerColumn> SearchDialog::chosenColumn() const
{
    return static_cast<LedgerColumn>(columns_->currentData().toInt());
}

void SearchDialog::showColumn()
{
    form_->setRowVisible(sides_, chosenColumn() == LedgerColumn::Type);
    // Also in a search of every column, the box is typed as the column of the search's place.
    const auto column = static_cast<LedgerColumn>(columns_->currentData().toInt());
    what_->setTextDirection(isRightToLeftColumn(column) ? Qt::RightToLeft : Qt::LeftToRight);
}

void SearchDialog::tidyFields()
{
    for (SearchField* field : findChildren<SearchField*>())
        field->tidy();
}

void SearchDialog::find(Direction direction)
{
    if (!next_->isEnabled() || (context_.session && !context_.session->finishEditing()))
        return;
    tidyFields();
    FindQuery query{.text = context_.memory.text,
                    .typeNum = what_->typeNum(),
                    .isOnlyBelowReset = context_.memory.isOnlyBelowReset};
    if (const auto column = chosenColumn())
        query.column = searchedColumn(*column);
    if (context_.session)
        query.year = context_.session->services().clock.today().year();
    const FindResult result = findNext(*target().grid, context_.prompts, query, position_, direction);
    if (result == FindResult::Cancelled)
        searchCancelled();
    else if (result == FindResult::Found) {
        followCursor(target(), direction);
        matchFound(target());
    } else if (context_.session) {
        position_ = target().grid->cursor();
    } else {
        // A list's search stays where its scan ended, so the next one in that direction starts by asking to go on.
        const SearchedGrid& grid = *target().grid;
        const auto columns = grid.columns();
        const bool isForward = direction == Direction::Forward;
        position_ = {isForward ? grid.rowCount() - 1 : 0,
                     columns.empty() ? 0 : (isForward ? columns.back() : columns.front()).index};
    }
}

void SearchDialog::searchCancelled()
{
    close();
}

void SearchDialog::followCursor(const SearchTarget& target, Direction direction)
{
    position_ = target.grid->cursor();
    QTableView& view = *target.view;
    if (!view.currentIndex().isValid())
        return;
    scrollToCursor(view, context_.session);
    const QRect screen = view.screen()->availableGeometry();
    if (!context_.session) {
        // A list fills a small window of its own; the dialog keeps beside that window rather than over its rows.
        const int left = std::min(view.window()->frameGeometry().right() + gapFromList, screen.right() - width());
        move(std::max(screen.left(), left), frameGeometry().top());
        return;
    }
    const QRect cell = view.visualRect(view.currentIndex()).translated(view.viewport()->mapToGlobal(QPoint()));
    move(cornerBeside(cell, frameGeometry(), screen, direction));
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3)
        find(event->modifiers().testFlag(Qt::ShiftModifier) ? Direction::Backward : Direction::Forward);
    else
        Dialog::keyPressEvent(event);
}

} // namespace pekova
