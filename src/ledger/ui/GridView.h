#pragma once

#include <QTableView>

#include <optional>

namespace pekova {

class CellPainter;
class Settings;

/// The grid of the ledger and of the bank's rows: cells in their model's colours, a fixed strip for marking rows in
/// place of column 0, and the red reset bar. The mouse never moves the cursor by itself: the owner hears of the press
/// and calls setCurrentCell when it agrees.
class GridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int selectorColumn = 0;
    static constexpr int linkColumn = 1;
    /// 195 twips.
    static constexpr int selectorWidth = 13;
    /// A data row: 315 twips.
    static constexpr int rowPixels = 21;
    /// A model answers true for a cell in bold type. The strip takes its colour from the vertical header's background.
    static constexpr int boldRole = Qt::UserRole;
    /// A model answers true for a cell whose text is set smaller rather than cut where the column is too narrow.
    static constexpr int shrinksRole = Qt::UserRole + 1;

    explicit GridView(const QString& name, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setFontPixels(int pixels);

    /// Moves the cursor and scrolls it into view.
    void setCurrentCell(int row, int column);
    int topRow() const;
    void setTopRow(int row);
    int rowsPerPage() const;
    /// Draws the bar along the upper edge of this row, which may be the one after the last.
    void setResetBar(std::optional<int> firstRowBelow);
    std::optional<int> resetBar() const { return resetBar_; }
    void setSortArrow(int column, bool isAscending);
    /// Paints the current cell in these colours until the cursor leaves it or the rows are read again.
    void paintCurrentCell(QColor background, QColor text);
    /// From now on, the keyboard switches to the user's typing language whenever the grid takes the focus.
    void typeInEditingLayout(const Settings& settings);

signals:
    void cellPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    /// The left button went down and up on one cell.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    /// A click, a Shift-click or a drag in the selector or the link column ended. `from` may be below `to`.
    void rowsSwept(int column, int from, int to, Qt::KeyboardModifiers modifiers);
    /// The corner is the selector's header.
    void headerClicked(int column);
    void menuRequested(QPoint globalPosition);
    void headerMenuRequested(QPoint globalPosition);
    void focusChanged(bool hasFocus);
    /// The user is about to scroll with the wheel or a scroll bar.
    void scrolledByUser();
    /// The visible cells have been drawn.
    void painted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Press {
        int column;
        int from;
        int to;
    };

    void press(const QMouseEvent& event, int column);
    bool isSweeping() const { return press_ && press_->column <= linkColumn; }

    CellPainter* painter_;
    std::optional<Press> press_;
    std::optional<int> resetBar_;
};

} // namespace pekova
