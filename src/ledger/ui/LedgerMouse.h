#pragma once

#include <QObject>

namespace pekova {

class CellEditing;
class LedgerPane;
class LedgerSession;

/// What the mouse does in a pane's grid.
class LedgerMouse : public QObject {
public:
    LedgerMouse(LedgerPane& pane, CellEditing& editing);

private:
    void pressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void clicked(int row, int column);
    void doubleClicked(int row, int column);
    void swept(int column, int from, int to);
    void headerClicked(int column);
    bool isCurrent(int row, int column) const;

    LedgerPane& pane_;
    LedgerSession& session_;
    CellEditing& editing_;
    /// A refusal kept the cursor where it was, so the rest of this click means nothing.
    bool wasPressRefused_ = false;
    bool wasPressOnMarkedRow_ = false;
};

} // namespace pekova
