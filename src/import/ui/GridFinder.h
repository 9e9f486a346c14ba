#pragma once

#include <QColor>
#include <QGroupBox>
#include <QPersistentModelIndex>

#include <optional>

class QLineEdit;
class QTableView;

namespace pekova {

class Prompts;

/// A search box with next and previous buttons, for the texts of a grid's cells.
class GridFinder : public QGroupBox {
public:
    enum class AtTheEnd { Stop, OfferToWrap };
    enum Direction { Previous = -1, Next = 1 };

    GridFinder(QTableView& grid, Prompts& prompts, AtTheEnd atTheEnd);

    void setText(const QString& text);
    /// Paints the cell that a search finds, in one colour for each direction, in place of selecting it.
    void paintFound(QColor next, QColor previous);
    /// A search back from a row's first cell begins with that cell, in place of the row above.
    void searchesBackFromTheFirstCell() { isFirstCellSearchedBack_ = true; }
    /// Goes on from the grid's current cell.
    void find(Direction direction);

private:
    /// Cells are counted row by row.
    bool findFrom(qint64 place, Direction direction);

    QTableView& grid_;
    Prompts& prompts_;
    AtTheEnd atTheEnd_;
    bool isFirstCellSearchedBack_ = false;
    QLineEdit* text_;
    std::optional<std::pair<QColor, QColor>> foundColours_;
    QPersistentModelIndex painted_;
};

} // namespace pekova
