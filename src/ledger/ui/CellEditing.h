#pragma once

#include "ledger/LedgerPolicy.h"

#include <QObject>

class QKeyEvent;

namespace pekova {

class CellEditor;
class GridView;
class LedgerSession;

/// Opens the editor or the picker that the current cell calls for, once the session's gate agrees, and hands the result
/// to the session.
class CellEditing : public QObject {
    Q_OBJECT

public:
    CellEditing(LedgerSession& session, GridView& grid);

    /// On the cell's present value.
    void start(EditWay way);
    /// With the typed character in place of the value.
    void startWith(const QKeyEvent& key);
    /// Stores what is being typed. False when that was refused.
    bool commit();

    CellEditor& editor() { return *editor_; }
    /// In an editor that was opened by typing, Left and Right leave the cell rather than move the caret.
    bool arrowsMoveCell() const { return arrowsMoveCell_; }

signals:
    /// With the key that ended the choice; a click counts as Enter.
    void typeChosen(Qt::Key key, Qt::KeyboardModifiers modifiers);

private:
    void openEditor(bool keepsValue);
    void editorDoubleClicked();
    /// False when the picker was closed without a kind.
    bool pickKind(const QString& current);
    void pickType(const QString& typed);
    void pickDate();
    void calculateAmount(const QString& current);
    bool enter(const QString& text);
    QWidget* anchor();

    LedgerSession& session_;
    GridView& grid_;
    CellEditor* editor_;
    /// An unseen widget over the current cell, beside which pickers open.
    QWidget* anchor_;
    bool arrowsMoveCell_ = false;
};

} // namespace pekova
