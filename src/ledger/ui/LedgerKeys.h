#pragma once

#include "ledger/CursorMoves.h"

#include <QObject>

class QKeyEvent;

namespace pekova {

class CellEditing;
class LedgerPane;

/// What each key does in a pane's grid and in its editors.
class LedgerKeys : public QObject {
public:
    LedgerKeys(LedgerPane& pane, CellEditing& editing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool gridKey(const QKeyEvent& event);
    bool movingKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
    bool commandKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
    bool controlKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
    bool editorKey(const QKeyEvent& event);
    bool move(Move move, bool clearsMarks = true);
    /// Insert and Ctrl+N.
    void addLine();
    /// A window of lines beside the ledger leaves a line in the trace log for each of its commands that a key cannot
    /// run; the main window's keys leave one only where a changing command is refused.
    void refuseInWindow();
    bool extendMarks(Move move);
    bool turnPage(int pages);
    void swallowNextCharacter(bool isPastItsChecks);

    LedgerPane& pane_;
    LedgerSession& session_;
    CellEditing& editing_;
    /// Shift with an arrow marks rows from here, when the last press was on a row's selector.
    std::optional<int> markingFrom_;
    bool wasSelectorPressed_ = false;
};

} // namespace pekova
