#pragma once

#include <QTableView>

namespace pekova {

/// The grid of the three editors: a framed current cell, texts typed in place, and Enter and Tab that walk the cells.
class EditorGrid : public QTableView {
    Q_OBJECT

public:
    /// A width of 0 keeps a column out of sight, and `stretch` lets it share the room that is left; any other width
    /// grows to what the column's title needs.
    static constexpr int stretch = -1;

    EditorGrid(QAbstractItemModel* model, const std::vector<int>& columnWidths, int longestText);

    /// Makes the cell, or the nearest one, current and gives the grid the focus.
    void goTo(int row, int column);
    /// Opens the current cell for typing, with its text selected.
    void editInPlace() { edit(currentIndex()); }

signals:
    /// Insert, Delete, Space or F12.
    void commandKey(Qt::Key key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void walk(int step);
};

} // namespace pekova
