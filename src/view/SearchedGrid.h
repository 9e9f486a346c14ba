#pragma once

#include "ledger/LedgerColumns.h"

#include <optional>
#include <vector>

namespace pekova {

class LedgerSession;

struct GridPlace {
    int row = 0;
    int column = 0;

    bool operator==(const GridPlace&) const = default;
};

struct SearchedColumn {
    /// It decides how a cell is compared.
    enum class Content { Text, Kind, Date, Weekday, Amount, Type };

    int index = 0;
    Content content = Content::Text;
    QString title;
};

/// The columns from the kind to the comment.
bool isSearchable(LedgerColumn column);
/// The bank's grid numbers its columns as the ledger does.
SearchedColumn searchedColumn(LedgerColumn column);

/// A grid as a search sees it.
class SearchedGrid {
public:
    virtual ~SearchedGrid() = default;

    /// What messages call it.
    virtual QString name() const = 0;
    virtual int rowCount() const = 0;
    /// The shown columns that may be searched, in their order.
    virtual std::vector<SearchedColumn> columns() const = 0;
    virtual QString text(GridPlace place) const = 0;
    /// Whether the cell's text holds another.
    virtual bool contains(GridPlace place, const QString& sought) const { return text(place).contains(sought); }
    virtual GridPlace cursor() const = 0;
    /// False when the cursor could not leave its cell.
    virtual bool moveTo(GridPlace place) = 0;

    /// Of a cell whose text is written out from a value: cells of a column with the same key have the same text.
    virtual qint64 valueKey(GridPlace place) const { return place.row; }
    /// Asks the processor to fetch what a search of the row will read, while the rows before it are searched.
    virtual void fetchAhead(int) const {}
    /// The cursor can stand on the row.
    virtual bool holdsLine(int) const { return true; }
    virtual std::optional<int> typeNum(int) const { return {}; }
    virtual bool isBelowReset(int) const { return true; }
    virtual bool isLinked(int) const { return false; }
};

class SearchedLedger : public SearchedGrid {
public:
    explicit SearchedLedger(LedgerSession& session) : session_(session) {}

    QString name() const override { return u"פקובה"_s; }
    int rowCount() const override;
    std::vector<SearchedColumn> columns() const override;
    QString text(GridPlace place) const override;
    bool contains(GridPlace place, const QString& sought) const override;
    GridPlace cursor() const override;
    bool moveTo(GridPlace place) override;
    qint64 valueKey(GridPlace place) const override;
    void fetchAhead(int row) const override;
    bool holdsLine(int row) const override;
    std::optional<int> typeNum(int row) const override;
    /// By its date, so that it holds in any order of the rows.
    bool isBelowReset(int row) const override;
    bool isLinked(int row) const override;

private:
    LedgerSession& session_;
};

} // namespace pekova
