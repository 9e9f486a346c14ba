#pragma once

#include "classification/AutoPairing.h"

#include <QAbstractTableModel>

namespace pekova {

/// The working copy of the pairing rules, one to a row.
class RulesModel : public QAbstractTableModel {
public:
    enum Column { TextColumn, IncomeColumn, ExpenseColumn, KindColumn, TypeColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void load(Classification lists, std::vector<AutoPairRule> rules);
    const Classification& lists() const { return lists_; }
    const std::vector<AutoPairRule>& rules() const { return rules_; }

    AutoPairRule rule(int row) const { return rules_[size_t(row)]; }
    void setRule(int row, const AutoPairRule& rule);
    /// A kind chosen here is shown with a blank between its number and its name; one read from the file without.
    void chooseKind(int row, Kind kind);
    /// Gives the new row.
    int append(const AutoPairRule& rule);
    void remove(int row);
    /// Whether another rule has the same text and side.
    bool isDuplicate(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QString textOf(int row, int column) const;

    Classification lists_;
    std::vector<AutoPairRule> rules_;
    /// Parallel to the rules: whether the row's kind was chosen in this window.
    std::vector<bool> isKindChosen_;
};

} // namespace pekova
