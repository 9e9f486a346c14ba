#include "mainwindow/ui/DailyGrid.h"

#include "core/Amounts.h"
#include "mainwindow/DailySummary.h"

#include <QHeaderView>
#include <QScrollBar>

namespace pekova {
namespace {

constexpr QColor deficitBackground{255, 180, 180};
constexpr QColor surplusBackground{180, 255, 180};
constexpr QColor beyondCredit{255, 0, 0};
constexpr QColor withinCredit{0, 170, 0};
/// The cursor's cell is nearly black, and a dark text on it turns white.
constexpr QColor cursorBackground{1, 0, 0};
constexpr QColor cursorText{255, 255, 255};
/// The gap to the credit is a little wider than the balance it measures.
constexpr int creditGapExtra = 10;
constexpr int headerPadding = 4;
/// The strip before the dates is a narrow spacer of 15 twips.
constexpr int spacerWidth = 1;

QVariant bySign(double amount, QColor negative, QColor positive)
{
    return amount == 0 ? QVariant() : QVariant(amount < 0 ? negative : positive);
}

/// The text colours that the cursor's cell shows in white: black and what differs from it only in a trace of red.
bool isDark(const QVariant& colour)
{
    const QColor text = colour.isValid() ? colour.value<QColor>() : QColor(Qt::black);
    return text.red() < 10 && text.green() == 0 && text.blue() == 0;
}

} // namespace

class DailyGrid::Model : public QAbstractTableModel {
public:
    Model(const DailySummary& summary, QObject* parent) : QAbstractTableModel(parent), summary_(summary) {}

    int rowCount(const QModelIndex& = {}) const override { return summary_.dayCount(); }
    int columnCount(const QModelIndex& = {}) const override { return int(DailyColumn::Count); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int day = index.row();
        const auto column = DailyColumn(index.column());
        if (role == Qt::DisplayRole)
            return text(day, column);
        if (role == Qt::TextAlignmentRole)
            return int(column == DailyColumn::Date ? Qt::AlignHCenter
                                                   : Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
        if (role == Qt::BackgroundRole && index == cursor_)
            return cursorBackground;
        if (role == Qt::BackgroundRole && column == DailyColumn::Surplus)
            return bySign(summary_.surplus(day), deficitBackground, surplusBackground);
        if (role == Qt::ForegroundRole) {
            const QVariant colour = textColour(day, column);
            return index == cursor_ && isDark(colour) ? QVariant(cursorText) : colour;
        }
        if (role == boldRole && column == DailyColumn::Balance)
            return summary_.creditGap(day) < 0;
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList captions{"",     "תאריך",     "סה\"כ הכנסות ", "סה\"כ הוצאות ", "עודף/גרעון יומי",
                                          "יתרה", "פער ממסגרת"};
        if (orientation == Qt::Horizontal)
            return role == Qt::DisplayRole ? captions.value(section) : QVariant();
        const bool isSelected = selected_ && section >= selected_->first && section <= selected_->second;
        return role == Qt::BackgroundRole && isSelected ? QColor(Qt::black) : QVariant();
    }

    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        selected_.reset();
        endResetModel();
    }

    void setCursor(const QModelIndex& cell)
    {
        const QModelIndex left = cursor_;
        cursor_ = cell;
        for (const QModelIndex& changed : {left, QModelIndex(cursor_)}) {
            if (changed.isValid())
                emit dataChanged(changed, changed, {Qt::BackgroundRole, Qt::ForegroundRole});
        }
    }

    void select(std::optional<std::pair<int, int>> days)
    {
        selected_ = days;
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

private:
    QVariant textColour(int day, DailyColumn column) const
    {
        if (column == DailyColumn::CreditGap)
            return bySign(summary_.creditGap(day), beyondCredit, withinCredit);
        if (column == DailyColumn::Balance)
            return QColor(summary_.balanceColour(day));
        return {};
    }

    QString text(int day, DailyColumn column) const
    {
        switch (column) {
        case DailyColumn::Date:
            return formatDate(summary_.dateOf(day));
        case DailyColumn::Income:
            return formatSum(summary_.at(day).sums.income());
        case DailyColumn::Expense:
            return formatSum(summary_.at(day).sums.expense());
        case DailyColumn::Surplus:
            return formatSum(summary_.surplus(day));
        case DailyColumn::Balance:
            return formatSum(summary_.at(day).balance);
        case DailyColumn::CreditGap:
            return formatSum(summary_.creditGap(day));
        default:
            return {};
        }
    }

    const DailySummary& summary_;
    std::optional<std::pair<int, int>> selected_;
    QPersistentModelIndex cursor_;
};

DailyGrid::DailyGrid(const DailySummary& summary) : GridView(u"msfgBank"_s), model_(new Model(summary, this))
{
    setModel(model_);
    verticalHeader()->setFixedWidth(spacerWidth);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, model_, &Model::setCursor);
    // The last column also takes the room of a scroll bar that is not needed.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);

    connect(this, &GridView::cellPressed, this, [this](int day, int column) {
        model_->select({});
        setCurrentCell(day, std::max(column, int(DailyColumn::Date)));
        emit dayEntered(day);
    });
    connect(this, &GridView::rowsSwept, this, [this](int column, int from, int to) {
        if (column == selectorColumn)
            model_->select(std::minmax(from, to));
    });
}

void DailyGrid::changeSummary(const std::function<void()>& change)
{
    const int day = currentDay();
    const int column = currentIndex().column();
    const int top = topRow();
    model_->reset(change);
    hideColumn(selectorColumn);
    setCurrentCell(std::min(day, model_->rowCount() - 1), column);
    setTopRow(top);
}

void DailyGrid::setCurrentDay(int day)
{
    setCurrentCell(day, currentIndex().isValid() ? currentIndex().column() : int(DailyColumn::Income));
}

void DailyGrid::fitColumns(int dateWidth, int amountWidth, int balanceWidth)
{
    const std::pair<DailyColumn, int> widths[]{
        {DailyColumn::Date, dateWidth},       {DailyColumn::Income, amountWidth},
        {DailyColumn::Expense, amountWidth},  {DailyColumn::Surplus, amountWidth},
        {DailyColumn::Balance, balanceWidth}, {DailyColumn::CreditGap, balanceWidth + creditGapExtra}};
    // Headers are drawn in bold.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics headerMetrics(bold);
    int total = spacerWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const auto& [column, width] : widths) {
        const QString caption = model_->headerData(int(column), Qt::Horizontal, Qt::DisplayRole).toString();
        const int shown = std::max(width, headerMetrics.horizontalAdvance(caption) + 2 * headerPadding);
        setColumnWidth(int(column), shown);
        total += shown;
    }
    setFixedWidth(total);
}

/// The side arrows go on to the next or the previous row, as Tab does, and nothing wraps around the table's ends.
QModelIndex DailyGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const bool goesOn = action == MoveLeft || action == MoveNext;
    if (!goesOn && action != MoveRight && action != MovePrevious)
        return GridView::moveCursor(action, modifiers);
    const QModelIndex target = GridView::moveCursor(goesOn ? MoveNext : MovePrevious, modifiers);
    return (goesOn ? currentIndex() < target : target < currentIndex()) ? target : currentIndex();
}

void DailyGrid::keyPressEvent(QKeyEvent* event)
{
    const int before = currentDay();
    GridView::keyPressEvent(event);
    if (currentDay() == before)
        return;
    model_->select({});
    emit dayEntered(currentDay());
}

} // namespace pekova
