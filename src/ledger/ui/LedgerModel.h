#pragma once

#include <QAbstractTableModel>

namespace pekova {

class LedgerSession;
struct Cell;

/// A session's rows as a table. It keeps nothing: every cell is worked out when it is painted.
class LedgerModel : public QAbstractTableModel {
    Q_OBJECT

public:
    LedgerModel(const LedgerSession& session, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString toolTip(Cell cell) const;

    const LedgerSession& session_;
    mutable QString lastToolTip_;
};

} // namespace pekova
