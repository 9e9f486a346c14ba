#pragma once

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPersistentModelIndex>

#include <optional>

class QTableView;

namespace pekova {

/// Paints a cell exactly in its model's colours, which the style sheet's own item rules would override.
class CellPainter : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    /// One cell in colours of its own, over the model's; an invalid cell paints none.
    struct Standout {
        QPersistentModelIndex cell;
        QColor background;
        QColor text;
    };

    void setStandout(Standout standout) { standout_ = std::move(standout); }
    const QPersistentModelIndex& standoutCell() const { return standout_.cell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Standout standout_;
};

/// Column headers that stay legible in narrow columns, with the sort arrow above the text.
class ColumnHeaders : public QHeaderView {
public:
    explicit ColumnHeaders(QWidget* parent);

    void setSortArrow(int column, bool isAscending);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;

private:
    std::optional<int> sortColumn_;
    bool isAscending_ = true;
};

/// The fixed strip beside the rows; it points at the current one.
class RowSelector : public QHeaderView {
public:
    explicit RowSelector(QTableView* grid);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int row) const override;

private:
    const QTableView* grid_;
};

} // namespace pekova
