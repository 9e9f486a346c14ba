#pragma once

#include "classification/ListDraft.h"

#include <QAbstractTableModel>

namespace pekova {

/// A draft's two halves side by side, incomes first.
class ListModel : public QAbstractTableModel {
public:
    /// The cells of an entry. Types have the first four.
    enum class Field { Code, Name, ForeColor, BackColor, OpenInvoice, Forecast };

    ListModel(ListDraft& draft, Field lastField, QObject* parent);

    Side sideOf(const QModelIndex& index) const;
    Field fieldOf(const QModelIndex& index) const;
    int columnOf(Side side, Field field) const;
    ListEntry* entryAt(const QModelIndex& index) const;
    /// The entry's value that the cell shows; null for other cells. A category has no colours.
    int* colourAt(const QModelIndex& index) const;
    bool* markAt(const QModelIndex& index) const;

    /// After entries were changed, and after some were added or removed.
    void entriesChanged();
    void rowsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString textAt(const QModelIndex& index) const;
    QColor backgroundAt(const QModelIndex& index) const;

    ListDraft& draft_;
    const int fieldCount_;
    /// As the view last heard it.
    int rowCount_ = 0;
};

} // namespace pekova
