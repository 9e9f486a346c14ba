#pragma once

#include "entry/ui/RowTable.h"

namespace pekova {

/// Decides what a click on a tick box, or Space on it, does.
using TickHandler = std::function<void(int row, int column)>;

/// A list whose first columns are tick boxes. Without a handler, a box simply turns.
QTableWidget* makeTickTable(const QString& name, const QStringList& titles, int wideColumn, int tickColumns = 1,
                            TickHandler handler = {});
/// The list is never narrower than its titles, so that each reads whole, the widest column's among them.
void keepTitlesWhole(QTableWidget& table);
/// Twips, fifteen to a pixel, rounded to the nearest pixel.
constexpr int pixelsOfTwips(int twips)
{
    return (twips + 7) / 15;
}
/// Gives the columns their laid-out widths, in twips of fifteen to a pixel, or what a cell or a word of the title needs
/// to be read whole; titles wider than their columns take two lines, in a title row of 500 twips. Call it once the
/// rows are in.
void setLaidOutWidths(QTableWidget& table, const std::vector<std::pair<int, int>>& twipsByColumn);
void addTickRow(QTableWidget& table, const QList<bool>& ticks, const QStringList& texts);
bool isTicked(const QTableWidget& table, int row, int column = 0);
void setTicked(QTableWidget& table, int row, int column, bool ticked);
/// By the first column.
std::vector<int> tickedRows(const QTableWidget& table);

} // namespace pekova
