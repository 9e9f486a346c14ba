#pragma once

#include <QObject>

namespace pekova {

class GridView;
class LedgerSession;

/// Gives a grid the session's columns, and the session the widths that the user drags.
class ColumnSizer : public QObject {
public:
    ColumnSizer(LedgerSession& session, GridView& grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void keepDraggedWidths();

    LedgerSession& session_;
    GridView& grid_;
    /// The widths as they were last applied.
    std::vector<int> applied_;
};

} // namespace pekova
