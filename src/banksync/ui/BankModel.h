#pragma once

#include "ledger/LedgerColumns.h"

#include <QAbstractTableModel>

#include <set>

namespace pekova {

class Reconciliation;
struct BankRow;

/// What a bank row shows under a column of the ledger.
QString bankRowText(const BankRow& row, LedgerColumn column);

/// A reconciliation's bank rows in the ledger's columns. Their balances come in one yellow, and a balance cell that
/// the cursor has left takes the stripe of its row, as the ledger's cells do.
class BankModel : public QAbstractTableModel {
public:
    BankModel(const Reconciliation& sync, QObject* parent) : QAbstractTableModel(parent), sync_(sync) {}

    void cellLeft(const QModelIndex& index);
    /// As the rows are shown afresh.
    void forgetLeftCells();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QColor background(int row, LedgerColumn column) const;

    const Reconciliation& sync_;
    std::set<int> leftBalances_;
};

} // namespace pekova
