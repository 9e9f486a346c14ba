#pragma once

#include "workbook/SheetCell.h"

#include <QTableView>

namespace pekova {

/// A workbook's cells under the numbers of their columns and rows. A double click opens a cell's text for reading.
class SampleGrid : public QTableView {
    Q_OBJECT

public:
    SampleGrid();

    void showRows(CellRows rows);

signals:
    /// The user asked for the next cell with the current one's text.
    void findRequested(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// The right button opens the menu on the current cell, which it does not move.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString currentText() const { return currentIndex().data().toString(); }
    void copy() const;
};

} // namespace pekova
