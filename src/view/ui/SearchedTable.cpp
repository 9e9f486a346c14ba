#include "view/ui/SearchedTable.h"

#include <QTableView>

namespace pekova {

SearchedTable::SearchedTable(QTableView& view, QString name, std::vector<SearchedColumn> columns, Hooks hooks)
    : view_(view), name_(std::move(name)), columns_(std::move(columns)), hooks_(std::move(hooks))
{}

int SearchedTable::rowCount() const
{
    return view_.model()->rowCount();
}

std::vector<SearchedColumn> SearchedTable::columns() const
{
    std::vector<SearchedColumn> shown = columns_;
    std::erase_if(shown, [this](const SearchedColumn& column) { return view_.isColumnHidden(column.index); });
    return shown;
}

QString SearchedTable::text(GridPlace place) const
{
    return view_.model()->index(place.row, place.column).data().toString();
}

GridPlace SearchedTable::cursor() const
{
    return {view_.currentIndex().row(), view_.currentIndex().column()};
}

bool SearchedTable::moveTo(GridPlace place)
{
    if (hooks_.moveTo)
        hooks_.moveTo(place.row, place.column);
    else
        view_.setCurrentIndex(view_.model()->index(place.row, place.column));
    return cursor() == place;
}

bool SearchedTable::holdsLine(int row) const
{
    return !view_.isRowHidden(row);
}

} // namespace pekova
