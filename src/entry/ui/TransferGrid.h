#pragma once

#include <QTableWidget>

#include <array>

class QLineEdit;

namespace pekova {

/// The two lines of a transfer as one grid: each under its title row, which holds its file, and its column captions,
/// with a gap between them. The cells of a line are its boxes. The current cell is shown in black, and typing opens it
/// for editing, but for the kind, which is only picked; until then Home and End go to the line's first and last cell,
/// and Enter, Backspace, Space or F2 start editing on its text. Delete empties the cell, and closes it when it is open.
class TransferGrid : public QTableWidget {
public:
    static constexpr int columnCount = 9;
    using Cells = std::array<QLineEdit*, columnCount>;

    TransferGrid(const QStringList& captions, const std::array<QWidget*, 2>& titles);

    /// The boxes of one line, in the order of the captions. A read-only box is a cell that takes no typing.
    void setLine(int line, const Cells& cells);
    /// From now on the grid sees the keys of the cells before whoever else watches them.
    void watchCells();
    bool isCell(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class State { Idle, Current, Editing };

    static constexpr int detailColumn = 4;
    static constexpr int commentColumn = 8;
    /// The grid row of each line; its captions stand in the row above it, its title two above.
    static constexpr std::array<int, 2> lineRows{2, 6};

    QLineEdit* cell(int line, int column) const { return lines_[size_t(line)][size_t(column)]; }

    /// Whether the key was used up.
    bool takeKey(QLineEdit* box, const QKeyEvent& key);
    void startEditing(QLineEdit* box);
    /// Lets the box's own picker or calculator open on it.
    static void letOpen(QLineEdit* box);
    /// A cell that takes no typing.
    static bool isFixed(const QLineEdit* box);
    void setState(QLineEdit* box, State state);
    State stateOf(const QLineEdit* box) const;
    std::optional<std::pair<int, int>> placeOf(const QWidget* box) const;
    void fitHeight();
    void spreadColumns();

    std::array<Cells, 2> lines_{};
    /// A type was just chosen: the next click on a type opens nothing.
    bool typeJustSet_ = false;
    /// The widths that the captions and the cells' usual contents need; the detail and the comment share the rest.
    std::array<int, columnCount> widths_{};
};

} // namespace pekova
