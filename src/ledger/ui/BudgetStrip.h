#pragma once

#include "ledger/BudgetFigures.h"

#include <QWidget>

#include <functional>

class QStandardItemModel;

namespace pekova {

class CellEditor;
class GridView;

/// One row under a pane's columns that shows a budget line with one of its two figures, which can be changed there.
class BudgetStrip : public QWidget {
    Q_OBJECT

public:
    BudgetStrip(LedgerSession& session, GridView& ledgerGrid, LineRef budgetLine, BudgetFigure figure);

    /// Stores what is being typed, or the entry that F2 put into the cell. False when that was refused.
    bool commit();
    /// Escape in the editor first closes a find dialog, where this says that it closed one.
    void setFindCloser(std::function<bool()> closeFind) { closeFind_ = std::move(closeFind); }
    /// Asked with each key that gives a character whether a shortcut of the ledger's grid left it to go to waste.
    void setCharacterSwallower(std::function<bool()> isSwallowed) { isSwallowed_ = std::move(isSwallowed); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine();
    void followColumns();
    void calculateAmount();
    bool editorKey(const QKeyEvent& event);
    void stepColumn(int step);
    LedgerColumn currentColumn() const;

    LedgerSession& session_;
    const GridView& ledgerGrid_;
    BudgetFigures figures_;
    BudgetFigure figure_;
    QStandardItemModel* model_;
    GridView* grid_;
    CellEditor* editor_;
    bool arrowsMoveCaret_ = false;
    std::function<bool()> closeFind_;
    std::function<bool()> isSwallowed_;
    /// The text that F2 put into a cell, stored as the cell is left.
    struct Held {
        LedgerColumn column;
        QString text;
    };
    std::optional<Held> held_;
};

} // namespace pekova
