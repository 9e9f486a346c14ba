#pragma once

#include "view/SearchedGrid.h"

#include <functional>

class QTableView;

namespace pekova {

/// The texts of any table view, for a search.
class SearchedTable : public SearchedGrid {
public:
    /// What the view alone does not tell. Each may be left out.
    struct Hooks {
        /// For a view whose owner keeps the cursor.
        std::function<void(int row, int column)> moveTo;
        std::function<bool(int row)> isBelowReset;
        std::function<bool(int row)> isLinked;
    };

    SearchedTable(QTableView& view, QString name, std::vector<SearchedColumn> columns, Hooks hooks = {});

    QString name() const override { return name_; }
    int rowCount() const override;
    std::vector<SearchedColumn> columns() const override;
    QString text(GridPlace place) const override;
    GridPlace cursor() const override;
    bool moveTo(GridPlace place) override;
    bool holdsLine(int row) const override;
    bool isBelowReset(int row) const override { return !hooks_.isBelowReset || hooks_.isBelowReset(row); }
    bool isLinked(int row) const override { return hooks_.isLinked && hooks_.isLinked(row); }

private:
    QTableView& view_;
    const QString name_;
    const std::vector<SearchedColumn> columns_;
    const Hooks hooks_;
};

} // namespace pekova
